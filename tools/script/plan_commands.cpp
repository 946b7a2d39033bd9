#include "tools/script/plan_commands.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "loan/plan_file.h"
#include "tools/script/script_runner.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> wordsOf(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// An instalment number, or a day YYYY-MM-DD given for the first instalment on or after it (`to`:
// on or before it).
void instalmentOrDate(const std::string& word, int& number, std::optional<Date>& date) {
    if (word.size() == 10 && word[4] == '-') {
        date = parseDate(word);
        if (!date) throw ScriptError{"plan needs a day YYYY-MM-DD, not '" + word + "'"};
        return;
    }
    number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size())
        throw ScriptError{"plan needs a whole number or a day, not '" + word + "'"};
}

int whole(const std::string& word) {
    int n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc() || end != word.data() + word.size())
        throw ScriptError{"plan needs a whole number, not '" + word + "'"};
    return n;
}

Keep keepOf(const std::vector<std::string>& words, std::size_t at) {
    if (words.size() <= at) return Keep::Instalment;
    if (words.size() > at + 1) throw ScriptError{"plan: too many words"};
    if (words[at] == "keep-instalment") return Keep::Instalment;
    if (words[at] == "keep-term") return Keep::Term;
    throw ScriptError{"plan: '" + words[at] + "' is neither keep-instalment nor keep-term"};
}

Json refused(const Text& why) { return {{"refused", toUtf8(why)}}; }

// Nothing to print when the session takes it, else why not.
Json said(const std::optional<Text>& refusal) { return refusal ? refused(*refusal) : Json(nullptr); }

Json summaryJson(const PlanSummary& s) {
    Json j;
    j["instalments"] = s.instalments;
    j["lastInstalment"] = toUtf8(s.lastInstalment);
    j["lastDate"] = s.lastDate ? Json(dateText(*s.lastDate)) : Json(nullptr);
    j["instalmentAtStart"] = toUtf8(s.instalmentAtStart);
    j["instalmentAtEnd"] = toUtf8(s.instalmentAtEnd);
    j["paid"] = toUtf8(s.paid);
    j["interest"] = toUtf8(s.interest);
    j["interestSaved"] = toUtf8(s.interestSaved);
    if (s.charges != u"0" && !s.charges.empty()) {
        j["charges"] = toUtf8(s.charges);
        j["netSaving"] = toUtf8(s.netSaving);
    }
    j["instalmentsSaved"] = s.instalmentsSaved;
    if (s.timeSaved) j[s.longer ? "timeLonger" : "timeSaved"] = *s.timeSaved;
    return j;
}

Json changeJson(const PlanChange& c, const ChangeState& state) {
    Json j = morvelin::changeJson(c);
    j["applied"] = state.applied;
    if (!state.applied) j["reason"] = toUtf8(state.reason);
    return j;
}

}  // namespace

Json planJson(const Plan& plan, const std::variant<PlanComparison, Text>& result) {
    if (const auto* message = std::get_if<Text>(&result)) return {{"plan", nullptr}, {"message", toUtf8(*message)}};
    const PlanComparison& c = std::get<PlanComparison>(result);
    Json segments = Json::array();
    for (const PlanSegment& s : c.plan.segments)
        segments.push_back({{"after", s.after},
                            {"principal", toUtf8(s.principal)},
                            {"count", toUtf8(s.count)},
                            {"perYear", toUtf8(s.perYear)},
                            {"rate", toUtf8(s.rate)},
                            {"instalment", toUtf8(s.instalment)},
                            {"keep", !s.keep                       ? Json(nullptr)
                                     : *s.keep == Keep::Instalment ? Json("instalment")
                                                                   : Json("term")}});
    for (std::size_t i = 0; i < c.plan.segments.size(); ++i)
        if (c.plan.segments[i].paying != Paying::Instalment)
            segments[i]["pays"] = c.plan.segments[i].paying == Paying::Nothing ? "nothing" : "interest";
    Json changes = Json::array();
    for (std::size_t i = 0; i < plan.changes.size(); ++i)
        changes.push_back(changeJson(plan.changes[i], c.plan.changes[i]));
    Json rows = Json::array();
    for (const PlanRow& r : c.plan.rows) {
        Json j;
        j["k"] = r.k;
        if (r.date) j["date"] = dateText(*r.date);
        j["payment"] = toUtf8(r.payment);
        j["extra"] = toUtf8(r.extra);
        if (plan.charges) j["charge"] = toUtf8(r.charge);
        j["interest"] = toUtf8(r.interest);
        j["principal"] = toUtf8(r.principal);
        j["outstanding"] = toUtf8(r.outstanding);
        j["rate"] = toUtf8(r.rate);
        if (r.changed) j["changed"] = true;
        if (r.marked) j["marked"] = true;
        if (r.paying != Paying::Instalment) j["pays"] = r.paying == Paying::Nothing ? "nothing" : "interest";
        rows.push_back(std::move(j));
    }
    Json summary;
    summary["asItStands"] = summaryJson(c.asItStands);
    summary["plan"] = summaryJson(c.yours);
    summary["keepInstalment"] = c.keepInstalment ? summaryJson(*c.keepInstalment) : Json(nullptr);
    summary["keepTerm"] = c.keepTerm ? summaryJson(*c.keepTerm) : Json(nullptr);
    Json out;
    out["plan"]["segments"] = std::move(segments);
    out["plan"]["changes"] = std::move(changes);
    out["plan"]["rows"] = std::move(rows);
    out["plan"]["summary"] = std::move(summary);
    if (plan.charges) out["plan"]["charges"] = chargesJson(*plan.charges);
    if (c.plan.noDates) out["plan"]["noDates"] = toUtf8(*c.plan.noDates);
    if (c.plan.note) out["plan"]["note"] = toUtf8(c.plan.note->message);
    return out;
}

