// The repayment schedule: AddiTionAl1's arithmetic for every status number, in one pass. The
// procedure steps its interest schedule from instalment 1 up to the status number; the same steps,
// taken once from 1 to the count, give every row's running interest on the way.
#include "calc/schedule.h"

#include <cstdint>
#include <optional>

#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

using namespace checked;

constexpr int MostInstalments = 9999;

ScheduleRefusal noLoan(const char* what) {
    return {u"There is no schedule to show: " + ascii(what) + u" Calculate the loan on the main panel first."};
}

// The refusal of a loan that the status panel would not take, or that no calculation completed.
std::optional<ScheduleRefusal> refusalOf(const LoanFigures& loan) {
    // Every edit of a figure zeroes the total payable, so a zero total is also a loan gone stale.
    if (LenientNumber(loan.totalPayable) == 0)
        return ScheduleRefusal{u"There is no loan to show: calculate the instalment, rate, count or principal first."};
    if (LenientNumber(loan.principal) == 0) return noLoan("the principal is 0.");
    if (LenientNumber(loan.count) == 0) return noLoan("the total number of installments is 0.");
    if (LenientNumber(loan.perYear) == 0) return noLoan("the number of installments in one year is 0.");
    if (LenientNumber(loan.instalment) == 0) return noLoan("the equated installment is 0.");
    if (LenientNumber(loan.rate) < 0.01)
        return ScheduleRefusal{
            u"The interest percentage is very low. Additional calculations cannot be made with precision."};
    const double count = LenientNumber(loan.count);
    if (!(count >= 1 && count <= MostInstalments && FloorOf(count) == count))
        return ScheduleRefusal{
            u"There is no schedule to show: the total number of installments must be a whole "
            u"number from 1 to 9999."};
    return std::nullopt;
}

// What AddiTionAl1 reads from the main panel; the same for every status number.
struct Procedure {
    double P;         // Text2
    double E;         // Text6
    double r;         // Text5 / 100 / Text4
    double total;     // Text13
    double interest;  // Text14
    double count;     // Text3, lenient
    Text principal2;  // NumberText(RoundDigits(Text2, 2)), steps 13 and 14
    Text total2;      // NumberText(RoundDigits(Text13, 2)), steps 13 and 14

    explicit Procedure(const LoanFigures& loan)
        : P(StrictNumber(TrimSpaces(loan.principal))),
          E(StrictNumber(loan.instalment)),
          r(div(div(StrictNumber(TrimSpaces(loan.rate)), 100), StrictNumber(TrimSpaces(loan.perYear)))),
          total(StrictNumber(loan.totalPayable)),
          interest(StrictNumber(loan.interestComponent)),
          count(LenientNumber(loan.count)),
          principal2(NumberText(RoundDigits(StrictNumber(loan.principal), 2))),
          total2(NumberText(RoundDigits(total, 2))) {}

    // Steps 6 to 15 for status number k, with S the interest paid up to instalment k (step 8).
    void statusAt(int k, double S, ScheduleSplit& out, ScheduleSplit& paid) const {
        auto rounded = [](double v) { return RoundedText(v, 2); };  // NumberText(RoundDigits(v, 2))
        const double kk = k;
        out.total = rounded(sub(total, mul(kk, E)));  // Text7
        const double t7 = figure(out.total);
        paid.total = rounded(sub(total, t7));  // Text10
        paid.interest = rounded(S);            // Text12
        const double t12 = figure(paid.interest);
        paid.principal = rounded(sub(figure(paid.total), t12));  // Text11
        out.interest = rounded(sub(interest, t12));              // Text9
        out.principal = rounded(sub(t7, figure(out.interest)));  // Text8
        if (kk == 0) {
            paid = {WholeText(0), WholeText(0), WholeText(0)};
            out.total = total2;
            out.principal = principal2;
            out.interest = rounded(sub(figure(out.total), figure(out.principal)));
        }
        if (count == kk) {
            out = {WholeText(0), WholeText(0), WholeText(0)};
            paid.total = total2;
            paid.principal = principal2;
            paid.interest = rounded(sub(figure(paid.total), figure(paid.principal)));
        }
        // A figure text of this program is below 0 exactly when it starts with "-" (0 is "0").
        if (out.interest.starts_with(u'-')) {
            // The interest paid so far exceeds the interest component: the excess goes to principal.
            const double x = LenientNumber(out.interest);
            out.principal = NumberText(add(LenientNumber(out.principal), x));
            paid.interest = NumberText(add(LenientNumber(paid.interest), x));
            paid.principal = NumberText(sub(LenientNumber(paid.principal), x));
            out.interest = WholeText(0);
        }
    }

private:
    // A figure just written, read back as StrictNumber reads it. The texts of rounded figures have
    // at most 15 digits, so nearly all take the short way of one exact multiplication or division.
    static double figure(const Text& text) {
        if (const auto d = ExactDecimal::parse(text))
            if (const auto v = d->nearestDouble()) return *v;
        return StrictNumber(text);
    }
};

