#pragma once
// The results a calculation has left in view, as one sentence for a screen reader, which cannot
// see which fields a calculation wrote.
#include "form/emi.h"

namespace morvelin {

// On the main panel: the computed figure of the mode, the total payable and the interest component
// ("Equated installment 8791.59, total amount payable 105499.08, interest 5499.08"). On the status
// panel: its instalment number and the six status figures. Empty while the panel shows no results
// (the totals, or all six status figures, are 0).
Text resultsSentence(const EMI& window);

}  // namespace morvelin
