#pragma once
// The loan that the main panel shows: the figures a schedule or a plan is computed from.
#include "form/emi.h"
#include "loan/schedule.h"

namespace morvelin {

// The texts of Text2, Text3, Text4, Text5, Text6, Text13 and Text14, as the Calculate command left them.
LoanFigures loanOnScreen(const EMI& window);

}  // namespace morvelin
