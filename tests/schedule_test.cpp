// The repayment schedule against the status panel itself: for each loan of the table, calculated
// through the window as a user would, every row must hold what AddiTionAl1 writes for that status
// number, and the columns must add up to the main panel's totals exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/loan_on_screen.h"
#include "loan/schedule.h"
#include "loan/schedule_export.h"
#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

struct Loan {
    // Becomes part of the test name, so it must be unique in the table and hold letters, digits
    // and underscores alone.
    std::string name;
    std::vector<std::string> lines;  // typed into a fresh window; the last one calculates
};

// Shows the typed lines beside the name, so that a failing loan can be replayed by hand from the
// report.
void PrintTo(const Loan& loan, std::ostream* os) {
    *os << loan.name << ":";
    for (const std::string& line : loan.lines) *os << " [" << line << "]";
}

// The figures of a loan in the mode "Equated Installment", then CALCULATE.
Loan instalment(std::string name, std::string principal, std::string count, std::string perYear, std::string rate) {
    // The click stands last because it calculates from whatever the four fields hold by then.
    return {
        std::move(name),
        {"type Text2 " + principal, "type Text3 " + count, "type Text4 " + perYear, "type Text5 " + rate, "click Com"}};
}

// Built on the first call and kept for the whole run. The rows reach for the limits: counts of 1
// and 9999, the rate 0.01, a fractional 2.5 instalments a year and a principal of sixteen digits.
// The last three solve for rate, count and principal instead; each leaves out the field that is to
// be calculated.
const std::vector<Loan>& loans() {
    static const std::vector<Loan> table = {
        instalment("typical", "100000", "12", "12", "10"),
        instalment("twenty_years", "100000", "240", "12", "8.5"),
        instalment("part_years", "250000", "30", "12", "7.25"),
        instalment("one_instalment", "5000", "1", "12", "10"),
        instalment("one_instalment_a_year", "50000", "10", "1", "6"),
        instalment("daily", "10000", "730", "365", "7"),
        instalment("most_instalments", "1000000", "9999", "12", "5"),
        instalment("interest_overpaid", "1000", "24", "12", "1"),
        instalment("lowest_rate", "100000", "12", "12", "0.01"),
        instalment("lowest_rate_most_instalments", "100000", "9999", "12", "0.01"),
        instalment("lowest_rate_daily", "3650", "365", "365", "0.01"),
        instalment("most_instalments_daily", "250000", "9999", "365", "12.5"),
        instalment("half_yearly_fraction", "10000", "7", "2.5", "10"),
        instalment("sixteen_digits", "9999999999999999", "360", "12", "9.99"),
        {"rate_mode",
         {"pick Rate of Interest", "type Text2 100000", "type Text3 12", "type Text4 12", "type Text6 8791.59",
          "click Com"}},
        {"count_mode",
         {"pick Total Number of Installments", "type Text2 100000", "type Text4 12", "type Text5 10",
          "type Text6 8791.59", "click Com"}},
        {"principal_mode",
         {"pick Principal Amount", "type Text3 12", "type Text4 12", "type Text5 10", "type Text6 8791.59",
          "click Com"}},
    };
    return table;
}

// Works on a copy of the left side, so a loan's lines can be extended by an edit without changing
// the loan.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A window with the loan calculated.
class LoanWindow {
public:
    // After this the window stands as the last line left it; for the loans of the table that is
    // right after CALCULATE.
    explicit LoanWindow(const Loan& loan) : runner_(out_, notes_) {
        for (const std::string& line : loan.lines) runner_.run(line);
    }
    EMI& window() { return runner_.window(); }
    RecordingPlatform& platform() { return runner_.platform(); }
    void run(const std::string& line) { runner_.run(line); }
    // What the driver has printed so far.
    std::string printed() const { return out_.str(); }

private:
    // The streams must stay declared before runner_, which is given them in its constructor:
    // members are built in the order of declaration.
    std::ostringstream out_;
    std::ostringstream notes_;
    ScriptRunner runner_;
};

// For a text that is no number the test is marked failed and a default value is returned, since a
// function with a result cannot use the assertions that return early.
ExactDecimal exact(const Text& text) {
    const auto d = ExactDecimal::parse(text);
    EXPECT_TRUE(d.has_value()) << toUtf8(text);
    return d.value_or(ExactDecimal());
}

// A main panel figure as the status panel reports it at the last instalment: to 2 decimals, in at
// most 15 significant digits.
ExactDecimal reported(const Text& figure) { return exact(NumberText(RoundDigits(StrictNumber(figure), 2))); }

// Computes the schedule from what the window shows at this moment. A refusal is reported as a
// failure and yields a schedule without rows, so callers check the rows before they index them.
Schedule scheduleOf(EMI& window) {
    auto result = computeSchedule(loanOnScreen(window));
    if (auto* refusal = std::get_if<ScheduleRefusal>(&result)) {
        ADD_FAILURE() << "refused: " << toUtf8(refusal->message);
        return {};
    }
    return std::get<Schedule>(std::move(result));
}

class EveryLoan : public testing::TestWithParam<Loan> {};

