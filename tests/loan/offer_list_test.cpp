// The list of offers: every refused change names its field and leaves the list as it was; the
// cheapest by APR and by the total cost of credit, which a longer term at a lower rate tells apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "loan/offer_list.h"

namespace {

using namespace morvelin;

const OfferLoan Monthly{u"100000", u"12", u"12", Quote::Rate, u"10"};
const OfferLoan FiveAYear{u"100000", u"12", u"5", Quote::Rate, u"10"};

OfferList twoOffers() {
    OfferList list;
    EXPECT_FALSE(list.add(u"A", Monthly));
    EXPECT_FALSE(list.add(u"B", FiveAYear));
    return list;
}

struct RefusalRow {
    const char* name;
    std::function<std::optional<Text>(OfferList&)> change;
    const char* message;
};

class Refusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(Refusal, NamesTheFieldAndChangesNothing) {
    const RefusalRow& r = GetParam();
    OfferList list = twoOffers();
    const std::vector<Offer> before = list.offers(Monthly);
    const std::optional<Text> why = r.change(list);
    ASSERT_TRUE(why);
    EXPECT_EQ(toUtf8(*why), r.message);
    EXPECT_EQ(list.offers(Monthly), before);
}

OfferLoan with(OfferLoan loan, Text OfferLoan::*field, const char16_t* text) {
    loan.*field = text;
    return loan;
}

RefusalRow adding(const char* name, Text OfferLoan::*field, const char16_t* text, const char* message) {
    return {name, [=](OfferList& l) { return l.add(u"C", with(Monthly, field, text)); }, message};
}

OfferDates dates(const char* payout, const char* first) { return {*parseDate(payout), *parseDate(first)}; }

INSTANTIATE_TEST_SUITE_P(
    Changes, Refusal,
    testing::Values(
        adding("negative_principal", &OfferLoan::principal, u"-5",
               "Offer 3: the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000."),
        adding("principal_no_number", &OfferLoan::principal, u"abc",
               "Offer 3: the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000."),
        adding("principal_three_decimals", &OfferLoan::principal, u"1.005",
               "Offer 3: the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000."),
        adding("no_instalments", &OfferLoan::count, u"0",
               "Offer 3: the number of installments must be a whole number from 1 to 9999."),
        adding("too_many_instalments", &OfferLoan::count, u"10000",
               "Offer 3: the number of installments must be a whole number from 1 to 9999."),
        adding("fractional_per_year", &OfferLoan::perYear, u"12.5",
               "Offer 3: the number of installments in one year must be a whole number from 1 to 366."),
        adding("rate_of_100", &OfferLoan::quoted, u"100",
               "Offer 3: the yearly rate must be a percent from 0 to below 100 with at most 4 decimals."),
        adding("negative_rate", &OfferLoan::quoted, u"-1",
               "Offer 3: the yearly rate must be a percent from 0 to below 100 with at most 4 decimals."),
        RefusalRow{"instalment_never_repays",
                   [](OfferList& l) {
                       return l.add(u"C", {u"100000", u"12", u"12", Quote::Instalment, u"8000"});
                   },
                   "Offer 3: the installment never repays the loan: 12 installments of 8000 pay less than 100000."},
        RefusalRow{"instalment_rate_too_high",
                   [](OfferList& l) {
                       return l.add(u"C", {u"100000", u"12", u"12", Quote::Instalment, u"100000"});
                   },
                   "Offer 3: the yearly rate cannot be calculated: The figures entered are incorrect. The interest "
                   "percentage is either greater than or equal to 100 or is negative."},
        RefusalRow{"empty_label", [](OfferList& l) { return l.add(u"", Monthly); },
                   "Offer 3: the label must not be empty."},
        RefusalRow{"upfront_above_principal", [](OfferList& l) { return l.setUpfrontFee(1, {u"100000.01"}, Monthly); },
                   "Offer 1: the upfront fee is larger than the principal."},
        RefusalRow{"upfront_percent_above_100",
                   [](OfferList& l) {
                       return l.setUpfrontFee(2, {u"100.5", true}, Monthly);
                   },
                   "Offer 2: the upfront fee is larger than the principal."},
        RefusalRow{"upfront_negative", [](OfferList& l) { return l.setUpfrontFee(1, {u"-1"}, Monthly); },
                   "Offer 1: the upfront fee must be an amount of 0 or more with at most 2 decimals, or a percent of "
                   "the principal with at most 4 decimals."},
        RefusalRow{"each_fee_no_number", [](OfferList& l) { return l.setEachFee(1, u"ten", Monthly); },
                   "Offer 1: the fee with every installment must be an amount of 0 or more with at most 2 decimals."},
        RefusalRow{"each_fee_above_principal", [](OfferList& l) { return l.setEachFee(1, u"200000", Monthly); },
                   "Offer 1: the fee with every installment is larger than the principal."},
        RefusalRow{"final_fee_negative", [](OfferList& l) { return l.setFinalFee(2, u"-0.01", Monthly); },
                   "Offer 2: the fee with the last installment must be an amount of 0 or more with at most 2 "
                   "decimals."},
        RefusalRow{"this_loans_fee_above_principal", [](OfferList& l) { return l.setFinalFee(0, u"100001", Monthly); },
                   "This loan: the fee with the last installment is larger than the principal."},
        RefusalRow{"first_before_payout",
                   [](OfferList& l) { return l.setDates(1, dates("2026-03-01", "2026-02-01"), Monthly); },
                   "Offer 1: the first installment's date must come after the payout day."},
        RefusalRow{"first_on_the_payout",
                   [](OfferList& l) { return l.setDates(1, dates("2026-03-01", "2026-03-01"), Monthly); },
                   "Offer 1: the first installment's date must come after the payout day."},
        RefusalRow{"last_after_9999",
                   [](OfferList& l) { return l.setDates(1, dates("9999-01-01", "9999-02-01"), Monthly); },
                   "Offer 1: with the first installment's date the last installment falls after 9999-12-31."},
        RefusalRow{"no_dates_for_5",
                   [](OfferList& l) { return l.setDates(2, dates("2026-01-01", "2026-02-01"), Monthly); },
                   "Offer 2: Dates need 1, 2, 3, 4, 6, 12, 24, 26, 52 or 365 installments in one year."},
        RefusalRow{"no_such_offer", [](OfferList& l) { return l.setEachFee(3, u"1", Monthly); },
                   "There is no offer 3 in the list."},
        RefusalRow{"remove_this_loan", [](OfferList& l) { return l.remove(0); },
                   "This loan is the main panel's and stays in the list."},
        RefusalRow{"remove_no_such", [](OfferList& l) { return l.remove(3); }, "There is no offer 3 in the list."},
        RefusalRow{"whole_offer_with_a_bad_fee",
                   [](OfferList& l) {
                       return l.add(Offer{u"C", Monthly, {{}, u"-1", u"0", {}}});
                   },
                   "Offer 3: the fee with every installment must be an amount of 0 or more with at most 2 decimals."},
        RefusalRow{"replaced_by_a_bad_count",
                   [](OfferList& l) {
                       return l.replace(2, {u"B", with(FiveAYear, &OfferLoan::count, u"x"), {}}, Monthly);
                   },
                   "Offer 2: the number of installments must be a whole number from 1 to 9999."},
        RefusalRow{"replaced_without_a_label",
                   [](OfferList& l) {
                       return l.replace(1, {u"", Monthly, {}}, Monthly);
                   },
                   "Offer 1: the label must not be empty."},
        RefusalRow{"this_loan_replaced_by_a_bad_date",
                   [](OfferList& l) {
                       return l.replace(0, {u"This loan", Monthly, {{}, u"0", u"0", dates("2026-03-01", "2026-03-01")}},
                                        Monthly);
                   },
                   "This loan: the first installment's date must come after the payout day."},
        RefusalRow{"replace_no_such",
                   [](OfferList& l) {
                       return l.replace(3, {u"C", Monthly, {}}, Monthly);
                   },
                   "There is no offer 3 in the list."},
        RefusalRow{"duplicate_no_such", [](OfferList& l) { return l.duplicate(3, Monthly); },
                   "There is no offer 3 in the list."},
        RefusalRow{"duplicate_this_loan_that_cannot_be_computed",
                   [](OfferList& l) { return l.duplicate(0, with(Monthly, &OfferLoan::principal, u"")); },
                   "Offer 3: the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000."},
        RefusalRow{"assigned_with_a_bad_second_offer",
                   [](OfferList& l) {
                       return l.assign({}, {{u"a", Monthly, {}}, {u"b", with(Monthly, &OfferLoan::perYear, u"0"), {}}});
                   },
                   "Offer 2: the number of installments in one year must be a whole number from 1 to 366."},
        RefusalRow{"assigned_with_this_loans_bad_fee",
                   [](OfferList& l) {
                       return l.assign({{}, u"0", u"x", {}}, {});
                   },
                   "This loan: the fee with the last installment must be an amount of 0 or more with at most 2 "
                   "decimals."}),
    [](const auto& info) { return std::string(info.param.name); });

// This loan's figures may be wrong as the main panel holds them: a fee of the right form is kept,
// and its figures say what is wrong.
TEST(OfferList, ThisLoanKeepsAFeeWhileItsFiguresAreWrong) {
    OfferList list;
    const OfferLoan empty{u"", u"", u"12", Quote::Rate, u""};
    EXPECT_FALSE(list.setEachFee(0, u"5", empty));
    const OfferComparison c = list.compare(empty);
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_EQ(c.rows[0].offer.costs.eachFee, u"5");
    EXPECT_TRUE(std::holds_alternative<Text>(c.rows[0].figures));
    EXPECT_FALSE(c.byApr);
    EXPECT_FALSE(c.byCost);
}

// Offer 1 repays over five years at 7 %, offer 2 over three at 8 %: the lower rate costs more.
TEST(OfferList, CheapestByAprAndByCostDiffer) {
    OfferList list;
    ASSERT_FALSE(list.add(u"long", {u"100000", u"60", u"12", Quote::Rate, u"7"}));
    ASSERT_FALSE(list.add(u"short", {u"100000", u"36", u"12", Quote::Rate, u"8"}));
    const OfferComparison c = list.compare({u"100000", u"36", u"12", Quote::Rate, u"8.5"});
    EXPECT_EQ(c.byApr, 1u);
    EXPECT_EQ(c.byCost, 2u);
}

// Of equal offers the first is marked; a fee changes which.
TEST(OfferList, TheFirstOfEqualsAndAFeeThatTurnsIt) {
    OfferList list;
    ASSERT_FALSE(list.add(u"one", Monthly));
    ASSERT_FALSE(list.add(u"two", Monthly));
    OfferComparison c = list.compare(Monthly);
    EXPECT_EQ(c.byApr, 0u);
    EXPECT_EQ(c.byCost, 0u);
    ASSERT_FALSE(list.setUpfrontFee(0, {u"1"}, Monthly));
    c = list.compare(Monthly);
    EXPECT_EQ(c.byApr, 1u);
    EXPECT_EQ(c.byCost, 1u);
}

TEST(OfferList, OnTheMainPanelThisLoanTakesTheOffersCosts) {
    OfferList list = twoOffers();
    ASSERT_FALSE(list.setUpfrontFee(2, {u"2", true, FeeWay::Financed}, Monthly));
    ASSERT_FALSE(list.setDates(1, dates("2026-01-10", "2026-02-01"), Monthly));
    list.putOnMainPanel(2);
    EXPECT_EQ(list.offers(FiveAYear)[0].costs, list.offer(2)->costs);
    list.clear();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.offers(Monthly)[0].costs, OfferCosts{});
}

