// The rate and count searches find their stopping candidates by bisection; a linear walk over every
// candidate is the reference. Both run on the same loan in windows of their own, and everything the
// user could see afterwards must agree: every control's text and state, the messages with their
// titles, the overlay at each repaint, the error that leaves the procedure.
// MORVELIN_EQUIVALENCE_LOANS sets the number of random loans a row (default 4000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "tests/search_reference.h"
#include "tools/script/recording_platform.h"

namespace {

using namespace morvelin;

// Records at each repaint whether the busy overlay is shown.
class OverlayPlatform : public RecordingPlatform {
public:
    // The base class does its own repaint first, and the overlay is then read from the live
    // window, so the entry shows the state at that very repaint. A repaint before the window
    // pointer is set counts as hidden.
    void repaintNow() override {
        RecordingPlatform::repaintNow();
        overlayAtRepaint.push_back(window != nullptr && window->Frame4.visible);
    }
    // Not owned. It stays null while the window is being constructed, because the window needs the
    // platform first.
    const EMI* window = nullptr;
    std::vector<bool> overlayAtRepaint;
};

// The figures as the fields hold them when CALCULATE runs the procedure.
struct Loan {
    // All five are texts, not numbers, so a loan can carry what a number could not, such as a lone
    // point. In the brace lists below, the figure being searched for is usually "0".
    std::string principal, count, perYear, rate, instalment;
};

// GoogleTest finds this overload through the namespace of Loan, so it has to stay beside the type.
// The failure messages use it to name the loan that broke the match.
void PrintTo(const Loan& l, std::ostream* os) {
    *os << "principal " << l.principal << ", count " << l.count << ", per year " << l.perYear << ", rate " << l.rate
        << ", instalment " << l.instalment;
}

using Procedure = std::function<void(EMI&, Platform&)>;

// Everything the user could see after the procedure ran in a fresh window in `mode`.
std::string outcome(const Text& mode, const Loan& loan, const Procedure& procedure) {
    // The platform is declared before the window built on it, so it is also destroyed after it.
    // The pointer back can be set only once the window exists.
    OverlayPlatform platform;
    EMI window(platform);
    platform.window = &window;
    window.load();
    window.Combo1.setText(mode);
    const std::pair<TextBox*, const std::string*> figures[] = {{&window.Text2, &loan.principal},
                                                               {&window.Text3, &loan.count},
                                                               {&window.Text4, &loan.perYear},
                                                               {&window.Text5, &loan.rate},
                                                               {&window.Text6, &loan.instalment}};
    // The try block sits inside the loop so that one failing field does not keep the later ones
    // from being filled.
    for (const auto& [box, text] : figures) {
        try {
            box->setText(ascii(*text));
        } catch (const RuntimeError&) {
            // A change reaction that fails on pasted text: the text stays, as in the window.
        }
    }
    // Loading the window and filling the fields may have left messages; dropping them leaves just
    // those of the procedure.
    platform.messages.clear();

    std::ostringstream seen;
    // The error becomes a line of the outcome instead of ending it, so the state left behind by a
    // failed run is compared too. Another kind of exception passes through and fails the test.
    try {
        procedure(window, platform);
    } catch (const RuntimeError& e) {
        seen << "error " << e.code() << '\n';
    }
    // The text of Text16 is replaced by a fixed phrase and so takes no part in the comparison,
    // while its length limit and its enabled and locked flags still do.
    for (TextBox* box : window.textBoxes())
        seen << box->name() << " \"" << (box == &window.Text16 ? "(the notes)" : toUtf8(box->text())) << "\" max "
             << box->maxLength << (box->enabled ? "" : " disabled") << (box->locked ? " locked" : "") << '\n';
    for (Button* b : window.buttons()) seen << b->name() << (b->enabled ? " enabled" : " disabled") << '\n';
    for (Frame* f : window.frames()) seen << f->name << (f->visible ? " shown" : " hidden") << '\n';
    seen << "focus " << (window.focus() ? window.focus()->name() : "none") << '\n';
    for (const Message& m : platform.messages)
        seen << "message \"" << toUtf8(m.text) << "\" titled " << (m.title ? toUtf8(*m.title) : "(caption)")
             << (m.error ? " error " + std::to_string(static_cast<int>(*m.error)) : "") << '\n';
    // One entry per repaint, in order, so a search that repaints once more or once less than the
    // walk differs here even if the final window is the same.
    seen << "overlay at repaints:";
    for (bool shown : platform.overlayAtRepaint) seen << (shown ? " shown" : " hidden");
    return seen.str();
}

// Each call of outcome() builds its own window, so neither search sees what the other left. The
// lambda gives the member function the same signature as the reference procedure.
void expectSameRate(const Loan& loan) {
    EXPECT_EQ(outcome(RateOfInterest, loan, [](EMI& w, Platform&) { w.CalcInt(); }),
              outcome(RateOfInterest, loan, reference::CalcInt))
        << ::testing::PrintToString(loan);
}

void expectSameCount(const Loan& loan) {
    EXPECT_EQ(outcome(TotalNumberOfInstallments, loan, [](EMI& w, Platform&) { w.TotInsta(); }),
              outcome(TotalNumberOfInstallments, loan, reference::TotInsta))
        << ::testing::PrintToString(loan);
}

// --- The worked examples of both searches ---------------------------------------------------------

class WorkedRate : public ::testing::TestWithParam<Loan> {};
TEST_P(WorkedRate, BisectionMatchesWalk) { expectSameRate(GetParam()); }
// With 100000 over 12 months, 8884.88 is the instalment at 12 % a year. Without interest it would
// be 8333.33, so 8334 and 8333.34 lie barely above a zero rate, and 8250 repays just 99000, less
// than the principal. 120000 at 10000 is a zero rate exactly.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedRate,
    ::testing::Values(Loan{"100000", "12", "12", "0", "9000"}, Loan{"100000", "12", "12", "0", "8884.88"},
                      Loan{"100000", "12", "12", "0", "10000"}, Loan{"100000", "12", "12", "0", "8500"},
                      Loan{"100000", "12", "12", "0", "8334"}, Loan{"100000", "12", "12", "0", "8333.34"},
                      Loan{"100000", "12", "12", "0", "8250"}, Loan{"120000", "12", "12", "0", "10000"},
                      Loan{"100000", "12", "12", "0", "100000"}, Loan{"100000", "1100", "1", "0", "10000"},
                      Loan{"100000", "360", "12", "0", "599.55"},
                      // The overflow at the first candidate comes before the instalment field is read; a lone
                      // point is error 13.
                      Loan{"100000", "1100", "1", "0", "."}, Loan{"100000", "12", "12", "0", "."},
                      // 1,023 yearly instalments are the most that 100 % a year does not overflow.
                      Loan{"100000", "1023", "1", "0", "50000"}, Loan{"100000", "1024", "1", "0", "50000"}));

