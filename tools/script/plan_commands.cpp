#include "tools/script/plan_commands.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "loan/plan_edit.h"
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

// "The plan F cannot be opened: why." with one full stop.
Json notOpened(const Text& name, Text why) {
    if (!why.ends_with(u'.')) why += u'.';
    return refused(u"The plan " + name + u" cannot be opened: " + why);
}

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
        j["interest"] = toUtf8(r.interest);
        j["principal"] = toUtf8(r.principal);
        j["outstanding"] = toUtf8(r.outstanding);
        j["rate"] = toUtf8(r.rate);
        if (r.changed) j["changed"] = true;
        if (r.marked) j["marked"] = true;
        rows.push_back(std::move(j));
    }
    Json summary;
    summary["asItStands"] = summaryJson(c.asItStands);
    summary["plan"] = summaryJson(c.yours);
    summary["keepInstalment"] = c.keepInstalment ? summaryJson(*c.keepInstalment) : Json(nullptr);
    summary["keepTerm"] = c.keepTerm ? summaryJson(*c.keepTerm) : Json(nullptr);
    Json out;
    out["plan"] = {{"segments", std::move(segments)},
                   {"changes", std::move(changes)},
                   {"rows", std::move(rows)},
                   {"summary", std::move(summary)}};
    if (c.plan.noDates) out["plan"]["noDates"] = toUtf8(*c.plan.noDates);
    if (c.plan.note) out["plan"]["note"] = toUtf8(c.plan.note->message);
    return out;
}

// A change is taken as the window takes it (withChange).
Json PlanCommands::add(PlanChange change) {
    auto edited = withChange(loanOnScreen(window_), plan_, std::move(change));
    if (const auto* why = std::get_if<Text>(&edited)) return refused(*why);
    plan_ = std::get<EditedPlan>(std::move(edited)).plan;
    return nullptr;
}

Json PlanCommands::run(std::string_view line) {
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) return planJson(plan_, comparePlan(loanOnScreen(window_), plan_));
    const std::string& verb = w[0];
    auto need = [&](std::size_t least) {
        if (w.size() < least) throw ScriptError{"plan " + verb + " needs more words"};
    };
    if (verb == "start") {
        need(2);
        if (w[1] == "none") {
            plan_.firstInstalment.reset();
            return nullptr;
        }
        const std::optional<Date> date = parseDate(w[1]);
        if (!date) return refused(u"The first installment's date must be a day of the form YYYY-MM-DD.");
        plan_.firstInstalment = date;
        return nullptr;
    }
    if (verb == "prepay" || verb == "rate") {
        need(3);
        PlanChange c;
        c.kind = verb == "prepay" ? ChangeKind::Prepayment : ChangeKind::Rate;
        c.after = whole(w[1]);
        c.figure = fromUtf8(w[2]);
        c.keep = keepOf(w, 3);
        return add(std::move(c));
    }
    if (verb == "extra") {
        need(4);
        PlanChange c;
        c.kind = ChangeKind::Extra;
        c.after = whole(w[1]);
        if (w[2] != "end") c.to = whole(w[2]);
        c.figure = fromUtf8(w[3]);
        c.keep = keepOf(w, 4);
        return add(std::move(c));
    }
    if (verb == "remove") {
        need(2);
        const int n = whole(w[1]);
        if (n < 1 || static_cast<std::size_t>(n) > plan_.changes.size())
            return refused(u"There is no change " + WholeText(n) + u" in the list.");
        plan_.changes.erase(plan_.changes.begin() + (n - 1));
        return nullptr;
    }
    if (verb == "clear") {
        plan_.changes.clear();
        return nullptr;
    }
    if (verb == "save") {
        need(2);
        std::ofstream out(w[1], std::ios::binary | std::ios::trunc);
        out << writePlanFile({planLoanOnScreen(window_), plan_});
        if (!out.flush()) return refused(u"The plan could not be saved to " + fromUtf8(w[1]) + u".");
        return nullptr;
    }
    if (verb == "open") {
        need(2);
        const Text name = fromUtf8(w[1]);
        std::ifstream in(w[1], std::ios::binary);
        std::string bytes;
        if (in) {
            // One byte beyond the limit is enough to know a file is too large.
            bytes.resize(MostPlanFileBytes + 1);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
        }
        if (!in && !in.eof()) return notOpened(name, u"it cannot be read");
        auto file = readPlanFile(bytes);
        if (const auto* wrong = std::get_if<Text>(&file)) return notOpened(name, *wrong);
        const PlanFile& plan = std::get<PlanFile>(file);
        if (const auto failure = putOnMainPanel(window_, plan.loan)) return notOpened(name, *failure);
        plan_ = plan.plan;
        return nullptr;
    }
    throw ScriptError{"unknown plan command '" + verb + "'"};
}

}  // namespace morvelin
