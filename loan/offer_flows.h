#pragma once
// An offer's payments as its APR counts them, and what the offer has cost by each instalment.
// - The discounted flows, the proof of the APR: the amount financed paid out, then each payment (the
//   instalment with its fee, the last fee beside the last one) with the unit-periods from the payout
//   to it, its discount at the APR, 1 / ((1 + f i)(1 + i)^t) with i the APR's unit-period rate
//   unrounded, t the whole unit-periods and f the odd part of the first period (loan/apr.h), and its
//   present value. The present values sum to the amount financed.
// - The cost of credit by instalment: the fees paid by then (the upfront fee at the payout) and the
//   interest of the instalments paid, to the cent: the instalments less the principal they have
//   repaid, the share of the loan amount an annuity at the offer's rate repays by then, so that the
//   last figure is the offer's total cost of credit. A walk of what is owed, rounded each period,
//   would drift over thousands of periods; this does not.
#include <optional>
#include <variant>
#include <vector>

#include "loan/offer.h"
#include "loan/plan_dates.h"

namespace morvelin {

struct DiscountedPayment {
    int k = 0;                 // the instalment; 0 for the payout
    std::optional<Date> date;  // when the offer has dates
    Cents amount = 0;          // the amount financed (k = 0), or the payment
    double periods = 0;        // unit-periods from the payout, t + f
    double discount = 1;       // the factor at the APR
    double present = 0;        // the amount times its discount, in cents
};

struct DiscountedFlows {
    std::vector<DiscountedPayment> payments;  // the payout first
    double periodRate = 0;                    // i, the APR over the instalments a year
    Cents amountFinanced = 0;
    Cents presentValue = 0;  // the payments' present values summed, to the cent
};

// The flows of `offer`, whose figures are `figures`; none, with the reason, when it has no APR.
std::variant<DiscountedFlows, Text> discountedFlows(const Offer& offer, const OfferFigures& figures);

// The cost of credit after each instalment k, from 0 (the upfront fee) to the count.
std::vector<Cents> costByInstalment(const OfferFigures& figures, const OfferCosts& costs);

}  // namespace morvelin
