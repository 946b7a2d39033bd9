#pragma once
// Changes entered one at a time, as the schedule window and the driver take them: a change is taken
// when it is one a user can enter (changeRefusal), the plan with it can be computed, and the change
// goes into the plan's figures. Otherwise the plan stays as it was, and the reason is said.
#include <cstddef>
#include <optional>
#include <variant>

#include "loan/plan.h"

namespace morvelin {

struct EditedPlan {
    Plan plan;
    PlanComparison comparison;  // of the plan with the change
};

// `plan` on `loan` with `change` added after its last change, or put in the place of change
// `replacing`; or why the change is not taken.
std::variant<EditedPlan, Text> withChange(const LoanFigures& loan, const Plan& plan, PlanChange change,
                                          std::optional<std::size_t> replacing = std::nullopt);

}  // namespace morvelin
