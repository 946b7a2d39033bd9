#pragma once
// What a plan comes to beside the loan as it stands, as one sentence for a screen reader, which
// cannot see the summary change after an edit: "87 installments saved, 145711.12 interest saved",
// or for a plan that runs longer "2 more installments, 1234.50 extra interest". Its sums have two
// decimals in the plain form; a front end writes them as it writes its other figures.
#include "loan/plan.h"
#include "runtime/text.h"

namespace morvelin {

Text planResultsSentence(const PlanSummary& yours);

}  // namespace morvelin
