#include "loan/offer_list.h"

#include "runtime/conversions.h"

namespace morvelin {

Text OfferList::who(std::size_t n) {
    return n == 0 ? Text(u"This loan") : u"Offer " + WholeText(static_cast<long long>(n));
}

namespace {

// What is wrong with `offer` as offer `n` of the list, in a sentence naming the field; none when
// nothing is.
std::optional<Text> offerRefusal(const Offer& offer, std::size_t n) {
    if (offer.label.empty()) return OfferList::who(n) + u": the label must not be empty.";
    const auto figures = computeOffer(offer, OfferList::who(n));
    if (const auto* why = std::get_if<Text>(&figures)) return *why;
    return std::nullopt;
}

}  // namespace

std::optional<Text> OfferList::add(const Text& label, const OfferLoan& loan) { return add(Offer{label, loan, {}}); }

std::optional<Text> OfferList::add(const Offer& offer) {
    if (offers_.size() >= MostOffers) return Text(u"The list holds 99 offers at most.");
    if (auto wrong = offerRefusal(offer, size())) return wrong;
    offers_.push_back(offer);
    return std::nullopt;
}

// A change of the costs is refused when their form is wrong, or when it makes an offer whose
// figures could be computed one whose figures cannot. This loan's figures may be wrong already (the
// main panel holds what its user typed): then a change of the right form is kept.
template <class Edit>
std::optional<Text> OfferList::changeCosts(std::size_t n, const OfferLoan& thisLoan, const Edit& edit) {
    if (n >= size()) return u"There is no offer " + WholeText(static_cast<long long>(n)) + u" in the list.";
    const Offer before = n == 0 ? Offer{who(0), thisLoan, thisLoanCosts_} : offers_[n - 1];
    Offer after = before;
    edit(after.costs);
    if (auto wrong = costsRefusal(after.costs, who(n))) return wrong;
    const auto figures = computeOffer(after, who(n));
    if (const auto* why = std::get_if<Text>(&figures))
        if (n > 0 || std::holds_alternative<OfferFigures>(computeOffer(before, who(n)))) return *why;
    (n == 0 ? thisLoanCosts_ : offers_[n - 1].costs) = after.costs;
    return std::nullopt;
}

std::optional<Text> OfferList::setUpfrontFee(std::size_t n, const UpfrontFee& fee, const OfferLoan& thisLoan) {
    return changeCosts(n, thisLoan, [&](OfferCosts& c) { c.upfront = fee; });
}

std::optional<Text> OfferList::setEachFee(std::size_t n, const Text& amount, const OfferLoan& thisLoan) {
    return changeCosts(n, thisLoan, [&](OfferCosts& c) { c.eachFee = amount; });
}

std::optional<Text> OfferList::setFinalFee(std::size_t n, const Text& amount, const OfferLoan& thisLoan) {
    return changeCosts(n, thisLoan, [&](OfferCosts& c) { c.finalFee = amount; });
}

std::optional<Text> OfferList::setDates(std::size_t n, const std::optional<OfferDates>& dates,
                                        const OfferLoan& thisLoan) {
    return changeCosts(n, thisLoan, [&](OfferCosts& c) { c.dates = dates; });
}

std::optional<Text> OfferList::replace(std::size_t n, const Offer& offer, const OfferLoan& thisLoan) {
    if (n == 0) return changeCosts(0, thisLoan, [&](OfferCosts& c) { c = offer.costs; });
    if (n >= size()) return u"There is no offer " + WholeText(static_cast<long long>(n)) + u" in the list.";
    if (auto wrong = offerRefusal(offer, n)) return wrong;
    offers_[n - 1] = offer;
    return std::nullopt;
}

std::optional<Text> OfferList::duplicate(std::size_t n, const OfferLoan& thisLoan) {
    if (n >= size()) return u"There is no offer " + WholeText(static_cast<long long>(n)) + u" in the list.";
    Offer copy = offers(thisLoan)[n];
    copy.label += u" (copy)";
    return add(copy);
}

std::optional<Text> OfferList::assign(const OfferCosts& thisLoanCosts, const std::vector<Offer>& offers) {
    if (offers.size() > MostOffers) return Text(u"The list holds 99 offers at most.");
    if (auto wrong = costsRefusal(thisLoanCosts, who(0))) return wrong;
    for (std::size_t n = 0; n < offers.size(); ++n)
        if (auto wrong = offerRefusal(offers[n], n + 1)) return wrong;
    thisLoanCosts_ = thisLoanCosts;
    offers_ = offers;
    return std::nullopt;
}

std::optional<Text> OfferList::remove(std::size_t n) {
    if (n == 0) return Text(u"This loan is the main panel's and stays in the list.");
    if (n >= size()) return u"There is no offer " + WholeText(static_cast<long long>(n)) + u" in the list.";
    offers_.erase(offers_.begin() + static_cast<std::ptrdiff_t>(n - 1));
    return std::nullopt;
}

void OfferList::clear() {
    offers_.clear();
    thisLoanCosts_ = {};
}

std::optional<Offer> OfferList::offer(std::size_t n) const {
    if (n == 0 || n >= size()) return std::nullopt;
    return offers_[n - 1];
}

void OfferList::putOnMainPanel(std::size_t n) {
    if (n > 0 && n < size()) thisLoanCosts_ = offers_[n - 1].costs;
}

std::vector<Offer> OfferList::offers(const OfferLoan& thisLoan) const {
    std::vector<Offer> all;
    all.reserve(size());
    all.push_back({who(0), thisLoan, thisLoanCosts_});
    all.insert(all.end(), offers_.begin(), offers_.end());
    return all;
}

OfferComparison OfferList::compare(const OfferLoan& thisLoan) const { return compareOffers(offers(thisLoan)); }

OfferComparison compareOffers(const std::vector<Offer>& offers) {
    OfferComparison c;
    c.rows.reserve(offers.size());
    for (std::size_t n = 0; n < offers.size(); ++n) {
        c.rows.push_back({offers[n], computeOffer(offers[n], OfferList::who(n))});
        const auto* f = std::get_if<OfferFigures>(&c.rows.back().figures);
        if (f == nullptr) continue;
        auto figuresOf = [&](std::size_t k) -> const OfferFigures& {
            return std::get<OfferFigures>(c.rows[k].figures);
        };
        if (f->apr.shown && (!c.byApr || f->apr.value < figuresOf(*c.byApr).apr.value)) c.byApr = n;
        if (!c.byCost || f->costOfCredit < figuresOf(*c.byCost).costOfCredit) c.byCost = n;
    }
    return c;
}

}  // namespace morvelin