// What the driver does is what the schedule window does: both ask the plan session.
Json PlanCommands::run(std::string_view line) {
    session_.planOn(loanOnScreen(window_));
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) return planJson(session_.plan(), session_.comparison());
    const std::string& verb = w[0];
    auto need = [&](std::size_t least) {
        if (w.size() < least) throw ScriptError{"plan " + verb + " needs more words"};
    };
    if (verb == "start") {
        need(2);
        return said(session_.setFirstInstalment(w[1] == "none" ? std::string() : w[1]));
    }
    if (verb == "prepay" || verb == "rate" || verb == "instalment") {
        need(3);
        PlanChange c;
        c.kind = verb == "prepay" ? ChangeKind::Prepayment : verb == "rate" ? ChangeKind::Rate : ChangeKind::Instalment;
        instalmentOrDate(w[1], c.after, c.afterDate);
        c.figure = fromUtf8(w[2]);
        if (c.kind == ChangeKind::Instalment && w.size() > 3) throw ScriptError{"plan: too many words"};
        c.keep = keepOf(w, 3);
        return said(session_.addChange(std::move(c)));
    }
    if (verb == "extra") {
        need(4);
        PlanChange c;
        c.kind = ChangeKind::Extra;
        instalmentOrDate(w[1], c.after, c.afterDate);
        if (w[2] != "end") {
            int to = 0;
            instalmentOrDate(w[2], to, c.toDate);
            if (!c.toDate) c.to = to;
        }
        c.figure = fromUtf8(w[3]);
        std::size_t at = 4;
        if (w.size() > at + 1 && w[at] == "every") {
            c.every = whole(w[at + 1]);
            at += 2;
        }
        c.keep = keepOf(w, at);
        return said(session_.addChange(std::move(c)));
    }
    if (verb == "holiday" || verb == "interest-only") {
        need(3);
        PlanChange c;
        c.kind = verb == "holiday" ? ChangeKind::Holiday : ChangeKind::InterestOnly;
        instalmentOrDate(w[1], c.after, c.afterDate);
        int to = 0;
        instalmentOrDate(w[2], to, c.toDate);
        if (!c.toDate) c.to = to;
        c.keep = keepOf(w, 3);
        return said(session_.addChange(std::move(c)));
    }
    if (verb == "charges") {
        need(2);
        if (w[1] == "none") return said(session_.setCharges(std::nullopt));
        // plan charges [PERCENT%] [FIXED] [allowance PERCENT%|AMOUNT]
        PrepaymentCharges charges;
        for (std::size_t i = 1; i < w.size(); ++i) {
            const bool percent = w[i].ends_with('%');
            const Text figure = fromUtf8(percent ? w[i].substr(0, w[i].size() - 1) : w[i]);
            if (w[i] == "allowance") {
                if (i + 1 >= w.size()) throw ScriptError{"plan charges: allowance needs a figure"};
                const std::string& a = w[++i];
                if (a.ends_with('%'))
                    charges.allowancePercent = fromUtf8(a.substr(0, a.size() - 1));
                else
                    charges.allowanceAmount = fromUtf8(a);
            } else if (percent) {
                charges.percent = figure;
            } else {
                charges.fixed = figure;
            }
        }
        return said(session_.setCharges(std::move(charges)));
    }
    if (verb == "remove") {
        need(2);
        return said(session_.removeChange(static_cast<std::ptrdiff_t>(whole(w[1])) - 1));
    }
    if (verb == "clear") {
        session_.clearChanges();
        return nullptr;
    }
    if (verb == "save") {
        need(2);
        return said(session_.save(w[1], planLoanOnScreen(window_)));
    }
    if (verb == "open") {
        need(2);
        return said(session_.open(w[1], [this](const PlanLoan& loan) { return putOnMainPanel(window_, loan); }));
    }
    throw ScriptError{"unknown plan command '" + verb + "'"};
}

}  // namespace morvelin