// Takes the schedule first, then opens the status panel and asks it for each instalment in turn,
// from 0 to the last. The panel's six fields are the reference; the schedule has to repeat them
// character for character.
TEST_P(EveryLoan, EachRowIsTheStatusPanelAtThatInstalment) {
    LoanWindow loan(GetParam());
    EMI& w = loan.window();
    // A message at this point means the loan was not calculated. front() is evaluated just when
    // the assertion fails, when there is a message to show.
    ASSERT_TRUE(loan.platform().messages.empty()) << toUtf8(loan.platform().messages.front().text);
    const Schedule schedule = scheduleOf(w);
    loan.run("click Command2");
    // With this panel open, the Com_Click calls below work out the status for the number in Text1;
    // on the main panel they would calculate the loan again.
    ASSERT_TRUE(w.Frame3.visible);
    // Read from the window rather than from the table, because in the mode that solves for the
    // count it is a result.
    const int count = static_cast<int>(LenientNumber(w.Text3.text()));
    // One row more than there are instalments: row 0 is the loan before anything is paid.
    ASSERT_EQ(schedule.rows.size(), static_cast<size_t>(count) + 1);
    for (int k = 0; k <= count; ++k) {
        // Sets the field and calls the handler directly instead of going through script lines, for
        // up to 10000 rounds per loan.
        w.Text1.setText(WholeText(k));
        w.Com_Click();
        const ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
        const ScheduleSplit outstanding{w.Text7.text(), w.Text8.text(), w.Text9.text()};
        const ScheduleSplit paid{w.Text10.text(), w.Text11.text(), w.Text12.text()};
        ASSERT_EQ(row.k, k);
        // Texts are compared, not values, so a different notation of the same number fails as
        // well. The assertions stop at the first wrong row; otherwise one early slip could repeat
        // itself through thousands of rows.
        ASSERT_EQ(toUtf8(row.outstanding.total), toUtf8(outstanding.total)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.outstanding.principal), toUtf8(outstanding.principal)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.outstanding.interest), toUtf8(outstanding.interest)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.total), toUtf8(paid.total)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.principal), toUtf8(paid.principal)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.interest), toUtf8(paid.interest)) << "k = " << k;
    }
    // No instalment number may have made the status procedure complain along the way.
    EXPECT_TRUE(loan.platform().messages.empty());
}

TEST_P(EveryLoan, ColumnsAddUpToTheMainPanelsTotals) {
    LoanWindow loan(GetParam());
    EMI& w = loan.window();
    const Schedule schedule = scheduleOf(w);
    ASSERT_FALSE(schedule.rows.empty());
    ExactDecimal payment, interest, principal;
    // Starts at 1 because row 0 has no payment to add, yet it serves as the predecessor of row 1.
    for (size_t k = 1; k < schedule.rows.size(); ++k) {
        const ScheduleRow& row = schedule.rows[k];
        payment += exact(row.payment);
        interest += exact(row.interest);
        principal += exact(row.principal);
        // Each row's split is the growth of its paid figures.
        ASSERT_EQ(exact(row.paid.total), exact(schedule.rows[k - 1].paid.total) + exact(row.payment)) << k;
    }
    // The totals pass through reported() because the rows carry the status panel's rounding. The
    // principal 9999999999999999 shows why: in 15 significant digits it becomes 10000000000000000,
    // and that is what the principal parts add up to.
    EXPECT_EQ(toUtf8(payment.text()), toUtf8(reported(w.Text13.text()).text()));
    EXPECT_EQ(toUtf8(principal.text()), toUtf8(reported(w.Text2.text()).text()));
    EXPECT_EQ(toUtf8(interest.text()), toUtf8(reported(w.Text14.text()).text()));
}

// Walks the years in order and rebuilds each from its rows. nextK carries the first instalment not
// yet covered, which shows that the years leave no gap, do not overlap and end with the last row.
TEST_P(EveryLoan, YearsAddUpTheirInstalments) {
    LoanWindow loan(GetParam());
    const Schedule schedule = scheduleOf(loan.window());
    ASSERT_FALSE(schedule.rows.empty());
    const std::vector<ScheduleYear> years = yearTotals(schedule);
    ASSERT_FALSE(years.empty());
    int nextK = 1;
    int lastYear = 0;
    ExactDecimal allPayments;
    for (const ScheduleYear& y : years) {
        ASSERT_EQ(y.firstK, nextK);
        // Years must rise but need not be consecutive: with less than one instalment a year some
        // have none.
        ASSERT_GT(y.year, lastYear);
        ExactDecimal payment, interest, principal;
        for (int k = y.firstK; k <= y.lastK; ++k) {
            const ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
            ASSERT_EQ(row.year, y.year) << k;
            // The period counts from 1 within the year, so the year's first instalment is always
            // period 1.
            ASSERT_EQ(row.period, k - y.firstK + 1) << k;
            payment += exact(row.payment);
            interest += exact(row.interest);
            principal += exact(row.principal);
        }
        EXPECT_EQ(toUtf8(y.payment), toUtf8(payment.text())) << "year " << y.year;
        EXPECT_EQ(toUtf8(y.interest), toUtf8(interest.text())) << "year " << y.year;
        EXPECT_EQ(toUtf8(y.principal), toUtf8(principal.text())) << "year " << y.year;
        // A year's outstanding figures are not a sum: they are those left after its last
        // instalment.
        EXPECT_EQ(y.outstanding, schedule.rows[static_cast<size_t>(y.lastK)].outstanding);
        allPayments += payment;
        nextK = y.lastK + 1;
        lastYear = y.year;
    }
    // For 12 instalments nextK ends at 13, which is the number of rows with row 0 counted.
    EXPECT_EQ(static_cast<size_t>(nextK), schedule.rows.size());
    // The paid total of the last row has to equal the payments of all years together.
    EXPECT_EQ(allPayments, exact(schedule.rows.back().paid.total));
}

