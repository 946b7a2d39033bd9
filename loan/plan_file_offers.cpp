#include "loan/plan_file_offers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "loan/json_text.h"
#include "loan/offer_list.h"
#include "loan/plan_file_values.h"

namespace morvelin {
namespace {

using Member = std::optional<JsonValue>;
using Written = nlohmann::ordered_json;

constexpr std::array<std::string_view, 7> CostKeys = {"upfrontFee", "upfrontPercent", "financed",       "eachFee",
                                                      "finalFee",   "payout",         "firstInstalment"};
constexpr std::array<std::string_view, 6> LoanKeys = {"label", "principal", "count", "perYear", "rate", "instalment"};

// A figure of `key`, or what is wrong with it, said of `where`; none for a key the entry lacks.
std::variant<std::optional<Text>, std::string> figureOf(const JsonValue& j, std::string_view key,
                                                        const std::string& where) {
    const Member figure = j.member(key);
    if (!figure) return std::optional<Text>();
    const std::string name = std::string(key);
    if (const std::optional<FigureFault> fault = figureFault(*figure)) {
        if (*fault == FigureFault::Negative) return where + "'s " + name + " is negative";
        if (*fault == FigureFault::TooLong)
            return where + "'s " + name + " is too long: more than " + std::to_string(MostFigureCharacters) +
                   " characters";
        return where + " has no figure \"" + name + "\" (a text of digits)";
    }
    return std::optional<Text>(fromUtf8(figure->text()));
}

std::variant<Date, std::string> dayOf(const JsonValue& j, std::string_view key, const std::string& where) {
    const std::string what = where + "'s \"" + std::string(key) + "\"";
    if (!j.is(JsonKind::String) || !dateForm(j.text())) return what + " is no date of the form YYYY-MM-DD";
    const std::optional<Date> date = parseDate(j.text());
    if (!date) return what + " " + std::string(j.text()) + " is not a day of the calendar";
    return *date;
}

// The fees and dates of an entry.
std::variant<OfferCosts, std::string> costsOf(const JsonValue& j, const std::string& where) {
    OfferCosts costs;
    std::optional<Text> figures[2];
    for (std::size_t i = 0; i < 2; ++i) {
        auto read = figureOf(j, CostKeys[i], where);
        if (auto* message = std::get_if<std::string>(&read)) return *message;
        figures[i] = std::get<std::optional<Text>>(read);
    }
    if (figures[0] && figures[1]) return where + " gives both an upfront fee and an upfront percent";
    const Member financed = j.member("financed");
    if (financed && !financed->is(JsonKind::True) && !financed->is(JsonKind::False))
        return where + "'s \"financed\" is neither true nor false";
    if (figures[0] || figures[1]) {
        const FeeWay way = financed && financed->is(JsonKind::True) ? FeeWay::Financed : FeeWay::Paid;
        costs.upfront = UpfrontFee{figures[0] ? *figures[0] : *figures[1], !figures[0], way};
    } else if (financed) {
        return where + " has \"financed\" but no upfront fee";
    }
    for (std::size_t i = 3; i < 5; ++i) {
        auto read = figureOf(j, CostKeys[i], where);
        if (auto* message = std::get_if<std::string>(&read)) return *message;
        if (const auto& figure = std::get<std::optional<Text>>(read))
            (i == 3 ? costs.eachFee : costs.finalFee) = *figure;
    }
    const Member payout = j.member("payout"), first = j.member("firstInstalment");
    if (payout.has_value() != first.has_value())
        return where + " gives " +
               (payout ? "a payout day without a first installment's date"
                       : "a first installment's date without a payout day");
    if (payout) {
        auto from = dayOf(*payout, "payout", where), to = dayOf(*first, "firstInstalment", where);
        if (auto* message = std::get_if<std::string>(&from)) return *message;
        if (auto* message = std::get_if<std::string>(&to)) return *message;
        costs.dates = OfferDates{std::get<Date>(from), std::get<Date>(to)};
    }
    return costs;
}

std::variant<Offer, std::string> offerOf(const JsonValue& j, const std::string& where) {
    Offer offer;
    const Member label = j.member("label");
    if (!label || !label->is(JsonKind::String)) return where + " has no label";
    offer.label = fromUtf8(label->text());
    Text* figures[] = {&offer.loan.principal, &offer.loan.count, &offer.loan.perYear};
    for (std::size_t i = 0; i < 3; ++i) {
        auto read = figureOf(j, LoanKeys[i + 1], where);
        if (auto* message = std::get_if<std::string>(&read)) return *message;
        const auto& figure = std::get<std::optional<Text>>(read);
        if (!figure) return where + " has no figure \"" + std::string(LoanKeys[i + 1]) + "\" (a text of digits)";
        *figures[i] = *figure;
    }
    auto rate = figureOf(j, "rate", where), instalment = figureOf(j, "instalment", where);
    if (auto* message = std::get_if<std::string>(&rate)) return *message;
    if (auto* message = std::get_if<std::string>(&instalment)) return *message;
    const auto& byRate = std::get<std::optional<Text>>(rate);
    const auto& byInstalment = std::get<std::optional<Text>>(instalment);
    if (byRate && byInstalment) return where + " is quoted by both a rate and an installment";
    if (!byRate && !byInstalment) return where + " is quoted by neither a \"rate\" nor an \"instalment\"";
    offer.loan.quote = byRate ? Quote::Rate : Quote::Instalment;
    offer.loan.quoted = byRate ? *byRate : *byInstalment;
    auto costs = costsOf(j, where);
    if (auto* message = std::get_if<std::string>(&costs)) return *message;
    offer.costs = std::get<OfferCosts>(std::move(costs));
    return offer;
}

// The first key of `j` that is none of `known`.
template <class... Keys>
std::optional<std::string_view> otherKey(const JsonValue& j, const Keys&... known) {
    std::optional<std::string_view> other;
    j.forEachMember([&](std::string_view key, const JsonValue&) {
        const bool found = ((std::find(known.begin(), known.end(), key) != known.end()) || ...);
        if (!found) other = key;
        return !other;
    });
    return other;
}

void putCosts(Written& j, const OfferCosts& costs) {
    if (const auto& fee = costs.upfront) {
        j[fee->percent ? "upfrontPercent" : "upfrontFee"] = toUtf8(fee->figure);
        if (fee->way == FeeWay::Financed) j["financed"] = true;
    }
    if (costs.eachFee != u"0") j["eachFee"] = toUtf8(costs.eachFee);
    if (costs.finalFee != u"0") j["finalFee"] = toUtf8(costs.finalFee);
    if (const auto& d = costs.dates) {
        j["payout"] = dateText(d->payout);
        j["firstInstalment"] = dateText(d->first);
    }
}

}  // namespace

std::variant<PlanOffers, Text> offersOf(const JsonValue& list) {
    if (!list.is(JsonKind::Array)) return fromUtf8("its offers are not a list");
    PlanOffers read;
    std::optional<std::string> refusal;
    std::size_t entries = 0;
    constexpr std::array<std::string_view, 1> ThisLoanKey = {"thisLoan"};
    list.forEachItem([&](const JsonValue& j) {
        const bool first = entries++ == 0;
        const std::string where = "offer " + std::to_string(read.offers.size() + 1);
        if (!j.is(JsonKind::Object)) {
            refusal = where + " is not an object";
        } else if (const Member mark = j.member("thisLoan")) {
            if (!mark->is(JsonKind::True)) {
                refusal = "its offers' \"thisLoan\" is not true";
            } else if (!first) {
                refusal = "its offers give this loan's fees and dates after the first entry";
            } else if (const auto other = otherKey(j, ThisLoanKey, CostKeys)) {
                refusal = "its offers' entry of this loan has the key " + quoted(*other) +
                          ", which only an offer of its own has: this loan's figures are the main panel's";
            } else {
                auto costs = costsOf(j, "this loan's entry");
                if (auto* message = std::get_if<std::string>(&costs))
                    refusal = *message;
                else
                    read.thisLoan = std::get<OfferCosts>(std::move(costs));
            }
        } else if (const auto other = otherKey(j, LoanKeys, CostKeys)) {
            refusal = where + " has the key " + quoted(*other) + ", which an offer does not have";
        } else {
            auto offer = offerOf(j, where);
            if (auto* message = std::get_if<std::string>(&offer))
                refusal = *message;
            else
                read.offers.push_back(std::get<Offer>(std::move(offer)));
        }
        return !refusal;
    });
    if (refusal) return fromUtf8(*refusal);
    // As the window's list takes them, or not at all.
    OfferList check;
    if (const std::optional<Text> why = check.assign(read.thisLoan, read.offers)) return u"its offers: " + *why;
    return read;
}

std::vector<nlohmann::ordered_json> offersJson(const PlanOffers& offers) {
    std::vector<Written> list;
    if (!(offers.thisLoan == OfferCosts{})) {
        Written j;
        j["thisLoan"] = true;
        putCosts(j, offers.thisLoan);
        list.push_back(std::move(j));
    }
    for (const Offer& o : offers.offers) {
        Written j;
        j["label"] = toUtf8(o.label);
        j["principal"] = toUtf8(o.loan.principal);
        j["count"] = toUtf8(o.loan.count);
        j["perYear"] = toUtf8(o.loan.perYear);
        j[o.loan.quote == Quote::Rate ? "rate" : "instalment"] = toUtf8(o.loan.quoted);
        putCosts(j, o.costs);
        list.push_back(std::move(j));
    }
    return list;
}

}  // namespace morvelin