class WorkedCount : public ::testing::TestWithParam<Loan> {};
TEST_P(WorkedCount, BisectionMatchesWalk) { expectSameCount(GetParam()); }
// At 12 % a year in monthly instalments, 100000 bears 1000 interest in the first month. An
// instalment of 1100 therefore repays it, after 241 months, while 100 never does. 112000 is more
// than the whole debt after one month, 101000.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedCount,
    ::testing::Values(Loan{"100000", "0", "12", "12", "9000"}, Loan{"100000", "0", "12", "12", "8600"},
                      Loan{"100000", "0", "12", "12", "2000"}, Loan{"100000", "0", "12", "12", "1100"},
                      Loan{"100000", "0", "12", "12", "50000"}, Loan{"100000", "0", "12", "12", "112000"},
                      Loan{"100000", "24", "12", "12", "100"}, Loan{"100000", "0", "12", "0", "9000"},
                      // At 100 % a year, one instalment a year: repaid at 17 instalments, long before the power
                      // overflows at 1,024, where a probe of the bisection goes; never repaid, the walk meets the
                      // overflow itself.
                      Loan{"100000", "0", "1", "100", "100001"}, Loan{"100000", "0", "1", "100", "99999"},
                      // The instalment of the first count is computed before the instalment field is read.
                      Loan{"100000", "0", "12", "12", "."}, Loan{"100000", "0", "12", "0", "."}));

// --- Random loans -----------------------------------------------------------------------------------