INSTANTIATE_TEST_SUITE_P(Loans, EveryLoan, testing::ValuesIn(loans()),
                         [](const testing::TestParamInfo<Loan>& info) { return info.param.name; });

// Year and period of instalments: whole and fractional numbers of instalments a year.
struct Placement {
    std::string name;
    // A text, since the number may be a fraction such as 2.5.
    std::string perYear;
    int k;
    int year;
    int period;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name << ": " << p.perYear << " a year, k = " << p.k; }

class Placements : public testing::TestWithParam<Placement> {};

TEST_P(Placements, YearAndPeriod) {
    const Placement& p = GetParam();
    // Made up by hand, without a window. The figures need not agree with one another, as just the
    // placement is looked at; they do have to be accepted. Even at 0.1 instalments a year the
    // first interest is 100 at 10 % for ten years, that is 100, which the instalment of 300
    // exceeds. The count of 40 leaves room for the k of each case.
    LoanFigures loan{u"100", u"40", ascii(p.perYear), u"10", u"300", u"12000", u"2000"};
    const auto result = computeSchedule(loan);
    ASSERT_TRUE(std::holds_alternative<Schedule>(result));
    const ScheduleRow& row = std::get<Schedule>(result).rows.at(static_cast<size_t>(p.k));
    EXPECT_EQ(row.year, p.year);
    EXPECT_EQ(row.period, p.period);
}

