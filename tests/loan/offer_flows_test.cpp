// An offer's discounted flows, the proof of its APR: a payout and one payment for each instalment,
// each discounted at the unrounded APR, their present values summing to the amount financed to the
// cent; and the cost of credit by instalment, from the upfront fee to the total cost of credit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "loan/offer_flows.h"
#include "runtime/conversions.h"

namespace {

using namespace morvelin;

Date day(const char* text) { return *parseDate(text); }

OfferFigures figuresOf(const Offer& offer) {
    auto f = computeOffer(offer, u"Offer 1");
    if (const auto* why = std::get_if<Text>(&f)) ADD_FAILURE() << toUtf8(*why);
    return std::holds_alternative<OfferFigures>(f) ? std::get<OfferFigures>(f) : OfferFigures{};
}

struct FlowsRow {
    const char* name;
    Offer offer;
    double firstPeriods;  // unit-periods from the payout to the first instalment
};

class Flows : public testing::TestWithParam<FlowsRow> {};

TEST_P(Flows, SumToTheAmountFinanced) {
    const FlowsRow& r = GetParam();
    const OfferFigures f = figuresOf(r.offer);
    const auto result = discountedFlows(r.offer, f);
    ASSERT_TRUE(std::holds_alternative<DiscountedFlows>(result));
    const DiscountedFlows& flows = std::get<DiscountedFlows>(result);
    ASSERT_EQ(flows.payments.size(), static_cast<std::size_t>(f.count) + 1);
    EXPECT_EQ(flows.payments[0].k, 0);
    EXPECT_EQ(flows.payments[0].amount, f.amountFinanced);
    EXPECT_EQ(flows.amountFinanced, f.amountFinanced);
    EXPECT_EQ(flows.presentValue, f.amountFinanced);
    EXPECT_DOUBLE_EQ(flows.periodRate * f.perYear, f.apr.value);
    EXPECT_NEAR(flows.payments[1].periods, r.firstPeriods, 1e-12);
    // Every payment is the instalment and its fee, the last with the last fee beside it; each one
    // a unit-period after the one before.
    const Cents each = *centsOf(r.offer.costs.eachFee), last = *centsOf(r.offer.costs.finalFee);
    for (int k = 1; k <= f.count; ++k) {
        const DiscountedPayment& p = flows.payments[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.k, k);
        EXPECT_EQ(p.amount, f.instalment + each + (k == f.count ? last : 0));
        EXPECT_NEAR(p.periods, r.firstPeriods + k - 1, 1e-9);
        EXPECT_DOUBLE_EQ(p.present, static_cast<double>(p.amount) * p.discount);
    }
    EXPECT_EQ(flows.payments[0].date.has_value(), r.offer.costs.dates.has_value());
    if (r.offer.costs.dates) {
        EXPECT_EQ(*flows.payments[0].date, r.offer.costs.dates->payout);
        EXPECT_EQ(*flows.payments[1].date, r.offer.costs.dates->first);
    }
}

const Offer Mortgage{
    u"mortgage",
    {u"250000", u"360", u"12", Quote::Rate, u"6.5"},
    {UpfrontFee{u"1", true, FeeWay::Paid}, u"10", u"150", OfferDates{day("2026-01-15"), day("2026-03-01")}}};
const Offer Car{u"car", {u"20000", u"48", u"12", Quote::Instalment, u"480"}, {UpfrontFee{u"300"}, u"0", u"0", {}}};
const Offer FinancedCar{u"car",
                        {u"20000", u"48", u"12", Quote::Instalment, u"480"},
                        {UpfrontFee{u"300", false, FeeWay::Financed}, u"0", u"0", {}}};
const Offer Weekly{
    u"weekly",
    {u"5000", u"52", u"52", Quote::Rate, u"12"},
    {UpfrontFee{u"2", true, FeeWay::Paid}, u"0", u"25", OfferDates{day("2028-03-01"), day("2028-03-12")}}};
const Offer Plain{u"plain", {u"100000", u"12", u"12", Quote::Rate, u"10"}, {}};
const Offer Long{u"long", {u"1000000", u"9999", u"12", Quote::Rate, u"3"}, {{}, u"1.5", u"0", {}}};

INSTANTIATE_TEST_SUITE_P(Offers, Flows,
                         testing::Values(FlowsRow{"a_month_and_17_days_first", Mortgage, 1 + 17.0 / 30},
                                         FlowsRow{"fee_paid_at_signing", Car, 1},
                                         FlowsRow{"fee_added_to_the_loan", FinancedCar, 1},
                                         FlowsRow{"weekly_eleven_days_first", Weekly, 1 + 4.0 / 7},
                                         FlowsRow{"no_fees", Plain, 1}, FlowsRow{"the_most_instalments", Long, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flows, NoneWithoutAnApr) {
    Offer free{u"free", {u"1000", u"10", u"12", Quote::Rate, u"0"}, {UpfrontFee{u"1000"}, u"0", u"0", {}}};
    const auto result = discountedFlows(free, figuresOf(free));
    ASSERT_TRUE(std::holds_alternative<Text>(result));
    EXPECT_EQ(toUtf8(std::get<Text>(result)), "No APR: the borrower receives nothing");
}

struct CostRow {
    const char* name;
    Offer offer;
    std::vector<const char*> first;  // the cost after instalments 0, 1, 2 ...
};

class Cost : public testing::TestWithParam<CostRow> {};

TEST_P(Cost, FromTheUpfrontFeeToTheCostOfCredit) {
    const CostRow& r = GetParam();
    const OfferFigures f = figuresOf(r.offer);
    const std::vector<Cents> cost = costByInstalment(f, r.offer.costs);
    ASSERT_EQ(cost.size(), static_cast<std::size_t>(f.count) + 1);
    EXPECT_EQ(cost.front(), f.upfrontFee);
    EXPECT_EQ(cost.back(), f.costOfCredit);
    for (std::size_t k = 0; k < r.first.size(); ++k) EXPECT_EQ(toUtf8(moneyText(cost[k])), r.first[k]) << k;
    for (std::size_t k = 1; k < cost.size(); ++k) EXPECT_GE(cost[k], cost[k - 1]) << k;
}

// 100000 at 10 % a year: 833.33 of interest in the first month and 767.01 in the second, summed
// unrounded (1600.348); 1 % paid at signing and 5 with every installment counted as they fall. Over
// 9999 months the cost still rises to the total cost of credit, where a walk of what is owed in
// rounded cents would drift.
INSTANTIATE_TEST_SUITE_P(Offers, Cost,
                         testing::Values(CostRow{"no_fees", Plain, {"0", "833.33", "1600.35"}},
                                         CostRow{"fees",
                                                 {u"fees", Plain.loan, {UpfrontFee{u"1", true}, u"5", u"100", {}}},
                                                 {"1000", "1838.33", "2610.35"}},
                                         CostRow{"quoted_by_the_instalment", Car, {"300"}},
                                         CostRow{"the_most_instalments", Long, {"0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
