// The APR and the APRC of exact cash flows: examples of the kinds Regulation Z's Appendix J works
// through, a spreadsheet's RATE over the same flows, rounding at and beside a boundary, and the
// flows that have no rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loan/apr.h"
#include "runtime/text.h"

namespace {

using namespace morvelin;

std::string shown(const YearlyRate& r) { return r.shown ? toUtf8(*r.shown) : "none: " + toUtf8(r.message); }

struct AprRow {
    const char* name;
    LoanFlows flows;
    UnitPeriods times;
    int perYear;
    const char* apr;
    double percent;  // the unrounded APR, from the same equation solved to 30 digits elsewhere
};

class Apr : public testing::TestWithParam<AprRow> {};

TEST_P(Apr, ShownAndUnrounded) {
    const AprRow& r = GetParam();
    const YearlyRate apr = annualPercentageRate(r.flows, r.times, r.perYear);
    EXPECT_EQ(shown(apr), r.apr);
    EXPECT_NEAR(apr.value * 100, r.percent, 1e-9 * r.percent);
}

// Single advances with regular, long and short first periods, monthly, semimonthly, quarterly and
// weekly: amount financed and payments in cents, the odd days over the unit's days.
INSTANTIATE_TEST_SUITE_P(
    OddFirstPeriods, Apr,
    testing::Values(AprRow{"monthly_regular", {500000, 23000, 0, 24}, {1, 0, 30}, 12, "9.69", 9.6857080622808},
                    AprRow{"monthly_long_first", {600000, 20000, 0, 36}, {1, 21, 30}, 12, "11.77", 11.772961260098},
                    AprRow{"semimonthly_short_first", {500000, 21917, 0, 24}, {0, 6, 15}, 24, "10.34", 10.337902911127},
                    AprRow{"quarterly_long_first", {1000000, 38500, 0, 40}, {1, 39, 90}, 4, "8.97", 8.9707696478010},
                    AprRow{"weekly_long_first", {50000, 1760, 0, 30}, {4, 4, 7}, 52, "14.96", 14.962222692846}),
    [](const auto& info) { return std::string(info.param.name); });

// LibreOffice Calc's RATE(count; -payment; amount financed; -last extra) times the periods a year,
// in percent, and its effective yearly rate (1 + RATE)^perYear - 1.
struct SpreadsheetRow {
    const char* name;
    LoanFlows flows;
    int perYear;
    double rate;       // RATE * perYear * 100
    double effective;  // ((1 + RATE)^perYear - 1) * 100
    const char* apr;
    const char* aprc;
};

class Spreadsheet : public testing::TestWithParam<SpreadsheetRow> {};

TEST_P(Spreadsheet, RateOverTheSameFlows) {
    const SpreadsheetRow& r = GetParam();
    const YearlyRate apr = annualPercentageRate(r.flows, {}, r.perYear);
    const YearlyRate aprc = annualPercentageRateOfCharge(r.flows, {1, 0, 365, 1, r.perYear});
    EXPECT_NEAR(apr.value * 100, r.rate, 1e-10 * r.rate);
    EXPECT_NEAR(aprc.value * 100, r.effective, 1e-10 * r.effective);
    EXPECT_EQ(shown(apr), r.apr);
    EXPECT_EQ(shown(aprc), r.aprc);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, Spreadsheet,
    testing::Values(
        SpreadsheetRow{"mortgage_with_fees",
                       {24750000, 158017, 15000, 360},
                       12,
                       6.59769049452117,
                       6.80090283548653,
                       "6.60",
                       "6.8"},
        SpreadsheetRow{"three_years", {1000000, 32000, 0, 36}, 12, 9.42949078533731, 9.84788475351055, "9.43", "9.8"},
        SpreadsheetRow{
            "weekly_final_fee", {497500, 10000, 5000, 52}, 52, 10.5641455578029, 11.1304212574577, "10.56", "11.1"},
        SpreadsheetRow{"quarterly", {10000000, 735000, 0, 20}, 4, 15.9497983772188, 16.9293962229126, "15.95", "16.9"},
        SpreadsheetRow{"low_rate", {300000, 2600, 1000, 120}, 12, 0.844978324341365, 0.848258464176421, "0.84", "0.8"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundaryRow {
    const char* name;
    LoanFlows flows;
    const char* apr;   // one payment a year later: the APR is payment / amount financed - 1
    const char* aprc;  // and so is the APRC
};

class Boundary : public testing::TestWithParam<BoundaryRow> {};

// One payment a year after the payout: the rate is exactly payment / advance - 1, so a rate on a
// boundary between two shown figures is rounded up, one a cent below it down.
TEST_P(Boundary, HalvesUp) {
    const BoundaryRow& r = GetParam();
    EXPECT_EQ(shown(annualPercentageRate(r.flows, {}, 1)), r.apr);
    EXPECT_EQ(shown(annualPercentageRateOfCharge(r.flows, {1, 0, 365, 1, 1})), r.aprc);
}

INSTANTIATE_TEST_SUITE_P(Ties, Boundary,
                         testing::Values(BoundaryRow{"on_the_apr_boundary", {80000, 84100, 0, 1}, "5.13", "5.1"},
                                         BoundaryRow{"a_cent_below_it", {80000, 84099, 0, 1}, "5.12", "5.1"},
                                         BoundaryRow{"on_the_aprc_boundary", {80000, 81000, 0, 1}, "1.25", "1.3"},
                                         BoundaryRow{"a_cent_below_that", {80000, 80999, 0, 1}, "1.25", "1.2"},
                                         BoundaryRow{"split_into_two", {80000, 0, 81000, 1}, "1.25", "1.3"},
                                         BoundaryRow{
                                             "large_on_the_boundary", {1600000000, 1682000000, 0, 1}, "5.13", "5.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Monthly payments for a year on a boundary of the effective rate: 1 + X = (1 + i)^12 exactly
// when the flows are those of i, found here by halving; the shown APRC is the one of that root.
TEST(Boundary, EffectiveRateOfMonthlyPayments) {
    const LoanFlows flows{1000000, 87916, 0, 12};
    const YearlyRate aprc = annualPercentageRateOfCharge(flows, {1, 0, 365, 1, 12});
    const YearlyRate apr = annualPercentageRate(flows, {}, 12);
    ASSERT_TRUE(aprc.shown && apr.shown);
    EXPECT_NEAR(aprc.value, std::pow(1 + apr.value / 12, 12) - 1, 1e-13);
}

struct NoneRow {
    const char* name;
    LoanFlows flows;
    const char* apr;
    const char* aprc;
};

class NoRate : public testing::TestWithParam<NoneRow> {};

TEST_P(NoRate, SaidAsSuch) {
    const NoneRow& r = GetParam();
    EXPECT_EQ(shown(annualPercentageRate(r.flows, {}, 12)), r.apr);
    EXPECT_EQ(shown(annualPercentageRateOfCharge(r.flows, {1, 0, 365, 1, 12})), r.aprc);
}

INSTANTIATE_TEST_SUITE_P(Flows, NoRate,
                         testing::Values(NoneRow{"never_repaid",
                                                 {100000, 8333, 0, 12},
                                                 "none: No APR: the payments do not repay the amount financed",
                                                 "none: No APRC: the payments do not repay the amount financed"},
                                         NoneRow{"nothing_received",
                                                 {0, 8333, 0, 12},
                                                 "none: No APR: the borrower receives nothing",
                                                 "none: No APRC: the borrower receives nothing"},
                                         NoneRow{"repaid_exactly", {99996, 8333, 0, 12}, "0.00", "0.0"},
                                         NoneRow{"a_cent_of_interest", {99995, 8333, 0, 12}, "0.00", "0.0"},
                                         NoneRow{"too_high_to_show",
                                                 {1, 100000000000000, 0, 1},
                                                 "none: No APR: the rate is too high to be shown",
                                                 "none: No APRC: the rate is too high to be worked out"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