// Whole offers added, replaced, copied and put in place of the list, each taken with its fees and
// dates; this loan's loan stays the main panel's.
TEST(OfferList, WholeOffers) {
    OfferList list = twoOffers();
    const Offer withFees{u"C", Monthly, {UpfrontFee{u"1", true}, u"5", u"50", dates("2026-01-10", "2026-02-10")}};
    ASSERT_FALSE(list.add(withFees));
    EXPECT_EQ(list.offer(3), withFees);
    const OfferLoan byInstalment{u"50000", u"24", u"12", Quote::Instalment, u"2500"};
    ASSERT_FALSE(list.replace(1, {u"A2", byInstalment, withFees.costs}, Monthly));
    EXPECT_EQ(list.offer(1), (Offer{u"A2", byInstalment, withFees.costs}));
    ASSERT_FALSE(list.replace(0, {u"ignored", FiveAYear, withFees.costs}, Monthly));
    EXPECT_EQ(list.offers(Monthly)[0], (Offer{u"This loan", Monthly, withFees.costs}));
    ASSERT_FALSE(list.duplicate(0, Monthly));
    EXPECT_EQ(list.offer(4), (Offer{u"This loan (copy)", Monthly, withFees.costs}));
    ASSERT_FALSE(list.duplicate(2, Monthly));
    EXPECT_EQ(list.offer(5)->label, u"B (copy)");
    EXPECT_EQ(list.size(), 6u);

    ASSERT_FALSE(list.assign({}, {withFees}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.thisLoanCosts(), OfferCosts{});
    EXPECT_EQ(list.kept(), std::vector<Offer>{withFees});
}

TEST(OfferList, NinetyNineOffersAtMost) {
    OfferList list;
    for (int n = 0; n < 99; ++n) ASSERT_FALSE(list.add(u"a", Monthly));
    EXPECT_EQ(toUtf8(*list.duplicate(1, Monthly)), "The list holds 99 offers at most.");
    EXPECT_EQ(toUtf8(*list.assign({}, std::vector<Offer>(100, Offer{u"a", Monthly, {}}))),
              "The list holds 99 offers at most.");
    EXPECT_EQ(list.size(), 100u);
}

}  // namespace