std::size_t loansPerRow() {
    // The text is read as a decimal number. One that does not start with a number gives 0, and the
    // random rows then try no loans.
    const char* n = std::getenv("MORVELIN_EQUIVALENCE_LOANS");
    return n != nullptr ? std::strtoull(n, nullptr, 10) : 4000;
}

// The pattern must take exactly one double. Longer results are cut to 63 characters, which happens
// for the pasted principal 1e300: its tenth, written with "%.2f", has about 300 digits.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

class Figures {
public:
    // A fixed seed repeats the same loans from run to run. The engine's numbers are set by the C++
    // standard but those of the distributions are not, so another standard library may draw other
    // loans.
    explicit Figures(std::uint64_t seed) : rng_(seed) {}

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    // Both ends are included, unlike uniform(), which leaves out b.
    long long integer(long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // The list must not be empty. The result refers into the list, so with a braced list it has to
    // be copied within the same expression, as the callers do.
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(integer(0, static_cast<long long>(from.size()) - 1))];
    }

    // 1 to 15 digits, sometimes with cents.
    std::string principal() {
        // The first digit is 1 to 9, so the principal is never zero. The loop adds one digit fewer
        // than it draws: a draw of 3 appends two digits, which makes three.
        std::string p(1, static_cast<char>('1' + integer(0, 8)));
        for (long long d = integer(1, 15); d > 1; --d) p += static_cast<char>('0' + integer(0, 9));
        if (p.size() < 14 && chance(0.2)) p += "." + std::to_string(integer(10, 99));
        return p;
    }
    long long perYear() {
        return chance(0.5) ? pick<long long>({1, 2, 3, 4, 6, 12, 24, 26, 52, 365, 366}) : integer(1, 366);
    }
    long long count(long long most) {
        // The second form spreads counts evenly over their logarithm, so short loans are drawn
        // often even when `most` is 9999: about a quarter of these lie near 1 to 10. A plain
        // uniform draw would hardly ever give them.
        return chance(0.5) ? integer(1, most) : std::llround(std::exp(uniform(0, std::log(most))));
    }
    // A yearly rate in percent up to 99.99, spread over its orders of magnitude.
    double ratePercent() {
        return chance(0.5) ? uniform(0.001, 99.99) : std::exp(uniform(std::log(1e-5), std::log(99.99)));
    }

    // An instalment text near `e`, or far from it.
    std::string around(double e) {
        if (!std::isfinite(e)) e = 1e15;  // no instalment repays that loan
        // The cases are the nearest cent, the cent below, one or two cents off the cent above, the
        // exact double, its number text and a value within 2 %. For 8884.8789 the first two give
        // 8884.88 and 8884.87. Seventeen significant digits are enough to read back the same
        // double, which puts a loan exactly on a boundary.
        switch (integer(0, 5)) {
            case 0: return format("%.2f", e);
            case 1: return format("%.2f", std::floor(e * 100) / 100);
            case 2: return format("%.2f", std::ceil(e * 100) / 100 + pick<double>({-0.02, -0.01, 0.01, 0.02}));
            case 3: return format("%.17g", e);
            case 4: return ascii15(e);
            default: return format("%.2f", e * uniform(0.98, 1.02));
        }
    }
    static std::string ascii15(double v) { return toUtf8(NumberText(v)); }

private:
    std::mt19937_64 rng_;
};

// The instalment of the program's own formula, operation for operation.
double instalmentAt(double P, double n, double m, double c) {
    // m * y is not simplified to n because rounding can make them differ: 1 / 49 * 49 comes out
    // just below 1. Such a last-bit difference can move an instalment across a boundary.
    const double y = n / m;
    return P * (c / m) / (1 - 1 / std::pow(c / m + 1, m * y));
}

// The same formula for the count search, with i the yearly rate as a fraction and k the count. A
// rate of 0 gives 0 / 0, which is not a number; around() replaces it.
double instalmentFor(double P, double m, double i, double k) {
    return i / m * P / (1 - 1 / std::pow(i / m + 1, k / m * m));
}

// The candidates of the walk's passes, accumulated as it accumulates them.
std::vector<double> pass(double start, double step, std::size_t most) {
    // Adding the step again and again carries rounding errors along, so start + i * step would not
    // give the same doubles. The start is kept in any case, and the list ends at `most` candidates
    // or before one falls below 0.000000001.
    std::vector<double> c{start};
    while (c.size() < most && c.back() + step >= 0.000000001) c.push_back(c.back() + step);
    return c;
}