ExactDecimal exact(const Text& figure) {
    // Every figure here is a NumberText or WholeText result, which always parses.
    return ExactDecimal::parse(figure).value();
}

// Year and period of instalment k: with Y instalments a year, instalment k falls due at k / Y years,
// in year ceil(k / Y). For a whole Y that is (k - 1) / Y + 1; a fractional Y is taken exactly.
class Calendar {
public:
    explicit Calendar(const Text& perYear) {
        const auto y = ExactDecimal::parse(TrimSpaces(perYear));
        // Bounds that keep k * den_ + num_ well inside 64 bits for every k up to 9999.
        if (!y || y->negative() || y->mantissa() == 0) return;
        if (y->mantissa() > 1'000'000'000'000 || y->exponent() > 6 || y->exponent() < -9) return;
        std::int64_t num = static_cast<std::int64_t>(y->mantissa());
        std::int64_t den = 1;
        for (int e = y->exponent(); e > 0; --e) num *= 10;
        for (int e = y->exponent(); e < 0; ++e) den *= 10;
        num_ = num;
        den_ = den;
    }

    // False when the per-year figure is too odd to place instalments in years (year and period 0).
    bool known() const { return num_ > 0; }
    int year(int k) const { return static_cast<int>((k * den_ + num_ - 1) / num_); }
    int period(int k) const { return static_cast<int>(k - (year(k) - 1) * num_ / den_); }

private:
    std::int64_t num_ = 0;  // Y = num_ / den_
    std::int64_t den_ = 1;
};

}  // namespace

LoanFigures loanOnScreen(const EMI& window) {
    return {window.Text2.text(), window.Text3.text(),  window.Text4.text(), window.Text5.text(),
            window.Text6.text(), window.Text13.text(), window.Text14.text()};
}

std::variant<Schedule, ScheduleRefusal> computeSchedule(const LoanFigures& loan) {
    if (auto refusal = refusalOf(loan)) return *refusal;
    const int count = static_cast<int>(LenientNumber(loan.count));
    Schedule schedule{loan, {}};
    schedule.rows.resize(static_cast<size_t>(count) + 1);
    try {
        const Procedure procedure(loan);
        const Calendar calendar(loan.perYear);
        // Instalment 1 of the interest schedule, then one step for each later instalment.
        double B = procedure.P;
        double I = mul(B, procedure.r);
        double C = sub(procedure.E, I);
        double S = I;
        ExactDecimal paidTotal, paidPrincipal, paidInterest;
        for (int k = 0; k <= count; ++k) {
            if (k >= 2) {
                B = sub(B, C);
                I = mul(B, procedure.r);
                C = sub(procedure.E, I);
                S = add(S, I);
            }
            ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
            row.k = k;
            procedure.statusAt(k, S, row.outstanding, row.paid);
            const ExactDecimal total = exact(row.paid.total);
            const ExactDecimal principal = exact(row.paid.principal);
            const ExactDecimal interest = exact(row.paid.interest);
            if (k > 0) {
                if (calendar.known()) {
                    row.year = calendar.year(k);
                    row.period = calendar.period(k);
                }
                row.payment = (total - paidTotal).text();
                row.principal = (principal - paidPrincipal).text();
                row.interest = (interest - paidInterest).text();
            }
            paidTotal = total;
            paidPrincipal = principal;
            paidInterest = interest;
        }
    } catch (const RuntimeError& e) {
        return ScheduleRefusal{
            u"There is no schedule to show: the figures on the main panel cannot be worked "
            u"through for every installment (" +
            ascii(e.what()) + u", error " + WholeText(e.code()) + u")."};
    } catch (const DecimalOverflow&) {
        return ScheduleRefusal{u"There is no schedule to show: the figures are too large to be added up exactly."};
    }
    return schedule;
}

std::vector<ScheduleYear> yearTotals(const Schedule& schedule) {
    std::vector<ScheduleYear> years;
    if (schedule.rows.size() < 2) return years;
    // A year's payments add up to the growth of the paid figures over the year, exactly.
    const ScheduleRow* before = &schedule.rows.front();
    for (size_t i = 1; i < schedule.rows.size(); ++i) {
        const ScheduleRow& row = schedule.rows[i];
        const bool last = i + 1 == schedule.rows.size() || schedule.rows[i + 1].year != row.year;
        if (!last) continue;
        ScheduleYear year;
        year.year = row.year;
        year.firstK = before->k + 1;
        year.lastK = row.k;
        year.payment = (exact(row.paid.total) - exact(before->paid.total)).text();
        year.interest = (exact(row.paid.interest) - exact(before->paid.interest)).text();
        year.principal = (exact(row.paid.principal) - exact(before->paid.principal)).text();
        year.outstanding = row.outstanding;
        years.push_back(std::move(year));
        before = &row;
    }
    return years;
}

}  // namespace morvelin
