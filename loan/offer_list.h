#pragma once
// The offers beside the calculator, compared: offer 0 is the loan on the main panel ("This loan"),
// which the caller reads from the main panel each time, with the fees and dates kept here; offers 1
// on are kept here whole. Every change is checked first: one that is refused changes nothing and
// says why in a sentence naming the field.
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "loan/offer.h"

namespace morvelin {

inline constexpr std::size_t MostOffers = 99;  // besides this loan

struct OfferRow {
    Offer offer;
    std::variant<OfferFigures, Text> figures;  // or why there are none
};

struct OfferComparison {
    std::vector<OfferRow> rows;         // offer 0 first
    std::optional<std::size_t> byApr;   // the offer with the lowest APR (the first of equals)
    std::optional<std::size_t> byCost;  // the offer with the lowest total cost of credit
};

class OfferList {
public:
    // Offer N's name in a message: "This loan" for 0, else "Offer N".
    static Text who(std::size_t n);

    std::optional<Text> add(const Text& label, const OfferLoan& loan);
    // A whole offer after the others, its label, loan, fees and dates taken together or not at all.
    std::optional<Text> add(const Offer& offer);
    // Offer n (1 or more) made `offer`; for this loan (0) only its fees and dates are taken, its loan
    // being the main panel's.
    std::optional<Text> replace(std::size_t n, const Offer& offer, const OfferLoan& thisLoan);
    // A copy of offer n after the others, labelled "LABEL (copy)": this loan's as the main panel
    // holds it, with its fees and dates.
    std::optional<Text> duplicate(std::size_t n, const OfferLoan& thisLoan);
    // This loan's fees and dates and the offers after it, in place of all of them (a plan file's):
    // taken when each can be, else nothing changes.
    std::optional<Text> assign(const OfferCosts& thisLoanCosts, const std::vector<Offer>& offers);
    std::optional<Text> setUpfrontFee(std::size_t n, const UpfrontFee& fee, const OfferLoan& thisLoan);
    std::optional<Text> setEachFee(std::size_t n, const Text& amount, const OfferLoan& thisLoan);
    std::optional<Text> setFinalFee(std::size_t n, const Text& amount, const OfferLoan& thisLoan);
    std::optional<Text> setDates(std::size_t n, const std::optional<OfferDates>& dates, const OfferLoan& thisLoan);
    std::optional<Text> remove(std::size_t n);
    // Removes every offer, and the fees and dates of this loan.
    void clear();

    // Offer n (1 or more) as it is to be put on the main panel; none when there is no such offer.
    std::optional<Offer> offer(std::size_t n) const;
    // Once offer n is on the main panel, this loan takes its fees and dates, so that it is that offer.
    void putOnMainPanel(std::size_t n);

    std::size_t size() const { return 1 + offers_.size(); }
    // The fees and dates of this loan, and the offers after it as they are kept.
    const OfferCosts& thisLoanCosts() const { return thisLoanCosts_; }
    const std::vector<Offer>& kept() const { return offers_; }
    std::vector<Offer> offers(const OfferLoan& thisLoan) const;
    OfferComparison compare(const OfferLoan& thisLoan) const;

private:
    template <class Edit>
    std::optional<Text> changeCosts(std::size_t n, const OfferLoan& thisLoan, const Edit& edit);

    OfferCosts thisLoanCosts_;
    std::vector<Offer> offers_;
};

// The rows' figures and the cheapest offers among those that have them.
OfferComparison compareOffers(const std::vector<Offer>& offers);

}  // namespace morvelin
