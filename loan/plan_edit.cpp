/*
 * Tries one change on a copy of a plan and hands the copy back, with its comparison, only when the
 * change went into the figures.
 */
#include "loan/plan_edit.h"

#include <utility>

namespace morvelin {

std::variant<EditedPlan, Text> withChange(const LoanFigures& loan, const Plan& plan, PlanChange change,
                                          std::optional<std::size_t> replacing, const Comparing& compare) {
    if (const std::optional<Text> refusal = changeRefusal(change)) return *refusal;
    EditedPlan edited{plan, {}};
    std::size_t at = edited.plan.changes.size();
    // An index past the last change is not refused; the change is then appended, as without an
    // index.
    if (replacing && *replacing < at) {
        at = *replacing;
        edited.plan.changes[at] = std::move(change);
    } else {
        edited.plan.changes.push_back(std::move(change));
    }
    std::variant<PlanComparison, Text> compared = compare ? compare(edited.plan) : comparePlan(loan, edited.plan);
    if (const auto* message = std::get_if<Text>(&compared)) return *message;
    edited.comparison = std::get<PlanComparison>(std::move(compared));
    // States stand in the order of the changes, so `at` finds this one's.
    if (const ChangeState& state = edited.comparison.plan.changes[at]; !state.applied) return state.reason;
    return edited;
}

}  // namespace morvelin
