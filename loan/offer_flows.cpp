#include "loan/offer_flows.h"

#include <cmath>

#include "loan/offer_times.h"
#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"

namespace morvelin {
namespace {

// The fee with every instalment and the one with the last, in cents; the offer's figures were
// computed from them, so they read.
Cents feeCents(const Text& fee) { return centsOf(fee).value_or(0); }

}  // namespace

std::variant<DiscountedFlows, Text> discountedFlows(const Offer& offer, const OfferFigures& f) {
    if (!f.apr.shown) return f.apr.message;
    const OfferTimes times = offer.costs.dates
                                 ? *datedTimes(offer.costs.dates->payout, offer.costs.dates->first, f.perYear)
                                 : regularTimes(f.perYear);
    const double i = f.apr.value / f.perYear;
    const double odd = static_cast<double>(times.apr.oddDays) / times.apr.daysPerUnit;
    const Cents each = feeCents(offer.costs.eachFee), last = feeCents(offer.costs.finalFee);
    const Text perYear = WholeText(f.perYear);

    DiscountedFlows flows;
    flows.periodRate = i;
    flows.amountFinanced = f.amountFinanced;
    flows.payments.reserve(static_cast<std::size_t>(f.count) + 1);
    DiscountedPayment payout;
    payout.amount = f.amountFinanced;
    payout.present = static_cast<double>(f.amountFinanced);
    if (offer.costs.dates) payout.date = offer.costs.dates->payout;
    flows.payments.push_back(payout);

    long double sum = 0;
    const double oddFactor = 1 + odd * i;
    for (int k = 1; k <= f.count; ++k) {
        DiscountedPayment p;
        p.k = k;
        if (offer.costs.dates) p.date = instalmentDate(offer.costs.dates->first, perYear, k);
        p.amount = f.instalment + each + (k == f.count ? last : 0);
        const int whole = times.apr.whole + k - 1;
        p.periods = whole + odd;
        p.discount = 1 / (oddFactor * std::pow(1 + i, whole));
        p.present = static_cast<double>(p.amount) * p.discount;
        sum += p.present;
        flows.payments.push_back(p);
    }
    flows.presentValue = static_cast<Cents>(std::llround(static_cast<double>(sum)));
    return flows;
}

std::vector<Cents> costByInstalment(const OfferFigures& f, const OfferCosts& costs) {
    std::vector<Cents> cost;
    cost.reserve(static_cast<std::size_t>(f.count) + 1);
    const Cents each = feeCents(costs.eachFee);
    // ln(1 + r), r the rate of one period; the share of the loan amount repaid by instalment k is
    // e^((k - n)L) (1 - e^(-kL)) / (1 - e^(-nL)), which holds for any n without overflow.
    const double L =
        std::log1p(ExactDecimal::parse(f.rate).value_or(ExactDecimal()).nearestDouble().value_or(0) / 100 / f.perYear);
    const double n = f.count, amount = static_cast<double>(f.loanAmount);
    auto repaid = [&](int k) {
        return L <= 0 ? amount * k / n : amount * std::exp((k - n) * L) * std::expm1(-k * L) / std::expm1(-n * L);
    };
    cost.push_back(f.upfrontFee);
    for (int k = 1; k < f.count; ++k) {
        const double interest = static_cast<double>(f.instalment) * k - repaid(k);
        cost.push_back(f.upfrontFee + each * k + static_cast<Cents>(std::llround(interest)));
    }
    cost.push_back(f.costOfCredit);  // the last fee with the last instalment
    return cost;
}

}  // namespace morvelin
