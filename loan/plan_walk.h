#pragma once
// The walk of a plan over its loan, row by row: the loan's schedule up to the first instalment at
// which a change is applied, then a lender's account (loan/plan.h tells the rules).
#include <variant>

#include "loan/plan.h"
#include "loan/plan_base.h"
#include "runtime/text.h"

namespace morvelin {

// The plan on the loan that `base` was made for, or why it cannot be computed.
std::variant<PlanResult, Text> walkPlan(const LoanFigures& loan, const Plan& plan, const PlanBase& base);

}  // namespace morvelin
