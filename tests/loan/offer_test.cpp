// Offers: their figures in exact cents, the times their rates count, the checks that hold on a loan
// without fees (its APR is its nominal rate but for the instalment's cent, its APRC the nominal rate
// compounded), the refusals that leave the list as it was, and the cheapest offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <variant>

#include "loan/offer_list.h"
#include "loan/offer_times.h"
#include "runtime/conversions.h"

namespace {

using namespace morvelin;

std::string utf8(const Text& t) { return toUtf8(t); }
std::string money(Cents c) { return utf8(moneyText(c)); }
std::string shown(const YearlyRate& r) { return r.shown ? utf8(*r.shown) : "none: " + utf8(r.message); }

OfferFigures figuresOf(const Offer& offer) {
    auto f = computeOffer(offer, u"Offer 1");
    if (const auto* why = std::get_if<Text>(&f)) ADD_FAILURE() << utf8(*why);
    return std::holds_alternative<OfferFigures>(f) ? std::get<OfferFigures>(f) : OfferFigures{};
}

Date day(const char* text) { return *parseDate(text); }

struct FiguresRow {
    const char* name;
    Offer offer;
    const char* instalment;
    const char* interest;
    const char* fees;
    const char* costOfCredit;
    const char* totalPaid;
    const char* amountFinanced;
    const char* apr;  // solved to 40 digits elsewhere on the same flows and times
    const char* aprc;
};

class Figures : public testing::TestWithParam<FiguresRow> {};

TEST_P(Figures, InCentsAndRates) {
    const FiguresRow& r = GetParam();
    const OfferFigures f = figuresOf(r.offer);
    EXPECT_EQ(money(f.instalment), r.instalment);
    EXPECT_EQ(money(f.totalOfInstalments), money(f.instalment * f.count));
    EXPECT_EQ(money(f.interest), r.interest);
    EXPECT_EQ(money(f.fees), r.fees);
    EXPECT_EQ(money(f.costOfCredit), r.costOfCredit);
    EXPECT_EQ(money(f.totalPaid), r.totalPaid);
    EXPECT_EQ(money(f.amountFinanced), r.amountFinanced);
    EXPECT_EQ(shown(f.apr), r.apr);
    EXPECT_EQ(shown(f.aprc), r.aprc);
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

INSTANTIATE_TEST_SUITE_P(Offers, Figures,
                         testing::Values(FiguresRow{"fees_and_a_long_first_month", Mortgage, "1580.17", "318861.2",
                                                    "6250", "325111.2", "575111.2", "247500", "6.63", "6.8"},
                                         FiguresRow{"fee_paid_at_signing", Car, "480", "3040", "300", "3340", "23340",
                                                    "19700", "7.90", "8.2"},
                                         FiguresRow{"fee_added_to_the_loan", FinancedCar, "480", "2740", "300", "3040",
                                                    "23040", "20000", "7.12", "7.4"},
                                         FiguresRow{"weekly_short_first_in_a_leap_year", Weekly, "102.15", "311.8",
                                                    "125", "436.8", "5436.8", "4900", "16.58", "18.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Figures, QuotedInstalmentTakesTheRateOfTheLoanAmount) {
    EXPECT_EQ(utf8(figuresOf(Car).rate), "7.1158");
    EXPECT_EQ(utf8(figuresOf(FinancedCar).rate), "6.3489");
}

// A schedule with dates one period apart from the payout is the schedule without dates.
TEST(Figures, ARegularFirstPeriodIsNoOddPeriod) {
    Offer dated = Mortgage, undated = Mortgage;
    dated.costs.dates = OfferDates{day("2026-02-01"), day("2026-03-01")};
    undated.costs.dates.reset();
    const OfferFigures a = figuresOf(dated), b = figuresOf(undated);
    EXPECT_EQ(shown(a.apr), shown(b.apr));
    EXPECT_EQ(a.apr.value, b.apr.value);
    EXPECT_NEAR(a.aprc.value, b.aprc.value, 1e-15);
}

struct DatedRow {
    const char* name;
    OfferLoan loan;
    const char* payout;
    const char* first;
    const char* apr;  // the same flows and times solved to 40 digits elsewhere
    const char* aprc;
};

class Dated : public testing::TestWithParam<DatedRow> {};

// Single advances of the kinds Appendix J works through, with their dates: the odd first period is
// counted from the dates by the offer itself.
TEST_P(Dated, OddFirstPeriodFromTheDates) {
    const DatedRow& r = GetParam();
    const OfferFigures f = figuresOf({u"dated", r.loan, {{}, u"0", u"0", OfferDates{day(r.payout), day(r.first)}}});
    EXPECT_EQ(shown(f.apr), r.apr);
    EXPECT_EQ(shown(f.aprc), r.aprc);
}

INSTANTIATE_TEST_SUITE_P(Examples, Dated,
                         testing::Values(DatedRow{"monthly_long_first",
                                                  {u"6000", u"36", u"12", Quote::Instalment, u"200"},
                                                  "1978-02-10",
                                                  "1978-04-01",
                                                  "11.82",
                                                  "12.5"},
                                         DatedRow{"quarterly_long_first",
                                                  {u"10000", u"40", u"4", Quote::Instalment, u"385"},
                                                  "1978-05-23",
                                                  "1978-10-01",
                                                  "8.97",
                                                  "9.3"},
                                         DatedRow{"weekly_long_first",
                                                  {u"500", u"30", u"52", Quote::Instalment, u"17.6"},
                                                  "1978-03-20",
                                                  "1978-04-21",
                                                  "14.96",
                                                  "16.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PercentRow {
    const char* name;
    const char* principal;
    const char* percent;
    const char* fee;
};

class PercentFee : public testing::TestWithParam<PercentRow> {};

TEST_P(PercentFee, RoundedToTheCentHalvesUp) {
    const PercentRow& r = GetParam();
    const OfferFigures f = figuresOf({u"fee",
                                      {fromUtf8(r.principal), u"12", u"12", Quote::Rate, u"10"},
                                      {UpfrontFee{fromUtf8(r.percent), true, FeeWay::Paid}, u"0", u"0", {}}});
    EXPECT_EQ(money(f.upfrontFee), r.fee);
    EXPECT_EQ(money(f.amountFinanced), money(*centsOf(fromUtf8(r.principal)) - f.upfrontFee));
}

INSTANTIATE_TEST_SUITE_P(Fees, PercentFee,
                         testing::Values(PercentRow{"exact", "250000", "1", "2500"},
                                         PercentRow{"half_a_cent_up", "100", "0.005", "0.01"},
                                         PercentRow{"below_half_down", "100", "0.0049", "0"},
                                         PercentRow{"four_decimals", "333.33", "1.5", "5"},
                                         PercentRow{"all_of_it", "999.99", "100", "999.99"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimesRow {
    const char* name;
    const char* payout;
    const char* first;
    int perYear;
    UnitPeriods apr;
    YearsFromPayout aprc;
};

class Times : public testing::TestWithParam<TimesRow> {};

TEST_P(Times, CountedBackFromTheFirstInstalment) {
    const TimesRow& r = GetParam();
    const std::optional<OfferTimes> t = datedTimes(day(r.payout), day(r.first), r.perYear);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->apr.whole, r.apr.whole);
    EXPECT_EQ(t->apr.oddDays, r.apr.oddDays);
    EXPECT_EQ(t->apr.daysPerUnit, r.apr.daysPerUnit);
    EXPECT_EQ(t->aprc.units, r.aprc.units);
    EXPECT_EQ(t->aprc.days, r.aprc.days);
    EXPECT_EQ(t->aprc.daysPerYear, r.aprc.daysPerYear);
    EXPECT_EQ(t->aprc.step, r.aprc.step);
    EXPECT_EQ(t->aprc.unitsPerYear, r.aprc.unitsPerYear);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, Times,
    testing::Values(
        TimesRow{"monthly_regular", "2026-01-15", "2026-02-15", 12, {1, 0, 30}, {1, 0, 365, 1, 12}},
        TimesRow{"monthly_long", "2026-01-15", "2026-03-01", 12, {1, 17, 30}, {1, 17, 365, 1, 12}},
        TimesRow{"monthly_short", "2026-01-20", "2026-02-01", 12, {0, 12, 30}, {0, 12, 365, 1, 12}},
        TimesRow{"end_of_january_to_february", "2026-01-31", "2026-02-28", 12, {0, 28, 30}, {0, 28, 365, 1, 12}},
        TimesRow{"back_to_a_shorter_month", "2026-02-28", "2026-03-31", 12, {1, 0, 30}, {1, 0, 365, 1, 12}},
        TimesRow{"leap_year_counted_back", "2024-02-10", "2024-04-01", 12, {1, 20, 30}, {1, 20, 366, 1, 12}},
        TimesRow{"quarterly_long", "1978-05-23", "1978-10-01", 4, {1, 39, 90}, {4, 9, 365, 3, 12}},
        TimesRow{"yearly_with_two_months", "2026-01-01", "2027-03-01", 1, {1, 60, 360}, {14, 0, 365, 12, 12}},
        TimesRow{"weekly_in_a_leap_year", "2028-03-01", "2028-03-12", 52, {1, 4, 7}, {1, 4, 366, 1, 52}},
        TimesRow{"fortnightly", "2026-01-01", "2026-01-20", 26, {1, 5, 14}, {2, 5, 365, 2, 52}},
        TimesRow{"daily", "2026-01-01", "2026-01-03", 365, {2, 0, 1}, {2, 0, 365, 1, 365}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Times, NoneWithoutAStepOrInTheWrongOrder) {
    EXPECT_FALSE(datedTimes(day("2026-01-01"), day("2026-02-01"), 24));
    EXPECT_FALSE(datedTimes(day("2026-02-01"), day("2026-02-01"), 12));
    EXPECT_FALSE(datedTimes(day("2026-02-02"), day("2026-02-01"), 12));
}

struct NominalRow {
    const char* name;
    const char* principal;
    int count;
    int perYear;
    double percent;
};

class Nominal : public testing::TestWithParam<NominalRow> {};

// The unit-period rate at which `count` payments of `instalment` repay `principal`, by halving
// over the plain sum, apart from the code under test.
long double unitRate(long double principal, long double instalment, int count) {
    long double lo = 0, hi = 1;
    for (int step = 0; step < 200; ++step) {
        const long double mid = (lo + hi) / 2;
        long double value = 0;
        for (int k = 1; k <= count; ++k) value += instalment / std::pow(1 + mid, static_cast<long double>(k));
        (value > principal ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

std::string halvesUp(long double x, int decimals) {
    const auto units = static_cast<long long>(std::floor(x * std::pow(10.0L, decimals) + 0.5L));
    std::string digits = std::to_string(units);
    digits.insert(0, static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(digits.size()))), '0');
    return digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
}

// Without fees and an odd period, the APR is the nominal rate and the APRC that rate compounded,
// but for the instalment's rounding to the cent: half a cent moves the unit-period rate by at most
// `shift`, and the rates shown are those of the rounded instalment's own rate.
TEST_P(Nominal, AprIsTheRateAndAprcItsCompounding) {
    const NominalRow& r = GetParam();
    const Text percent = NumberText(r.percent);
    const OfferFigures f = figuresOf(
        {u"plain", {fromUtf8(r.principal), WholeText(r.count), WholeText(r.perYear), Quote::Rate, percent}, {}});
    const long double principal = std::stold(r.principal), instalment = static_cast<long double>(f.instalment) / 100;
    const long double i = unitRate(principal, instalment, r.count);
    long double annuity = 0, slope = 0;
    for (int k = 1; k <= r.count; ++k) {
        annuity += 1 / std::pow(1 + i, static_cast<long double>(k));
        slope += k * instalment / std::pow(1 + i, static_cast<long double>(k + 1));
    }
    const long double shift = 0.005L * annuity / slope * 1.01L;
    const long double nominal = r.percent / 100 / r.perYear;
    EXPECT_LE(std::abs(i - nominal), shift);
    EXPECT_NEAR(f.apr.value, static_cast<double>(i * r.perYear), 1e-12);
    const long double compounded = std::pow(1 + nominal, static_cast<long double>(r.perYear)) - 1;
    EXPECT_LE(std::abs(f.aprc.value - compounded), r.perYear * std::pow(1 + i, r.perYear - 1.0L) * shift + 1e-12);
    EXPECT_EQ(shown(f.apr), halvesUp(i * r.perYear * 100, 2));
    EXPECT_EQ(shown(f.aprc), halvesUp((std::pow(1 + i, static_cast<long double>(r.perYear)) - 1) * 100, 1));
    // Where half a cent either way keeps the nominal rate's shown figure, the APR shows that figure.
    const std::string below = halvesUp((nominal - shift) * r.perYear * 100, 2);
    if (below == halvesUp((nominal + shift) * r.perYear * 100, 2)) {
        EXPECT_EQ(shown(f.apr), below);
        EXPECT_EQ(below, halvesUp(r.percent, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loans, Nominal,
    testing::Values(NominalRow{"monthly_year", "100000", 12, 12, 10}, NominalRow{"mortgage", "250000", 360, 12, 6.5},
                    NominalRow{"quarterly", "40000", 20, 4, 7.25}, NominalRow{"weekly", "5000", 104, 52, 12.5},
                    NominalRow{"yearly", "1000", 5, 1, 3}, NominalRow{"daily", "3650", 365, 365, 18.25},
                    NominalRow{"half_yearly_small", "999.99", 7, 2, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct DatesTypedRow {
    const char* name;
    const char* payout;
    const char* first;
    const char* result;  // the dates, or the refusal
};

class DatesTyped : public testing::TestWithParam<DatesTypedRow> {};

TEST_P(DatesTyped, ReadOrRefusedNamingTheField) {
    const DatesTypedRow& r = GetParam();
    const auto dates = offerDatesOf(r.payout, r.first, u"Offer 2");
    if (const auto* why = std::get_if<Text>(&dates))
        EXPECT_EQ(utf8(*why), r.result);
    else
        EXPECT_EQ(dateText(std::get<OfferDates>(dates).payout) + " " + dateText(std::get<OfferDates>(dates).first),
                  r.result);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, DatesTyped,
    testing::Values(DatesTypedRow{"both", "2026-01-15", "2026-03-01", "2026-01-15 2026-03-01"},
                    DatesTypedRow{"no_such_payout_day", "2026-02-30", "2026-03-01",
                                  "Offer 2: the payout day must be a day of the form YYYY-MM-DD."},
                    DatesTypedRow{"first_in_another_form", "2026-01-15", "1.3.2026",
                                  "Offer 2: the first installment's date must be a day of the form YYYY-MM-DD."},
                    DatesTypedRow{"none_typed", "", "",
                                  "Offer 2: the payout day must be a day of the form YYYY-MM-DD."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
