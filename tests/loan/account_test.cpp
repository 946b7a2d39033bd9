// A lender's interest: what is owed times the period's rate, rounded to the cent, halves up, as a
// spreadsheet's ROUND(owed * percent / 100 / per year; 2) gives it. The expected figures are worked
// out by hand.
#include <gtest/gtest.h>

#include "loan/account.h"

namespace {

using namespace morvelin;

struct Interest {
    const char* owed;
    const char* percent;
    const char* perYear;
    const char* interest;
};

class PeriodInterest : public testing::TestWithParam<Interest> {};

TEST_P(PeriodInterest, IsRoundedToTheCentHalvesUp) {
    const Interest& c = GetParam();
    const auto rate = PeriodRate::of(fromUtf8(c.percent), fromUtf8(c.perYear));
    ASSERT_TRUE(rate);
    EXPECT_EQ(toUtf8(moneyText(rate->interestOn(*centsOf(fromUtf8(c.owed))))), c.interest);
}

INSTANTIATE_TEST_SUITE_P(Table, PeriodInterest,
                         testing::Values(Interest{"250000", "9", "12", "1875"},            // 1875 exactly
                                         Interest{"195318.29", "9", "12", "1464.89"},      // 1464.887175
                                         Interest{"0.5", "12", "12", "0.01"},              // 0.005: the half goes up
                                         Interest{"0.49", "12", "12", "0"},                // 0.0049
                                         Interest{"100000", "6.5", "12", "541.67"},        // 541.666...
                                         Interest{"1000", "0.0001", "365", "0"},           // 0.00000274
                                         Interest{"12345.67", "47.0746", "26", "223.53"},  // 223.52595...
                                         Interest{"20000", "6", "52", "23.08"},            // 23.0769...
                                         Interest{"1", "99.9999", "0.5", "2"},  // 1.999998: two years a period
                                         Interest{"0", "9", "12", "0"}));

TEST(Money, CentsAndBack) {
    EXPECT_EQ(centsOf(u"2249.31"), Cents(224931));
    EXPECT_EQ(centsOf(u" 12 "), Cents(1200));
    EXPECT_EQ(centsOf(u"1E+3"), Cents(100000));
    EXPECT_FALSE(centsOf(u"0.001"));
    EXPECT_FALSE(centsOf(u"abc"));
    EXPECT_EQ(moneyText(5), u"0.05");
    EXPECT_EQ(moneyText(-1200), u"-12");
    EXPECT_EQ(moneyText(123450), u"1234.5");
}

TEST(PeriodRate, NeedsARateAndInstalmentsAYear) {
    EXPECT_FALSE(PeriodRate::of(u"-1", u"12"));
    EXPECT_FALSE(PeriodRate::of(u"9", u"0"));
    EXPECT_FALSE(PeriodRate::of(u"9", u"x"));
    EXPECT_TRUE(PeriodRate::of(u"0", u"12"));
}

}  // namespace
