#include "loan/plan_base.h"

#include "runtime/conversions.h"

namespace morvelin {
namespace {

// `schedule` when it is the whole schedule of `loan`.
const Schedule* wholeScheduleOf(const LoanFigures& loan, const Schedule* schedule) {
    if (schedule == nullptr || schedule->loan != loan || schedule->rows.size() < 2) return nullptr;
    return schedule->rows.back().k == static_cast<int>(LenientNumber(loan.count)) ? schedule : nullptr;
}

// None where a figure has more than two decimals.
std::optional<CentsRow> centsRow(const ScheduleRow& r) {
    const auto payment = centsOf(r.payment), interest = centsOf(r.interest), principal = centsOf(r.principal);
    if (!payment || !interest || !principal) return std::nullopt;
    return CentsRow{*payment, *interest, *principal};
}

// The schedule's rows are a plan's up to its first change, so they must be sums of whole cents that
// never run negative, nor repay more than is owed, and repay the principal in the end: the plan of a
// loan whose schedule goes astray would not add up, so there is none.
std::optional<Text> checkRows(const LoanFigures& loan, PlanBase& base) {
    const std::vector<ScheduleRow>& rows = base.schedule->rows;
    const int count = static_cast<int>(rows.size()) - 1;
    base.rows.reserve(rows.size() - 1);
    Cents owed = base.principal;
    for (int k = 1; k <= count; ++k) {
        const std::optional<CentsRow> r = centsRow(rows[static_cast<std::size_t>(k)]);
        std::optional<Text> what;
        if (!r)
            what = u"has a figure with more than 2 decimals";
        else if (r->payment < 0 || r->interest < 0 || r->principal < 0)
            what = u"has a figure below 0";
        else if (r->principal > owed)
            what = u"repays more than is owed";
        else if (k == count && r->principal < owed)
            what = u"leaves " + moneyText(owed - r->principal) + u" of the principal unpaid";
        if (what) {
            const Text why = u"the equated installment is rounded to the cent (" + TrimSpaces(loan.instalment) + u")";
            if (k < count)
                return u"No plan can be worked out on this loan: from installment " + WholeText(k) +
                       u" on the figures of its schedule mean nothing, as " + why +
                       u". Choose fewer installments, a lower rate or a larger principal, and calculate again.";
            return u"No plan can be worked out on this loan: " + why + u", and the last installment of its schedule " +
                   *what + u". Change a figure on the main panel and calculate again.";
        }
        owed -= r->principal;
        base.rows.push_back(*r);
    }
    return std::nullopt;
}

}  // namespace

std::variant<PlanBase, Text> planBase(const LoanFigures& loan, const Schedule* schedule) {
    PlanBase base;
    base.schedule = wholeScheduleOf(loan, schedule);
    if (base.schedule == nullptr) {
        std::variant<Schedule, ScheduleRefusal> whole = computeSchedule(loan);
        if (const auto* refusal = std::get_if<ScheduleRefusal>(&whole)) return refusal->message;
        base.computed = std::make_shared<const Schedule>(std::get<Schedule>(std::move(whole)));
        base.schedule = base.computed.get();
    }
    const std::optional<Cents> principal = centsOf(TrimSpaces(loan.principal));
    const std::optional<Cents> instalment = centsOf(TrimSpaces(loan.instalment));
    if (!principal || !instalment)
        return u"A plan is worked out in cents: the principal (" + TrimSpaces(loan.principal) +
               u") and the installment must be sums of money with at most 2 decimals.";
    base.principal = *principal;
    base.instalment = *instalment;
    base.rate = PeriodRate::of(TrimSpaces(loan.rate), TrimSpaces(loan.perYear));
    if (!base.rate)
        return Text(u"A plan needs a rate and a number of installments in one year that can be worked out exactly.");
    if (auto message = checkRows(loan, base)) return *message;
    return base;
}

}  // namespace morvelin
