#include "tools/script/plan_commands.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "loan/plan_file.h"
#include "tools/script/script_runner.h"
#include "tools/script/words.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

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

namespace {

using Words = std::vector<std::string>;

void need(const Words& w, std::size_t least) {
    if (w.size() < least) throw ScriptError{"plan " + w[0] + " needs more words"};
}

// A change of one instalment (K AMOUNT [keep]): a prepayment, a rate change, a new instalment.
PlanChange singleChange(const Words& w, ChangeKind kind) {
    need(w, 3);
    PlanChange c;
    c.kind = kind;
    instalmentOrDate(w[1], c.after, c.afterDate);
    c.figure = fromUtf8(w[2]);
    if (kind == ChangeKind::Instalment && w.size() > 3) throw ScriptError{"plan: too many words"};
    c.keep = keepOf(w, 3);
    return c;
}

// K M AMOUNT [every N] [keep]
PlanChange regularPayment(const Words& w) {
    need(w, 4);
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
    return c;
}

// K M [keep]: a holiday or an interest-only period.
PlanChange periodOf(const Words& w, ChangeKind kind) {
    need(w, 3);
    PlanChange c;
    c.kind = kind;
    instalmentOrDate(w[1], c.after, c.afterDate);
    int to = 0;
    instalmentOrDate(w[2], to, c.toDate);
    if (!c.toDate) c.to = to;
    c.keep = keepOf(w, 3);
    return c;
}

// [PERCENT%] [FIXED] [allowance PERCENT%|AMOUNT]
PrepaymentCharges chargesOf(const Words& w) {
    PrepaymentCharges charges;
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto percent = [](const std::string& word) { return word.ends_with('%'); };
        auto figure = [&](const std::string& word) {
            return fromUtf8(percent(word) ? word.substr(0, word.size() - 1) : word);
        };
        if (w[i] == "allowance") {
            if (i + 1 >= w.size()) throw ScriptError{"plan charges: allowance needs a figure"};
            const std::string& a = w[++i];
            (percent(a) ? charges.allowancePercent : charges.allowanceAmount) = figure(a);
        } else {
            (percent(w[i]) ? charges.percent : charges.fixed) = figure(w[i]);
        }
    }
    return charges;
}

}  // namespace

// What the driver does is what the schedule window does: both ask the plan session.
Json PlanCommands::run(std::string_view line) {
    session_.planOn(loanOnScreen(window_));
    const Words w = wordsOf(line);
    if (w.empty()) return planJson(session_.plan(), session_.comparison());
    using Verb = std::function<Json(PlanCommands&, const Words&)>;
    auto adding = [](auto make) {
        return [make](PlanCommands& p, const Words& words) { return said(p.session_.addChange(make(words))); };
    };
    static const std::map<std::string, Verb, std::less<>> verbs = {
        {"start",
         [](PlanCommands& p, const Words& words) {
             need(words, 2);
             return said(p.session_.setFirstInstalment(words[1] == "none" ? std::string() : words[1]));
         }},
        {"prepay", adding([](const Words& words) { return singleChange(words, ChangeKind::Prepayment); })},
        {"rate", adding([](const Words& words) { return singleChange(words, ChangeKind::Rate); })},
        {"instalment", adding([](const Words& words) { return singleChange(words, ChangeKind::Instalment); })},
        {"extra", adding(regularPayment)},
        {"holiday", adding([](const Words& words) { return periodOf(words, ChangeKind::Holiday); })},
        {"interest-only", adding([](const Words& words) { return periodOf(words, ChangeKind::InterestOnly); })},
        {"charges",
         [](PlanCommands& p, const Words& words) {
             need(words, 2);
             if (words[1] == "none") return said(p.session_.setCharges(std::nullopt));
             return said(p.session_.setCharges(chargesOf(words)));
         }},
        {"remove",
         [](PlanCommands& p, const Words& words) {
             need(words, 2);
             return said(p.session_.removeChange(static_cast<std::ptrdiff_t>(whole(words[1])) - 1));
         }},
        {"clear",
         [](PlanCommands& p, const Words&) {
             p.session_.clearChanges();
             return Json(nullptr);
         }},
        {"save",
         [](PlanCommands& p, const Words& words) {
             need(words, 2);
             return said(p.session_.save(words[1], planLoanOnScreen(p.window_)));
         }},
        {"open",
         [](PlanCommands& p, const Words& words) {
             need(words, 2);
             return said(
                 p.session_.open(words[1], [&p](const PlanLoan& loan) { return putOnMainPanel(p.window_, loan); }));
         }},
    };
    const auto verb = verbs.find(w[0]);
    if (verb == verbs.end()) throw ScriptError{"unknown plan command '" + w[0] + "'"};
    return verb->second(*this, w);
}

}  // namespace morvelin