// The year is k divided by the instalments a year, rounded up, and the period is the place among
// the instalments of that year. At 2.5 a year, k = 2 gives 0.8 and so year 1, k = 3 gives 1.2 and
// year 2, k = 5 gives exactly 2 and is still year 2, as its third instalment. At 0.1 a year the
// instalments fall in years 10 and 20.
INSTANTIATE_TEST_SUITE_P(
    Calendar, Placements,
    testing::Values(Placement{"monthly_first", "12", 1, 1, 1}, Placement{"monthly_last_of_year", "12", 12, 1, 12},
                    Placement{"monthly_next_year", "12", 13, 2, 1}, Placement{"yearly", "1", 7, 7, 1},
                    Placement{"fraction_first", "2.5", 2, 1, 2}, Placement{"fraction_second_year", "2.5", 3, 2, 1},
                    Placement{"fraction_year_end", "2.5", 5, 2, 3}, Placement{"fraction_third", "2.5", 6, 3, 1},
                    Placement{"tenth_a_year", "0.1", 1, 10, 1}, Placement{"tenth_a_year_next", "0.1", 2, 20, 1}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

// Refusals of figures that no calculation left on the main panel, or that the status procedure
// cannot work through for every instalment.
struct Refusal {
    std::string name;
    LoanFigures loan;
    std::string message;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name << ": " << toUtf8(r.loan.principal) << " / " << toUtf8(r.loan.count) << " / "
        << toUtf8(r.loan.perYear) << " / " << toUtf8(r.loan.rate) << " / " << toUtf8(r.loan.instalment) << " / "
        << toUtf8(r.loan.totalPayable) << " / " << toUtf8(r.loan.interestComponent);
}

// Expected whenever the panel has no total, before any other figure is examined.
const std::string NoLoan = "There is no loan to show: calculate the installment, rate, count or principal first.";
const std::string LowRate =
    "The interest percentage is very low. Additional calculations cannot be made with precision.";
// Put in front of the missing figure, with CalculateFirst behind it. The blanks at the joins
// belong to the constants, so the cases add none.
const std::string Missing = "There is no schedule to show: ";
const std::string CalculateFirst = " Calculate the loan on the main panel first.";
const std::string NoWholeCount =
    "There is no schedule to show: the total number of installments must be a whole number from 1 to 9999.";
// Ends in a blank because each case appends the error in brackets.
const std::string Unworkable =
    "There is no schedule to show: the figures on the main panel cannot be worked through for every installment ";

// Starts from a loan that is accepted and lets the case spoil it, so a refusal can be put down to
// the one figure changed. A plain function pointer is enough, as the lambdas capture nothing.
LoanFigures typicalWith(void (*change)(LoanFigures&)) {
    LoanFigures loan{u"100000", u"12", u"12", u"10", u"8791.59", u"105499.08", u"5499.08"};
    change(loan);
    return loan;
}

class Refusals : public testing::TestWithParam<Refusal> {};

// The message is compared in full, because a case refused for the wrong reason would otherwise
// pass.
TEST_P(Refusals, SayWhatIsMissing) {
    const auto result = computeSchedule(GetParam().loan);
    ASSERT_TRUE(std::holds_alternative<ScheduleRefusal>(result));
    EXPECT_EQ(toUtf8(std::get<ScheduleRefusal>(result).message), GetParam().message);
}

// Zero is judged by value, so 0.0 counts as missing just like 0. A blank total reads as no loan
// and a blank rate as too low. Counts are turned down when fractional, negative or above 9999. In
// the last case the balance goes from 1E300 to 1.99E300 - 1.5E300 = 0.49E300, then to about
// -0.52E300, and from there nearly doubles each time, so it leaves the range of a double long
// before instalment 600.
INSTANTIATE_TEST_SUITE_P(
    Figures, Refusals,
    testing::Values(Refusal{"no_total", typicalWith([](LoanFigures& l) { l.totalPayable = u"0"; }), NoLoan},
                    Refusal{"empty_total", typicalWith([](LoanFigures& l) { l.totalPayable = u""; }), NoLoan},
                    Refusal{"no_principal", typicalWith([](LoanFigures& l) { l.principal = u"0"; }),
                            Missing + "the principal is 0." + CalculateFirst},
                    Refusal{"no_count", typicalWith([](LoanFigures& l) { l.count = u"0"; }),
                            Missing + "the total number of installments is 0." + CalculateFirst},
                    Refusal{"no_per_year", typicalWith([](LoanFigures& l) { l.perYear = u"0.0"; }),
                            Missing + "the number of installments in one year is 0." + CalculateFirst},
                    Refusal{"no_instalment", typicalWith([](LoanFigures& l) { l.instalment = u"0"; }),
                            Missing + "the equated installment is 0." + CalculateFirst},
                    Refusal{"rate_below_0_01", typicalWith([](LoanFigures& l) { l.rate = u"0.0099"; }), LowRate},
                    Refusal{"empty_rate", typicalWith([](LoanFigures& l) { l.rate = u""; }), LowRate},
                    Refusal{"fractional_count", typicalWith([](LoanFigures& l) { l.count = u"12.5"; }), NoWholeCount},
                    Refusal{"count_beyond_9999", typicalWith([](LoanFigures& l) { l.count = u"10000"; }), NoWholeCount},
                    Refusal{"negative_count", typicalWith([](LoanFigures& l) { l.count = u"-3"; }), NoWholeCount},
                    Refusal{"interest_no_number", typicalWith([](LoanFigures& l) { l.interestComponent = u"x"; }),
                            Unworkable + "(type mismatch, error 13)."},
                    Refusal{"instalment_no_number", typicalWith([](LoanFigures& l) { l.instalment = u"8791.59x"; }),
                            Unworkable + "(type mismatch, error 13)."},
                    Refusal{"per_year_beyond_doubles", typicalWith([](LoanFigures& l) { l.perYear = u"1E400"; }),
                            Unworkable + "(overflow, error 6)."},
                    // The balance runs negative and doubles with every instalment, leaving the double range
                    // before the last one.
                    Refusal{"balance_overflows_late",
                            {u"1E300", u"600", u"1", u"99", u"1.5E300", u"600", u"5"},
                            Unworkable + "(overflow, error 6)."}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The window's own states: nothing calculated, figures edited since, a calculation that left no
// instalment, and a loan that the status panel would not take.
struct WindowRefusal {
    // Unlike Refusal, this reaches the figures through the window, so it also covers what
    // loanOnScreen reads after an edit.
    std::string name;
    std::vector<std::string> lines;
    std::string message;
};

void PrintTo(const WindowRefusal& r, std::ostream* os) { *os << r.name; }

class WindowRefusals : public testing::TestWithParam<WindowRefusal> {};

// The schedule is asked for after the last line, when an edit has made the earlier results stale;
// a schedule here would mix old results with new input.
TEST_P(WindowRefusals, NothingIsComputedFromStaleFigures) {
    LoanWindow loan({GetParam().name, GetParam().lines});
    const auto result = computeSchedule(loanOnScreen(loan.window()));
    ASSERT_TRUE(std::holds_alternative<ScheduleRefusal>(result));
    EXPECT_EQ(toUtf8(std::get<ScheduleRefusal>(result).message), GetParam().message);
}

// A single keystroke in a field is enough to lose the loan. The principal of 1 over 9999
// instalments asks for less than a tenth of a cent each, which rounds to an instalment of 0. The
// rates 0 and 0.005 do calculate, hence a refusal about the rate and not about a missing loan. The
// name passed to instalment() is empty because just its lines are used.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowRefusals,
    testing::Values(
        WindowRefusal{"fresh_window", {}, NoLoan},
        WindowRefusal{"principal_edited",
                      instalment("", "100000", "12", "12", "10").lines + std::vector<std::string>{"type Text2 5"},
                      NoLoan},
        WindowRefusal{"rate_edited",
                      instalment("", "100000", "12", "12", "10").lines + std::vector<std::string>{"key Text5 5"},
                      NoLoan},
        WindowRefusal{
            "per_year_edited",
            instalment("", "100000", "12", "12", "10").lines + std::vector<std::string>{"key Text4 Backspace"}, NoLoan},
        WindowRefusal{"instalment_below_a_cent", instalment("", "1", "9999", "12", "1").lines, NoLoan},
        WindowRefusal{"zero_rate", instalment("", "100000", "12", "12", "0").lines, LowRate},
        WindowRefusal{"rate_0_005", instalment("", "100000", "12", "12", "0.005").lines, LowRate}),
    [](const testing::TestParamInfo<WindowRefusal>& info) { return info.param.name; });

// The export of the loan 100000 over 12 months at 10 % as calculated in the window, byte for byte:
// the header row first, then the rows.
std::string golden(const std::string& name) {
    // Found beside this source file, whatever directory the tests are started from.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "golden" / name;
    // Binary mode keeps line ends as they are in the file, without which the comparison would not
    // be byte for byte.
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is reported with its path; the function then returns an empty
    // text.
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Export {
    std::string name;
    // Chooses between one line per instalment and one per year.
    bool byYear;
    std::string file;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

class Exports : public testing::TestWithParam<Export> {};

// Any change to the layout, the column order or the number format of the CSV shows up here and
// needs the golden file changed with it.
TEST_P(Exports, CsvIsTheGoldenFile) {
    LoanWindow loan(instalment("typical", "100000", "12", "12", "10"));
    const Schedule schedule = scheduleOf(loan.window());
    EXPECT_EQ(scheduleCsv(schedule, GetParam().byYear), golden(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Golden, Exports,
                         testing::Values(Export{"by_instalment", false, "schedule_100000_12_12_10.csv"},
                                         Export{"by_year", true, "schedule_100000_12_12_10_by_year.csv"}),
                         [](const testing::TestParamInfo<Export>& info) { return info.param.name; });

TEST(ScheduleTsv, HeaderAndTheChosenRowsPasteOneFigureACell) {
    LoanWindow loan(instalment("typical", "100000", "12", "12", "10"));
    const Schedule schedule = scheduleOf(loan.window());
    const std::string header =
        "Installment\tYear\tPeriod\tPayment\tInterest\tPrincipal\tOutstanding total\tOutstanding principal\t"
        "Outstanding interest\tPaid total\tPaid principal\tPaid interest\n";
    // The numbers chosen are row indexes. Row 0 has no instalment of its own, so its cells from
    // Year to Principal stay empty, yet their tabs remain: without them the outstanding figures
    // would paste under the wrong headings.
    EXPECT_EQ(scheduleTsv(schedule, {0, 12}),
              header +
                  "0\t\t\t\t\t\t105499.08\t100000\t5499.08\t0\t0\t0\n"
                  "12\t1\t12\t8791.59\t72.67\t8718.92\t0\t0\t0\t105499.08\t100000\t5499.08\n");
    // With the last argument true the indexes count years from 0, so index 0 is year 1. The table
    // has other columns then: first and last instalment, and no paid figures.
    EXPECT_EQ(scheduleTsv(schedule, {0}, true),
              "Year\tFirst installment\tLast installment\tPayment\tInterest\tPrincipal\tOutstanding total\t"
              "Outstanding principal\tOutstanding interest\n"
              "1\t1\t12\t105499.08\t5499.08\t100000\t0\t0\t0\n");
    // Rows run from 0 to 12 here; indexes outside them are passed over, and the header still comes
    // out.
    EXPECT_EQ(scheduleTsv(schedule, {13, -1}), header);
}

// The driver's schedule command prints one line in this form, keys in this order, row 0 without
// an instalment of its own; a refusal is a null schedule and the message.
TEST(ScheduleJson, OneLineInTheDriversForm) {
    // Small enough to follow by hand: a month at 10 % on 100000 is 833.33, the instalment of
    // 50625.86 leaves 49792.53 for the principal, and 418.39 of interest falls due on the
    // remaining 50207.47. Both interests add up to 1251.72.
    LoanWindow loan(instalment("two_instalments", "100000", "2", "12", "10"));
    loan.run("schedule");
    // Compares all that was printed since the window was made, so the typing and the calculation
    // must not have printed anything.
    EXPECT_EQ(loan.printed(), R"({"schedule":{"rows":[)"
                              R"({"k":0,"outstanding":{"total":"101251.72","principal":"100000","interest":"1251.72"},)"
                              R"("paid":{"total":"0","principal":"0","interest":"0"}},)"
                              R"({"k":1,"payment":"50625.86","interest":"833.33","principal":"49792.53",)"
                              R"("outstanding":{"total":"50625.86","principal":"50207.47","interest":"418.39"},)"
                              R"("paid":{"total":"50625.86","principal":"49792.53","interest":"833.33"}},)"
                              R"({"k":2,"payment":"50625.86","interest":"418.39","principal":"50207.47",)"
                              R"("outstanding":{"total":"0","principal":"0","interest":"0"},)"
                              R"("paid":{"total":"101251.72","principal":"100000","interest":"1251.72"}}]}})"
                              "\n");
    LoanWindow none({"fresh", {}});
    none.run("schedule");
    EXPECT_EQ(none.printed(), R"({"schedule":null,"message":")" + NoLoan + "\"}\n");
}

// Exact decimals of the figure texts: both notations of NumberText read, fixed notation written.
struct DecimalText {
    // The text as a field might hold it, possibly with an exponent, a sign or blanks around it.
    std::string text;
    std::string fixed;  // empty: no number
};

void PrintTo(const DecimalText& d, std::ostream* os) { *os << "'" << d.text << "'"; }

class DecimalTexts : public testing::TestWithParam<DecimalText> {};

// Covers reading and writing together: the text is parsed and its fixed notation compared, so an
// exponent, a needless zero or a sign on zero must be gone from the output.
TEST_P(DecimalTexts, ReadAndWritten) {
    const auto d = ExactDecimal::parse(ascii(GetParam().text));
    // There is nothing to write for a text that is refused, so the test ends here.
    if (GetParam().fixed.empty()) {
        EXPECT_FALSE(d.has_value());
        return;
    }
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(toUtf8(d->text()), GetParam().fixed);
}

// 38 digits are held in full and a 39th is refused rather than rounded away. At least one digit is
// needed, on either side of the point, so 5. and .5 are read but a lone point is not. An exponent
// moves the point: 1.23456789012346E+15 has 14 decimals and becomes 1234567890123460.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTexts,
    testing::Values(DecimalText{"105499.08", "105499.08"}, DecimalText{"1E+15", "1000000000000000"},
                    DecimalText{"1.23456789012346E+15", "1234567890123460"}, DecimalText{"1E-05", "0.00001"},
                    DecimalText{"-1.5E-05", "-0.000015"}, DecimalText{"  42.10 ", "42.1"}, DecimalText{"0.0", "0"},
                    DecimalText{"-0", "0"}, DecimalText{"5.", "5"}, DecimalText{".5", "0.5"}, DecimalText{"+7", "7"},
                    DecimalText{"3.1565976968169E+16", "31565976968169000"},
                    DecimalText{"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
                    DecimalText{"", ""}, DecimalText{".", ""}, DecimalText{"abc", ""}, DecimalText{"1E", ""},
                    DecimalText{"1.2.3", ""}, DecimalText{"12x", ""}, DecimalText{"E5", ""}, DecimalText{"1E+999", ""},
                    DecimalText{"123456789012345678901234567890123456789", ""}));

struct DecimalDifference {
    std::string a;
    std::string b;
    std::string difference;
};

void PrintTo(const DecimalDifference& d, std::ostream* os) { *os << d.a << " - " << d.b; }

class DecimalDifferences : public testing::TestWithParam<DecimalDifference> {};

// Takes the difference and then adds b back. Arriving at a again shows that nothing was rounded on
// the way, which doubles do not promise for pairs such as 0.1 and 0.3.
TEST_P(DecimalDifferences, Exact) {
    const ExactDecimal a = ExactDecimal::parse(ascii(GetParam().a)).value();
    const ExactDecimal b = ExactDecimal::parse(ascii(GetParam().b)).value();
    EXPECT_EQ(toUtf8((a - b).text()), GetParam().difference);
    EXPECT_EQ(a - b + b, a);
}

// The operands often differ in their number of decimals and must be brought to the same scale.
// 1E+15 less 0.01 takes 17 digits, more than the 15 that the figure texts carry.
INSTANTIATE_TEST_SUITE_P(Figures, DecimalDifferences,
                         testing::Values(DecimalDifference{"105499.08", "96707.49", "8791.59"},
                                         DecimalDifference{"957.9", "915.85", "42.05"},
                                         DecimalDifference{"0", "0.01", "-0.01"},
                                         DecimalDifference{"1E+15", "0.01", "999999999999999.99"},
                                         DecimalDifference{"1E-05", "1E-05", "0"},
                                         DecimalDifference{"0.1", "0.3", "-0.2"},
                                         DecimalDifference{"3.1565976968169E+16", "1E+16", "21565976968169000"}));

// The short way from a figure text to its double must land on the double StrictNumber reads, bit
// for bit, or tell that it cannot: the schedule reads its rounded figures back this way.
struct NearestDouble {
    std::string text;
    // False where nearestDouble must give no value, so that the caller has to read the text the
    // long way.
    bool shortWay;
};

void PrintTo(const NearestDouble& d, std::ostream* os) { *os << "'" << d.text << "'"; }

class NearestDoubles : public testing::TestWithParam<NearestDouble> {};

TEST_P(NearestDoubles, AreWhatStrictNumberReads) {
    const auto value = ExactDecimal::parse(ascii(GetParam().text)).value().nearestDouble();
    ASSERT_EQ(value.has_value(), GetParam().shortWay);
    // A declined text has no double to compare; that it was declined as expected has just been
    // checked.
    if (!value) return;
    const double strict = StrictNumber(ascii(GetParam().text));
    // Compares the bits, which allows no tolerance and also tells 0 from -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(strict)) << *value << " != " << strict;
}

// The short way needs digits that fit a double exactly, up to 2 to the 53rd, and a power of ten
// that does too, up to 1E+22; a single multiplication or division then rounds once.
// 1.23456789012346E+36 is 123456789012346 times 1E+22 and passes, while E+37 would need 1E+23.
// Likewise 1E-22 passes, but 1.5E-23 is 15 divided by 1E+24.
INSTANTIATE_TEST_SUITE_P(
    Figures, NearestDoubles,
    testing::Values(NearestDouble{"0", true}, NearestDouble{"105499.08", true}, NearestDouble{"-0.02", true},
                    NearestDouble{"0.1", true}, NearestDouble{"2.675", true}, NearestDouble{"957.9", true},
                    NearestDouble{"90071992547409.92", true},  // 16 digits, 2 to the 53rd in cents
                    NearestDouble{"9007199254740992", true},   // 2 to the 53rd itself
                    NearestDouble{"9007199254740993", false},  // no double holds it
                    NearestDouble{"-9007199254740993", false}, NearestDouble{"3.1565976968169E+16", true},
                    NearestDouble{"1.23456789012346E+36", true}, NearestDouble{"1.23456789012346E+37", false},
                    NearestDouble{"1E+22", true}, NearestDouble{"1E+23", false}, NearestDouble{"1E-22", true},
                    NearestDouble{"1.5E-23", false}, NearestDouble{"1.79769313486232E+308", false}));

// Each number can be held by itself, but their difference would take 600 digits. The subtraction
// throws instead of dropping the small one, so a sum that comes back at all is exact.
TEST(ExactDecimal, RefusesWhatItCannotHoldExactly) {
    const ExactDecimal big = ExactDecimal::parse(u"1E+300").value();
    const ExactDecimal tiny = ExactDecimal::parse(u"1E-300").value();
    EXPECT_THROW(big - tiny, DecimalOverflow);
}

// Loans whose rounded instalment leads the status figures astray: refused when the instalment
// never repays anything, otherwise kept with a note from the first row that stops meaning anything.
struct LongLoan {
    Loan loan;
    // Three outcomes in one number: -1 for a refusal, 0 for a schedule without a note, and
    // otherwise the first row that the note covers.
    int firstK;            // 0: no note
    std::string expected;  // the note, or the refusal when firstK is -1
};

void PrintTo(const LongLoan& l, std::ostream* os) { PrintTo(l.loan, os); }

// What the rounded instalment repays, worked out here from the loan's figures alone: what is
// owed after each instalment, the interest charged on what the one before left.
struct Repaid {
    int repaidAfter = 0;             // the instalment before the last after which nothing is owed; 0: none
    long double owedBeforeLast = 0;  // after all instalments but the last
    long double over = 0;            // repaid beyond the loan by all of them; below 0: short
};

Repaid repaidBy(const LoanFigures& loan, long double instalment) {
    const long double rate = std::stold(toUtf8(loan.rate)) / 100 / std::stold(toUtf8(loan.perYear));
    const int count = std::stoi(toUtf8(loan.count));
    Repaid repaid;
    long double owed = std::stold(toUtf8(loan.principal));
    for (int k = 1; k <= count; ++k) {
        if (k == count) repaid.owedBeforeLast = owed;
        owed = owed * (1 + rate) - instalment;
        if (repaid.repaidAfter == 0 && k < count && owed <= 0) repaid.repaidAfter = k;
    }
    repaid.over = -owed;
    return repaid;
}

// The instalment of the loan's principal, count and rate, rounded to the cent.
long double ownInstalment(const LoanFigures& loan) {
    const long double rate = std::stold(toUtf8(loan.rate)) / 100 / std::stold(toUtf8(loan.perYear));
    const long double growth = std::pow(1 + rate, std::stold(toUtf8(loan.count)));
    const long double exact = std::stold(toUtf8(loan.principal)) * rate * growth / (growth - 1);
    return std::round(exact * 100) / 100;
}

// The figure that stands for "#" in `pattern` where `note` says it, if it does.
std::optional<long double> figureIn(const std::string& note, const std::string& pattern) {
    const std::size_t at = pattern.find('#');
    const std::regex said(pattern.substr(0, at) + "([0-9]+(\\.[0-9]+)?)" + pattern.substr(at + 1));
    std::smatch m;
    if (!std::regex_search(note, m, said)) return std::nullopt;
    return std::stold(m[1].str());
}

// A loan the last instalment settles has no note; a note's figures are what the rounded
// instalment repays.
void expectTrue(const Schedule& schedule) {
    const LoanFigures& loan = schedule.loan;
    const long double instalment = std::stold(toUtf8(loan.instalment));
    const Repaid repaid = repaidBy(loan, instalment);
    if (!schedule.note) {
        EXPECT_EQ(repaid.repaidAfter, 0);
        EXPECT_LT(std::fabs(repaid.over), instalment);
        // No more than rounding the loan's own instalment to the cent adds up to.
        EXPECT_NEAR(static_cast<double>(repaid.over), static_cast<double>(repaidBy(loan, ownInstalment(loan)).over),
                    0.005);
        return;
    }
    const std::string note = toUtf8(schedule.note->message);
    EXPECT_EQ(figureIn(note, "repaid after # installment").value_or(0), repaid.repaidAfter) << note;
    // Each figure the note gives, against the one worked out here.
    const auto expectSaid = [&note](const char* pattern, long double truth, double within) {
        if (const auto said = figureIn(note, pattern)) {
            EXPECT_NEAR(static_cast<double>(*said), static_cast<double>(truth), within) << note;
        }
    };
    expectSaid("absorbs #", repaid.over, 0.01);
    expectSaid("# of the loan is still owed", -repaid.over, 0.005);
    expectSaid("leaves # of the loan", repaid.owedBeforeLast, 0.01);
}

class LongLoans : public testing::TestWithParam<LongLoan> {};

// The schedule's note and marks are those of `l`.
void expectNote(const Schedule& schedule, const LongLoan& l) {
    if (l.firstK == 0) {
        EXPECT_FALSE(schedule.note) << toUtf8(schedule.note->message);
        return;
    }
    ASSERT_TRUE(schedule.note);
    EXPECT_EQ(schedule.note->firstK, l.firstK);
    EXPECT_EQ(toUtf8(schedule.note->message), l.expected);
    EXPECT_FALSE(schedule.marked(l.firstK - 1));
    EXPECT_TRUE(schedule.marked(l.firstK));
    EXPECT_TRUE(schedule.marked(schedule.rows.back().k));
}

TEST_P(LongLoans, RefusedOrNoted) {
    const LongLoan& l = GetParam();
    LoanWindow window(l.loan);
    const auto result = computeSchedule(loanOnScreen(window.window()));
    if (l.firstK < 0) {
        ASSERT_TRUE(std::holds_alternative<ScheduleRefusal>(result));
        EXPECT_EQ(toUtf8(std::get<ScheduleRefusal>(result).message), l.expected);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Schedule>(result));
    expectNote(std::get<Schedule>(result), l);
    expectTrue(std::get<Schedule>(result));
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, LongLoans,
    testing::Values(
        LongLoan{instalment("repaid_early", "3500000", "9999", "12", "8.5"), 2242,
                 "From installment 2242 on the figures mean nothing: the equated installment is rounded to the cent "
                 "(24791.67), and with it the loan is repaid after 2242 installments, not 9999."},
        LongLoan{instalment("never_repaid", "250000", "9999", "12", "7"), -1,
                 "There is no schedule to show: the equated installment (1458.33) does not exceed the interest of "
                 "the first installment (1458.3333), so the loan is never repaid. Choose fewer installments or a "
                 "lower rate, and calculate again."},
        LongLoan{instalment("last_absorbs", "1000000", "9999", "12", "0.5"), 9998,
                 "From installment 9998 on the figures run negative: the equated installment is rounded to the cent "
                 "(423.24), and with it the loan is repaid after 9998 installments, so the last installment absorbs "
                 "471.37 of rounding."},
        LongLoan{{"count_rounded_up",
                  {"pick Total Number of Installments", "type Text2 100000", "type Text4 12", "type Text5 12",
                   "type Text6 8600", "click Com"}},
                 13,
                 "Installment 13 is more than the loan asks for: the equated installment (8600) leaves 3612.98 of the "
                 "loan after 12 installments, so the last one absorbs 4950.89."},
        LongLoan{instalment("interest_overpaid", "1000", "24", "12", "1"), 0, ""},
        LongLoan{instalment("typical", "100000", "12", "12", "10"), 0, ""},
        LongLoan{instalment("twenty_years", "100000", "240", "12", "8.5"), 0, ""}),
    [](const testing::TestParamInfo<LongLoan>& info) { return info.param.loan.name; });

class Notes : public testing::TestWithParam<LongLoan> {};

TEST_P(Notes, TellWhatTheRoundedInstalmentRepays) {
    LoanWindow window(GetParam().loan);
    const Schedule schedule = scheduleOf(window.window());
    ASSERT_FALSE(schedule.rows.empty());
    expectNote(schedule, GetParam());
    expectTrue(schedule);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, Notes,
    testing::Values(
        LongLoan{instalment("ten_years", "100000", "120", "12", "6"), 0, ""},
        LongLoan{instalment("thirty_years", "200000", "360", "12", "6.5"), 0, ""},
        LongLoan{instalment("twenty_five_years", "500000", "300", "12", "7.5"), 0, ""},
        LongLoan{instalment("twenty_years", "250000", "240", "12", "9"), 0, ""},
        LongLoan{instalment("three_years", "10000", "36", "12", "12"), 0, ""},
        LongLoan{instalment("quarterly", "50000", "60", "4", "5"), 0, ""},
        LongLoan{instalment("yearly", "75000", "10", "1", "6"), 0, ""},
        LongLoan{instalment("fortnightly", "300000", "480", "26", "4.2"), 0, ""},
        // Repaid 0.02 short, which the last row takes up as a negative interest part.
        LongLoan{instalment("short_by_two_cents", "29", "14", "26", "0.01"), 0, ""},
        LongLoan{instalment("short_of_the_principal", "8", "78", "26", "0.51"), 1,
                 "From installment 1 on the figures mean nothing: the equated installment is rounded to the cent "
                 "(0.1), and with it 0.26 of the loan is still owed after installment 78."},
        LongLoan{instalment("far_short", "90", "9999", "1", "0.01"), 3657,
                 "From installment 3657 on the figures mean nothing: the equated installment is rounded to the cent "
                 "(0.01), and with it 72.82 of the loan is still owed after installment 9999."},
        LongLoan{instalment("repaid_after_88", "4119.36", "123", "2", "29.3"), 88,
                 "From installment 88 on the figures mean nothing: the equated installment is rounded to the cent "
                 "(603.49), and with it the loan is repaid after 88 installments, not 123."}),
    [](const testing::TestParamInfo<LongLoan>& info) { return info.param.loan.name; });

}  // namespace
