#include "tools/script/offer_commands.h"

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "calc/offer_loan.h"
#include "tools/script/script_runner.h"
#include "tools/script/words.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

std::size_t number(const std::string& word) {
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc() || end != word.data() + word.size())
        throw ScriptError{"offer needs an offer's number, not '" + word + "'"};
    return n;
}

Json rateJson(Json& j, const char* key, const YearlyRate& rate) {
    j[key] = rate.shown ? Json(toUtf8(*rate.shown)) : Json(nullptr);
    if (!rate.shown) j[std::string(key) + "Message"] = toUtf8(rate.message);
    return j;
}

Json rowJson(const OfferRow& row) {
    Json j;
    j["label"] = toUtf8(row.offer.label);
    if (const auto* why = std::get_if<Text>(&row.figures)) {
        j["message"] = toUtf8(*why);
        return j;
    }
    const OfferFigures& f = std::get<OfferFigures>(row.figures);
    auto money = [](Cents c) { return toUtf8(moneyText(c)); };
    j["principal"] = toUtf8(f.principal);
    j["count"] = std::to_string(f.count);
    j["perYear"] = std::to_string(f.perYear);
    j["rate"] = toUtf8(f.rate);
    j["instalment"] = money(f.instalment);
    j["totalOfInstalments"] = money(f.totalOfInstalments);
    j["amountFinanced"] = money(f.amountFinanced);
    j["fees"] = money(f.fees);
    j["interest"] = money(f.interest);
    j["costOfCredit"] = money(f.costOfCredit);
    j["totalPaid"] = money(f.totalPaid);
    rateJson(j, "apr", f.apr);
    rateJson(j, "aprc", f.aprc);
    return j;
}

}  // namespace

Json offersJson(const OfferComparison& c) {
    Json rows = Json::array();
    for (const OfferRow& row : c.rows) rows.push_back(rowJson(row));
    auto index = [](const std::optional<std::size_t>& n) { return n ? Json(*n) : Json(nullptr); };
    return {{"offers", std::move(rows)}, {"cheapest", {{"byApr", index(c.byApr)}, {"byCost", index(c.byCost)}}}};
}

Json OfferCommands::offers() const { return offersJson(list_.compare(offerLoanOnScreen(window_))); }

Json OfferCommands::run(std::string_view line) {
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) throw ScriptError{"offer needs a command"};
    const std::string& verb = w[0];
    auto need = [&](std::size_t count) {
        if (w.size() != count) throw ScriptError{"offer " + verb + " needs " + std::to_string(count - 1) + " words"};
    };
    auto answer = [](const std::optional<Text>& why) { return why ? refused(*why) : Json(nullptr); };
    const OfferLoan thisLoan = offerLoanOnScreen(window_);
    if (verb == "add") {
        need(7);
        if (w[5] != "rate" && w[5] != "instalment")
            throw ScriptError{"offer add: '" + w[5] + "' is neither rate nor instalment"};
        return answer(list_.add(fromUtf8(w[1]), {fromUtf8(w[2]), fromUtf8(w[3]), fromUtf8(w[4]),
                                                 w[5] == "rate" ? Quote::Rate : Quote::Instalment, fromUtf8(w[6])}));
    }
    if (verb == "fee") {
        if (w.size() < 4) throw ScriptError{"offer fee needs more words"};
        const std::size_t n = number(w[1]);
        if (w[2] == "upfront") {
            need(5);
            if (w[4] != "paid" && w[4] != "financed")
                throw ScriptError{"offer fee upfront: '" + w[4] + "' is neither paid nor financed"};
            return answer(list_.setUpfrontFee(
                n, upfrontFeeOf(fromUtf8(w[3]), w[4] == "paid" ? FeeWay::Paid : FeeWay::Financed), thisLoan));
        }
        need(4);
        if (w[2] == "each") return answer(list_.setEachFee(n, fromUtf8(w[3]), thisLoan));
        if (w[2] == "final") return answer(list_.setFinalFee(n, fromUtf8(w[3]), thisLoan));
        throw ScriptError{"offer fee: '" + w[2] + "' is neither upfront, each nor final"};
    }
    if (verb == "dates") {
        if (w.size() == 3 && w[2] == "none") return answer(list_.setDates(number(w[1]), std::nullopt, thisLoan));
        need(4);
        const std::size_t n = number(w[1]);
        const auto dates = offerDatesOf(w[2], w[3], OfferList::who(n));
        if (const auto* why = std::get_if<Text>(&dates)) return refused(*why);
        return answer(list_.setDates(n, std::get<OfferDates>(dates), thisLoan));
    }
    if (verb == "remove") {
        need(2);
        return answer(list_.remove(number(w[1])));
    }
    if (verb == "clear") {
        need(1);
        list_.clear();
        return nullptr;
    }
    if (verb == "main") {
        need(2);
        const std::size_t n = number(w[1]);
        if (n == 0) return refused(u"This loan is on the main panel already.");
        const std::optional<Offer> offer = list_.offer(n);
        if (!offer) return refused(u"There is no offer " + WholeText(static_cast<long long>(n)) + u" in the list.");
        if (const auto failure = putOfferOnMainPanel(window_, offer->loan))
            return refused(OfferList::who(n) + u" cannot be put on the main panel: " + *failure + u".");
        list_.putOnMainPanel(n);
        return nullptr;
    }
    throw ScriptError{"unknown offer command '" + verb + "'"};
}

}  // namespace morvelin