// A candidate of some pass: the instalment at it puts a loan on that pass's boundary.
double candidateRate(Figures& f) {
    // The coarse pass runs from 1 down to about 0.005 in 200 candidates. Drawing k from 1 up makes
    // sure that coarse[k - 1] exists.
    const std::vector<double> coarse = pass(1, -0.005, 200);
    const std::size_t k = static_cast<std::size_t>(f.integer(1, 199));
    if (f.chance(0.25)) return coarse[k];
    // The next pass begins one coarse step above the candidate before k. If coarse[k - 1] is 0.12,
    // it starts at 0.125 and goes down by 0.0001 to about 0.1091, past coarse[k] at 0.115. The
    // trip through number text matters, since the double read back may differ from the accumulated
    // one.
    const std::vector<double> medium = pass(LenientNumber(NumberText(coarse[k - 1])) + 0.005, -0.0001, 160);
    const std::size_t j = static_cast<std::size_t>(f.integer(1, static_cast<long long>(medium.size()) - 1));
    if (f.chance(0.3)) return medium[j];
    // The same restart one level finer: 4100 candidates 0.0000001 apart span about 0.00041, some
    // four medium steps.
    const std::vector<double> fine = pass(LenientNumber(NumberText(medium[j - 1])) + 0.0001, -0.0000001, 4100);
    return fine[static_cast<std::size_t>(f.integer(0, static_cast<long long>(fine.size()) - 1))];
}

// The name becomes part of the test name, so it must be unique within its list and hold only
// letters, digits and underscores.
struct Shape {
    const char* name;
    std::function<Loan(Figures&)> loan;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Each entry has to be readable by std::stod, because the pasted_figures rows compute with the
// principal they picked.
std::vector<std::string> pasted = {"-100000", "-12",    "0.4",   "1.5", "0.5",   "-0.5",    "1e300", "1e-300",
                                   "32767",   "-32768", "0.001", "1e6", "-9000", "99.9999", "150",   "7"};

const std::vector<Shape> rateShapes = {
    {"near_the_true_instalment",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long n = f.count(480), m = f.perYear();
         const double e = instalmentAt(std::stod(P), n, m, f.ratePercent() / 100);
         return Loan{P, std::to_string(n), std::to_string(m), "0", f.around(e)};
     }},
    {"long_loans",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long n = f.count(9999), m = f.perYear();
         const double e = instalmentAt(std::stod(P), n, m, f.ratePercent() / 100);
         return Loan{P, std::to_string(n), std::to_string(m), "0", f.around(e)};
     }},
    {"far_from_the_true_instalment",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long n = f.count(9999), m = f.perYear();
         // The instalment without interest. Factors below 1 repay less than the principal, so no
         // positive rate fits; 0.999999 and 1.000001 lie closely on either side of that limit.
         const double flat = std::stod(P) / static_cast<double>(n);
         const double e = f.chance(0.5) ? flat * f.pick<double>({0.5, 0.99, 0.999999, 1, 1.000001, 1.01, 2, 10, 1000})
                                        : f.pick<double>({0.01, 1, 1e15, std::stod(P), 2 * std::stod(P)});
         return Loan{P, std::to_string(n), std::to_string(m), "0", f.around(e)};
     }},
    {"on_a_pass_boundary",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long n = f.count(2000), m = f.perYear();
         // candidateRate() already gives a fraction, so it is not divided by 100 as ratePercent()
         // is.
         const double e = instalmentAt(std::stod(P), static_cast<double>(n), static_cast<double>(m), candidateRate(f));
         return Loan{P, std::to_string(n), std::to_string(m), "0", f.chance(0.5) ? format("%.17g", e) : f.around(e)};
     }},
    {"low_rates",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long n = f.count(50), m = f.perYear();
         // Rates in narrow bands, as fractions: the first covers 0.0054 to 0.0066, just above the
         // last coarse candidate, and the last reaches 1.1, above the first one. In three draws of
         // ten the rate is scaled down further, towards zero.
         const double c =
             f.pick<double>({0.006, 0.0002, 0.000006, 1}) * f.uniform(0.9, 1.1) * (f.chance(0.3) ? f.uniform(0, 1) : 1);
         const double e = instalmentAt(std::stod(P), static_cast<double>(n), static_cast<double>(m), c);
         return Loan{P, std::to_string(n), std::to_string(m), "0", f.around(e)};
     }},
    {"pasted_figures",
     [](Figures& f) {
         // Each field is swapped on its own, so pasted and usual figures mix within one loan.
         auto any = [&](std::string usual) { return f.chance(0.5) ? f.pick(pasted) : usual; };
         const std::string P = any(f.principal());
         return Loan{P, any(std::to_string(f.count(400))), any(std::to_string(f.perYear())), "0",
                     any(f.around(std::abs(std::stod(P)) / 10))};
     }},
};

