#pragma once
// A plan's loan and the main panel: the loan as the main panel holds it (the mode and the figures
// that mode reads), and the loan of a plan file put on the main panel through the window's own user
// actions, as a person would type it, so the window only ever reaches states a person can reach.
#include <optional>

#include "form/emi.h"
#include "loan/plan_file.h"

namespace morvelin {

// The mode and the figures of the main panel, as a plan file keeps them.
PlanLoan planLoanOnScreen(const EMI& window);

// Picks the mode, types each figure and presses CALCULATE. First tried in a window of its own: when
// a field would not take a figure as it stands, a message box would show, or no schedule could be
// shown for the result, `window` is left as it was and the reason is returned.
std::optional<Text> putOnMainPanel(EMI& window, const PlanLoan& loan);

}  // namespace morvelin
