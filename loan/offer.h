#pragma once
// An offer of a loan, as a lender quotes it: the loan as the main panel gives one (the principal,
// the count, the instalments a year, and either the yearly rate or the instalment), its fees and,
// when it has them, its dates; and its figures: the instalment and the rate as CALCULATE gives them
// (`calculateInstalment`, `calculateRate`), what it costs in exact cents, its APR and its APRC.
#include <optional>
#include <string_view>
#include <variant>

#include "loan/account.h"
#include "loan/apr.h"
#include "loan/plan_dates.h"
#include "runtime/text.h"

namespace morvelin {

enum class Quote { Rate, Instalment };

// The figures as typed; checked when the offer's figures are computed.
struct OfferLoan {
    Text principal;
    Text count;
    Text perYear;
    Quote quote = Quote::Rate;
    Text quoted;  // the yearly percent (Quote::Rate) or the instalment

    bool operator==(const OfferLoan&) const = default;
};

enum class FeeWay { Paid, Financed };  // paid at signing, or added to the loan

struct UpfrontFee {
    Text figure;  // an amount, or a percent of the principal
    bool percent = false;
    FeeWay way = FeeWay::Paid;

    bool operator==(const UpfrontFee&) const = default;
};

struct OfferDates {
    Date payout;
    Date first;  // the first instalment

    bool operator==(const OfferDates&) const = default;
};

struct OfferCosts {
    std::optional<UpfrontFee> upfront;
    Text eachFee = u"0";   // with every instalment
    Text finalFee = u"0";  // with the last instalment
    std::optional<OfferDates> dates;

    bool operator==(const OfferCosts&) const = default;
};

struct Offer {
    Text label;
    OfferLoan loan;
    OfferCosts costs;

    bool operator==(const Offer&) const = default;
};

struct OfferFigures {
    Text principal;
    int count = 0;
    int perYear = 0;
    Text rate;             // the yearly percent, given or as "Rate of Interest" gives it
    Cents instalment = 0;  // given or as "Equated Installment" gives it on the loan amount
    Cents loanAmount = 0;  // the principal and a financed fee: what the instalments repay
    Cents upfrontFee = 0;
    Cents totalOfInstalments = 0;
    Cents interest = 0;        // the instalments less the loan amount
    Cents fees = 0;            // the upfront fee, the fees with the instalments and with the last
    Cents costOfCredit = 0;    // interest and fees
    Cents totalPaid = 0;       // the principal and the cost of credit
    Cents amountFinanced = 0;  // what the borrower receives: the principal less a fee paid at signing
    YearlyRate apr;
    YearlyRate aprc;
};

// `who` names the offer in a message: "Offer 2", "This loan".
std::variant<OfferFigures, Text> computeOffer(const Offer& offer, const Text& who);

// What is wrong with the costs on their own (the form of each fee, the order of the dates), in a
// sentence naming the field; none when nothing is.
std::optional<Text> costsRefusal(const OfferCosts& costs, const Text& who);

// The payout day and the first instalment's date as typed, YYYY-MM-DD, or why not in a sentence
// naming the field.
std::variant<OfferDates, Text> offerDatesOf(std::string_view payout, std::string_view first, const Text& who);

// An upfront fee as typed: "250" or "1.5%".
UpfrontFee upfrontFeeOf(const Text& typed, FeeWay way);

}  // namespace morvelin
