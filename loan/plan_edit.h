#pragma once
// Changes entered one at a time, as the schedule window and the driver take them: a change is taken
// when it is one a user can enter (changeRefusal), the plan with it can be computed, and the change
// goes into the plan's figures. Otherwise the plan stays as it was, and the reason is said.
#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

#include "loan/plan.h"

namespace morvelin {

struct EditedPlan {
    Plan plan;
    PlanComparison comparison;  // of the plan with the change, as `compare` gave it
};

// How the plan with the change is computed: comparePlan, or a comparison in two steps
// (PlanComparer::plan) whose options the caller adds later.
using Comparing = std::function<std::variant<PlanComparison, Text>(const Plan&)>;

// `plan` on `loan` with `change` added after its last change, or put in the place of change
// `replacing`; or why the change is not taken. `compare`: comparePlan on `loan` unless given.
std::variant<EditedPlan, Text> withChange(const LoanFigures& loan, const Plan& plan, PlanChange change,
                                          std::optional<std::size_t> replacing = std::nullopt,
                                          const Comparing& compare = {});

}  // namespace morvelin
