// The repayment schedule: AddiTionAl1's arithmetic for every status number, in one pass. The
// procedure steps its interest schedule from instalment 1 up to the status number; the same steps,
// taken once from 1 to the count, give every row's running interest on the way.
#include "loan/schedule.h"

#include <cstdint>
#include <optional>

#include "loan/limits.h"
#include "loan/status.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

ScheduleRefusal noLoan(const char* what) {
    return {u"There is no schedule to show: " + ascii(what) + u" Calculate the loan on the main panel first."};
}

// The refusal of a loan that the status panel would not take, or that no calculation completed.
std::optional<ScheduleRefusal> refusalOf(const LoanFigures& loan) {
    // Every edit of a figure zeroes the total payable, so a zero total is also a loan gone stale.
    if (LenientNumber(loan.totalPayable) == 0)
        return ScheduleRefusal{u"There is no loan to show: calculate the instalment, rate, count or principal first."};
    switch (statusRefusal(LenientNumber(loan.principal), LenientNumber(loan.count), LenientNumber(loan.perYear),
                          LenientNumber(loan.instalment), LenientNumber(loan.rate))) {
        case StatusRefusal::ZeroPrincipal: return noLoan("the principal is 0.");
        case StatusRefusal::ZeroCount: return noLoan("the total number of installments is 0.");
        case StatusRefusal::ZeroPerYear: return noLoan("the number of installments in one year is 0.");
        case StatusRefusal::ZeroInstalment: return noLoan("the equated installment is 0.");
        case StatusRefusal::LowRate: return ScheduleRefusal{LowRateMessage};
        case StatusRefusal::None: break;
    }
    const double count = LenientNumber(loan.count);
    if (!(count >= 1 && count <= MostInstalments && FloorOf(count) == count))
        return ScheduleRefusal{
            u"There is no schedule to show: the total number of installments must be a whole "
            u"number from 1 to " +
            WholeText(MostInstalments) + u"."};
    return std::nullopt;
}

// What the status arithmetic reads from the main panel's figures, in the order it reads them.
StatusLoan statusLoanOf(const LoanFigures& loan) {
    const double P = StrictNumber(TrimSpaces(loan.principal));
    const double E = StrictNumber(loan.instalment);
    const double r = periodRate(StrictNumber(TrimSpaces(loan.rate)), StrictNumber(TrimSpaces(loan.perYear)));
    const double total = StrictNumber(loan.totalPayable);
    const double interest = StrictNumber(loan.interestComponent);
    return StatusLoan(P, E, r, total, interest, LenientNumber(loan.count));
}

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

std::variant<Schedule, ScheduleRefusal> computeSchedule(const LoanFigures& loan) {
    if (auto refusal = refusalOf(loan)) return *refusal;
    const int count = static_cast<int>(LenientNumber(loan.count));
    Schedule schedule{loan, {}};
    schedule.rows.resize(static_cast<size_t>(count) + 1);
    try {
        const StatusLoan status = statusLoanOf(loan);
        const Calendar calendar(loan.perYear);
        // Instalment 1 of the interest walk, then one step for each later instalment.
        InterestWalk walk(status);
        ExactDecimal paidTotal, paidPrincipal, paidInterest;
        for (int k = 0; k <= count; ++k) {
            if (k >= 2) walk.next();
            ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
            row.k = k;
            StatusFigures figures;
            statusTotals(status, k, figures);
            completeStatus(status, k, walk.paid(), figures);
            row.outstanding = std::move(figures.outstanding);
            row.paid = std::move(figures.paid);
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
