#pragma once
// Offers and the main panel: the loan on the main panel as offer 0 ("This loan"), and an offer's
// loan put on the main panel through the window's own user actions (`putOnMainPanel`).
#include <optional>

#include "form/emi.h"
#include "loan/offer.h"
#include "loan/plan_file.h"

namespace morvelin {

// In the mode "Equated Installment" the loan is quoted by its rate; in any other mode by the
// instalment the main panel holds, with its principal, count and instalments a year.
OfferLoan offerLoanOnScreen(const EMI& window);

// Picks "Equated Installment" for an offer quoted by its rate, "Rate of Interest" for one quoted by
// its instalment, types its four figures and presses CALCULATE; the window is left as it was and the
// reason returned when that cannot be done.
std::optional<Text> putOfferOnMainPanel(EMI& window, const OfferLoan& loan);

// The mode and the four figures that putOfferOnMainPanel types, for a front end that puts loans on
// the main panel through its own user actions (putOnMainPanel of calc/plan_loan.h).
PlanLoan offerPlanLoan(const OfferLoan& loan);

}  // namespace morvelin
