// The repayment schedule: AddiTionAl1's arithmetic for every status number, in one pass. The
// procedure steps its interest schedule from instalment 1 up to the status number; the same steps,
// taken once from 1 to the count, give every row's running interest on the way.
#include "loan/schedule.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "loan/limits.h"
#include "loan/schedule_note.h"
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

// The figures of a loan, each text read once for both readings (leading blanks are skipped by both,
// so a figure reads the same with its spaces trimmed).
struct Readings {
    explicit Readings(const LoanFigures& loan)
        : principal(ReadNumber(loan.principal)),
          count(ReadNumber(loan.count)),
          perYear(ReadNumber(loan.perYear)),
          rate(ReadNumber(loan.rate)),
          instalment(ReadNumber(loan.instalment)),
          totalPayable(ReadNumber(loan.totalPayable)),
          interestComponent(ReadNumber(loan.interestComponent)) {}
    NumberReading principal, count, perYear, rate, instalment, totalPayable, interestComponent;
};

// The refusal of a loan that the status panel would not take, or that no calculation completed.
std::optional<ScheduleRefusal> refusalOf(const Readings& loan) {
    // Every edit of a figure zeroes the total payable, so a zero total is also a loan gone stale.
    if (loan.totalPayable.lenient == 0)
        return ScheduleRefusal{u"There is no loan to show: calculate the installment, rate, count or principal first."};
    switch (statusRefusal(loan.principal.lenient, loan.count.lenient, loan.perYear.lenient, loan.instalment.lenient,
                          loan.rate.lenient)) {
        case StatusRefusal::ZeroPrincipal: return noLoan("the principal is 0.");
        case StatusRefusal::ZeroCount: return noLoan("the total number of installments is 0.");
        case StatusRefusal::ZeroPerYear: return noLoan("the number of installments in one year is 0.");
        case StatusRefusal::ZeroInstalment: return noLoan("the equated installment is 0.");
        case StatusRefusal::LowRate: return ScheduleRefusal{LowRateMessage};
        case StatusRefusal::None: break;
    }
    const double count = loan.count.lenient;
    if (!(count >= 1 && count <= MostInstalments && FloorOf(count) == count))
        return ScheduleRefusal{
            u"There is no schedule to show: the total number of installments must be a whole "
            u"number from 1 to " +
            WholeText(MostInstalments) + u"."};
    return std::nullopt;
}

// What the status arithmetic reads from the main panel's figures, in the order it reads them.
StatusLoan statusLoanOf(const Readings& loan) {
    const double P = loan.principal.strict();
    const double E = loan.instalment.strict();
    const double r = periodRate(loan.rate.strict(), loan.perYear.strict());
    const double total = loan.totalPayable.strict();
    const double interest = loan.interestComponent.strict();
    return StatusLoan(P, E, r, total, interest, loan.count.lenient);
}

// An instalment that does not exceed the interest of the first one never repays anything.
std::optional<ScheduleRefusal> neverRepaid(const StatusLoan& status) {
    const double firstInterest = checked::mul(status.principal, status.periodRate);
    if (status.instalment > firstInterest) return std::nullopt;
    return ScheduleRefusal{u"There is no schedule to show: the equated installment (" + NumberText(status.instalment) +
                           u") does not exceed the interest of the first installment (" +
                           RoundedText(firstInterest, 4) +
                           u"), so the loan is never repaid. Choose fewer installments or a lower rate, and "
                           u"calculate again."};
}

ExactDecimal exact(const Text& figure) {
    // Every figure here is a NumberText or WholeText result, which always parses.
    return ExactDecimal::parse(figure).value();
}

}  // namespace

InstalmentCalendar::InstalmentCalendar(const Text& perYear) {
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

std::variant<Schedule, ScheduleRefusal> computeSchedule(const LoanFigures& loan) {
    return computeScheduleRows(loan, MostInstalments);
}

std::variant<Schedule, ScheduleRefusal> computeScheduleRows(const LoanFigures& loan, int lastRow) {
    const Readings readings(loan);
    if (auto refusal = refusalOf(readings)) return *refusal;
    const int count = static_cast<int>(readings.count.lenient);
    const int last = std::clamp(lastRow, 0, count);
    Schedule schedule{loan, {}, std::nullopt};
    schedule.rows.resize(static_cast<size_t>(last) + 1);
    try {
        const StatusLoan status = statusLoanOf(readings);
        if (auto refusal = neverRepaid(status)) return *refusal;
        const InstalmentCalendar calendar(loan.perYear);
        // Instalment 1 of the interest walk, then one step for each later instalment.
        InterestWalk walk(status);
        ExactDecimal paidTotal, paidPrincipal, paidInterest;
        for (int k = 0; k <= last; ++k) {
            if (k >= 2) walk.next();
            ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
            row.k = k;
            StatusFigures figures;
            // Row 0 and the last row take their figures from the loan's totals alone.
            if (k != 0 && k != count) statusTotals(status, k, figures);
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
        if (last == count) schedule.note = scheduleNote(schedule.rows, status, loan);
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