const std::vector<Shape> countShapes = {
    {"near_the_true_instalment",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long m = f.perYear();
         const std::string rate = format("%.4f", f.ratePercent()).substr(0, 7);
         // The rate is read back from its text, so the instalment belongs to the rate the field
         // will show. Rates below 0.00005 % print as 0.0000 and lead to the replacement instalment
         // of around().
         const double e = instalmentFor(std::stod(P), m, std::stod(rate) / 100, f.count(9999));
         return Loan{P, "0", std::to_string(m), rate, f.around(e)};
     }},
    {"beyond_or_overflowing",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long m = f.chance(0.5) ? f.integer(1, 4) : f.perYear();
         const std::string rate = format("%.2f", f.uniform(1, 99.99));
         // The interest of the first period: an instalment that does not exceed it never repays
         // the loan. For 100000 at 12 % a year, paid monthly, it is 1000, and the draws run from
         // 500 to 1050, most of them too small.
         const double interest = std::stod(P) * std::stod(rate) / 100 / m;
         return Loan{P, "0", std::to_string(m), rate, f.around(interest * f.uniform(0.5, 1.05))};
     }},
    {"on_a_count",
     [](Figures& f) {
         const std::string P = f.principal();
         const long long m = f.perYear();
         const std::string rate = format("%.3f", f.ratePercent()).substr(0, 7);
         // One draw in five goes to 9990 to 9999, the upper end of the counts tried, which the
         // other draws seldom reach.
         const double k = static_cast<double>(f.chance(0.2) ? f.integer(9990, 9999) : f.count(9999));
         const double e = instalmentFor(std::stod(P), m, std::stod(rate) / 100, k);
         return Loan{P, "0", std::to_string(m), rate, f.chance(0.5) ? format("%.17g", e) : f.around(e)};
     }},
    {"pasted_figures",
     [](Figures& f) {
         auto any = [&](std::string usual) { return f.chance(0.4) ? f.pick(pasted) : usual; };
         const std::string P = any(f.principal());
         return Loan{P, "0", any(std::to_string(f.perYear())), any(format("%.2f", f.ratePercent())),
                     any(f.around(std::abs(std::stod(P)) / 10))};
     }},
};

class RandomRate : public ::testing::TestWithParam<Shape> {};
TEST_P(RandomRate, BisectionMatchesWalk) {
    // The seed comes from the name, so each row has its own sequence and adding or reordering rows
    // leaves the others as they were.
    Figures figures(std::hash<std::string>{}(GetParam().name) ^ 0x5eed);
    // The loop stops at the first loan that differs, so a broken search reports one loan instead
    // of thousands.
    for (std::size_t i = 0; i < loansPerRow() && !HasFailure(); ++i) expectSameRate(GetParam().loan(figures));
}
INSTANTIATE_TEST_SUITE_P(Loans, RandomRate, ::testing::ValuesIn(rateShapes),
                         [](const auto& info) { return std::string(info.param.name); });

class RandomCount : public ::testing::TestWithParam<Shape> {};
TEST_P(RandomCount, BisectionMatchesWalk) {
    // Two row names also occur among the rate rows; the different constant gives them another
    // sequence here.
    Figures figures(std::hash<std::string>{}(GetParam().name) ^ 0xc0de);
    for (std::size_t i = 0; i < loansPerRow() && !HasFailure(); ++i) expectSameCount(GetParam().loan(figures));
}
INSTANTIATE_TEST_SUITE_P(Loans, RandomCount, ::testing::ValuesIn(countShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
