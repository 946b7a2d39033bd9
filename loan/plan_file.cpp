#include "loan/plan_file.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "loan/captions.h"
#include "loan/json_document.h"
#include "loan/json_text.h"
#include "loan/limits.h"
#include "loan/plan_file_values.h"

namespace morvelin {
namespace {

using Member = std::optional<JsonValue>;  // a member of an object read, if it has it
using Written = nlohmann::ordered_json;   // as written: its keys in the order of the format

Text wrong(const std::string& what) { return fromUtf8(what); }

const std::string TooLong = "more than " + std::to_string(MostFigureCharacters) + " characters";

// What a file of `version` reads as it stands.
struct Reading {
    long long version = PlanVersion;
    bool strict() const { return version >= 2; }  // no key beyond those of the format
};

// The first key of `object` that is not one of `known`; none when there is none.
std::optional<std::string_view> otherKey(const JsonValue& object, std::initializer_list<std::string_view> known) {
    std::optional<std::string_view> other;
    object.forEachMember([&](std::string_view key, const JsonValue&) {
        if (std::find(known.begin(), known.end(), key) == known.end()) other = key;
        return !other;
    });
    return other;
}

bool isText(const Member& j, std::string_view text) { return j && j->is(JsonKind::String) && j->text() == text; }

std::optional<long long> wholeNumber(const Member& j) { return j ? j->wholeNumber() : std::nullopt; }

std::optional<ChangeKind> kindNamed(const Member& j) {
    if (isText(j, "prepayment")) return ChangeKind::Prepayment;
    if (isText(j, "extra")) return ChangeKind::Extra;
    if (isText(j, "rate")) return ChangeKind::Rate;
    return std::nullopt;
}

std::variant<PlanChange, Text> changeOf(const JsonValue& j, std::size_t index, const Reading& reading) {
    const std::string where = "change " + std::to_string(index + 1);
    if (!j.is(JsonKind::Object)) return wrong(where + " is not an object");
    PlanChange c;
    const auto kind = kindNamed(j.member("kind"));
    if (!kind) return wrong(where + " has no kind \"prepayment\", \"extra\" or \"rate\"");
    c.kind = *kind;
    const char* figureKey = c.kind == ChangeKind::Rate ? "rate" : "amount";
    if (reading.strict()) {
        const auto other = c.kind == ChangeKind::Extra ? otherKey(j, {"after", "kind", "to", figureKey, "keep"})
                                                       : otherKey(j, {"after", "kind", figureKey, "keep"});
        if (other)
            return wrong(where + " has the key " + quoted(*other) + ", which a change of kind \"" +
                         changeKindName(c.kind) + "\" does not have");
    }
    const std::optional<long long> after = wholeNumber(j.member("after"));
    if (!after) return wrong(where + " has no whole installment number \"after\"");
    if (*after < 1 || *after > MostInstalments) return wrong(where + " comes after an installment out of range");
    c.after = static_cast<int>(*after);
    const Member figure = j.member(figureKey);
    const std::optional<FigureFault> fault = figure ? figureFault(*figure) : FigureFault::NotNumber;
    if (fault == FigureFault::Negative) return wrong(where + "'s " + figureKey + " is negative: it must be above 0");
    if (fault == FigureFault::TooLong) return wrong(where + "'s " + figureKey + " is too long: " + TooLong);
    if (fault) return wrong(where + " has no figure \"" + figureKey + "\" (a text of digits)");
    c.figure = fromUtf8(figure->text());
    if (c.kind == ChangeKind::Extra) {
        const Member to = j.member("to");
        if (!to) return wrong(where + " has no last installment \"to\"");
        if (isText(to, "end")) {
            c.to = std::nullopt;
        } else if (const std::optional<long long> last = to->wholeNumber()) {
            if (*last < 1 || *last > MostInstalments) return wrong(where + " ends at an installment out of range");
            c.to = static_cast<int>(*last);
        } else {
            return wrong(where + " has a last installment \"to\" that is neither a number nor \"end\"");
        }
    }
    const Member keep = j.member("keep");
    if (!isText(keep, "instalment") && !isText(keep, "term"))
        return wrong(where + " keeps neither \"instalment\" nor \"term\"");
    c.keep = isText(keep, "instalment") ? Keep::Instalment : Keep::Term;
    if (const std::optional<Text> refusal = changeRefusal(c)) return wrong(where + ": ") + *refusal;
    return c;
}

// The mode of the loan: by its caption in the mode list in version 1, by its name from version 2.
int modeOf(const Member& mode, const Reading& reading) {
    if (!mode || !mode->is(JsonKind::String)) return -1;
    for (std::size_t i = 0; i < ModeNames.size(); ++i)
        if (reading.strict() ? ModeNames[i] == mode->text() : toUtf8(Text(ModeCaptions[i])) == mode->text())
            return static_cast<int>(i);
    return -1;
}

std::variant<PlanLoan, Text> loanOf(const Member& j, const Reading& reading) {
    if (!j || !j->is(JsonKind::Object)) return wrong("it holds no loan");
    PlanLoan loan;
    loan.mode = modeOf(j->member("mode"), reading);
    if (loan.mode < 0 && !reading.strict()) return wrong("its loan names no mode of the calculator");
    if (loan.mode < 0) return wrong("its loan names no mode \"instalment\", \"rate\", \"count\" or \"principal\"");
    const std::array<LoanField, 4> fields = fieldsOfMode(loan.mode);
    const auto key = [](LoanField f) { return LoanFieldKeys[static_cast<std::size_t>(f)]; };
    if (reading.strict()) {
        if (const auto other = otherKey(*j, {"mode", key(fields[0]), key(fields[1]), key(fields[2]), key(fields[3])}))
            return wrong("its loan has the key " + quoted(*other) + ", which mode \"" +
                         std::string(ModeNames[static_cast<std::size_t>(loan.mode)]) + "\" does not read");
    }
    for (LoanField f : fields) {
        const std::string name = "\"" + std::string(key(f)) + "\"";
        const Member figure = j->member(key(f));
        if (!figure) return wrong("its loan has no figure " + name);
        if (const std::optional<FigureFault> fault = figureFault(*figure)) {
            if (*fault == FigureFault::Negative) return wrong("its loan's figure " + name + " is negative");
            if (*fault == FigureFault::TooLong) return wrong("its loan's figure " + name + " is too long: " + TooLong);
            return wrong("its loan's figure " + name + " is not a number");
        }
        loan.figures[static_cast<std::size_t>(f)] = fromUtf8(figure->text());
    }
    return loan;
}

std::variant<std::optional<Date>, Text> firstInstalmentOf(const Member& j) {
    if (!j || j->is(JsonKind::Null)) return std::optional<Date>();
    if (!j->is(JsonKind::String) || !dateForm(j->text()))
        return wrong("its first installment is no date of the form YYYY-MM-DD");
    const std::optional<Date> date = parseDate(j->text());
    if (!date) return wrong("its first installment " + std::string(j->text()) + " is not a day of the calendar");
    return date;
}

std::variant<std::vector<PlanChange>, Text> changesOf(const Member& j, const Reading& reading) {
    std::vector<PlanChange> changes;
    if (!j) return changes;
    if (!j->is(JsonKind::Array)) return wrong("its changes are not a list");
    std::optional<Text> refusal;
    j->forEachItem([&](const JsonValue& item) {
        auto change = changeOf(item, changes.size(), reading);
        if (auto* message = std::get_if<Text>(&change)) refusal = std::move(*message);
        if (!refusal) changes.push_back(std::get<PlanChange>(std::move(change)));
        return !refusal;
    });
    if (refusal) return *std::move(refusal);
    return changes;
}

// Offers are kept for a later Morvelin: a list of none opens, one with offers in it is not dropped
// unread.
std::optional<Text> offersRefusal(const Member& j) {
    if (!j) return std::nullopt;
    if (!j->is(JsonKind::Array)) return wrong("its offers are not a list");
    if (!j->empty()) return wrong("it holds offers, which only a later Morvelin reads");
    return std::nullopt;
}

std::variant<PlanFile, Text> planOf(const JsonValue& j, const Reading& reading) {
    if (reading.strict()) {
        if (const auto other = otherKey(j, {"format", "version", "loan", "firstInstalment", "changes", "offers"}))
            return wrong("it has the key " + quoted(*other) + ", which a plan file does not have");
    }
    PlanFile file;
    auto loan = loanOf(j.member("loan"), reading);
    if (auto* message = std::get_if<Text>(&loan)) return *message;
    file.loan = std::get<PlanLoan>(std::move(loan));
    auto first = firstInstalmentOf(j.member("firstInstalment"));
    if (auto* message = std::get_if<Text>(&first)) return *message;
    file.plan.firstInstalment = std::get<std::optional<Date>>(first);
    auto changes = changesOf(j.member("changes"), reading);
    if (auto* message = std::get_if<Text>(&changes)) return *message;
    file.plan.changes = std::get<std::vector<PlanChange>>(std::move(changes));
    if (reading.strict())
        if (std::optional<Text> refusal = offersRefusal(j.member("offers"))) return *std::move(refusal);
    return file;
}

// An object of the format's own keys on one line, with a space after each colon and comma.
void appendOneLine(std::string& text, const Written& object) {
    text += '{';
    for (auto at = object.begin(); at != object.end(); ++at) {
        if (at != object.begin()) text += ", ";
        text += '"';
        text += at.key();
        text += "\": ";
        text += at->dump();
    }
    text += '}';
}

}  // namespace

std::array<LoanField, 4> fieldsOfMode(int mode) {
    using F = LoanField;
    switch (mode) {
        case 1: return {F::Principal, F::Count, F::PerYear, F::Instalment};
        case 2: return {F::Principal, F::PerYear, F::Rate, F::Instalment};
        case 3: return {F::Count, F::PerYear, F::Rate, F::Instalment};
        default: return {F::Principal, F::Count, F::PerYear, F::Rate};
    }
}

nlohmann::ordered_json changeJson(const PlanChange& c) {
    Written j;
    if (c.afterDate)
        j["afterDate"] = dateText(*c.afterDate);
    else
        j["after"] = c.after;
    j["kind"] = changeKindName(c.kind);
    if (c.toDate)
        j["toDate"] = dateText(*c.toDate);
    else if (c.kind == ChangeKind::Extra || isPeriod(c.kind))
        j["to"] = c.to ? Written(*c.to) : Written("end");
    if (c.every != 1) j["every"] = c.every;
    if (!isPeriod(c.kind)) j[c.kind == ChangeKind::Rate ? "rate" : "amount"] = toUtf8(c.figure);
    if (c.kind != ChangeKind::Instalment) j["keep"] = c.keep == Keep::Instalment ? "instalment" : "term";
    return j;
}

nlohmann::ordered_json chargesJson(const PrepaymentCharges& c) {
    Written j = Written::object();
    for (const auto& [key, figure] : {std::pair{"percent", &c.percent},
                                      {"fixed", &c.fixed},
                                      {"allowancePercent", &c.allowancePercent},
                                      {"allowanceAmount", &c.allowanceAmount}})
        if (!figure->empty()) j[key] = toUtf8(*figure);
    return j;
}

std::string changeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Prepayment: return "prepayment";
        case ChangeKind::Extra: return "extra";
        case ChangeKind::Rate: return "rate";
        case ChangeKind::Instalment: return "instalment";
        case ChangeKind::Holiday: return "holiday";
        case ChangeKind::InterestOnly: return "interestOnly";
    }
    return {};
}

std::string writePlanFile(const PlanFile& file) {
    Written loan;
    loan["mode"] = ModeNames[static_cast<std::size_t>(file.loan.mode)];
    for (LoanField f : fieldsOfMode(file.loan.mode)) {
        const auto& figure = file.loan.figures[static_cast<std::size_t>(f)];
        loan[std::string(LoanFieldKeys[static_cast<std::size_t>(f)])] = toUtf8(figure.value_or(Text()));
    }
    Written head;
    head["format"] = PlanFormat;
    head["version"] = PlanVersion;
    head["loan"] = std::move(loan);
    head["firstInstalment"] =
        file.plan.firstInstalment ? Written(dateText(*file.plan.firstInstalment)) : Written(nullptr);
    if (file.plan.charges) head["charges"] = chargesJson(*file.plan.charges);
    // The changes one a line, so that a plan with a change at every instalment stays well within
    // the most a file may hold.
    std::string text = head.dump(2);
    text.resize(text.size() - 2);  // "\n}"
    text += ",\n  \"changes\": [";
    for (std::size_t i = 0; i < file.plan.changes.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        appendOneLine(text, changeJson(file.plan.changes[i]));
    }
    text += file.plan.changes.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::variant<PlanFile, Text> readPlanFile(std::string_view bytes) {
    if (bytes.size() > MostPlanFileBytes) return wrong("it is larger than 1 MiB");
    JsonDocument document;
    if (const std::optional<std::string> message = document.read(bytes)) return wrong(*message);
    const JsonValue j = document.root();
    if (!j.is(JsonKind::Object)) return wrong("it is not a JSON object");
    if (!isText(j.member("format"), PlanFormat)) return wrong("it is not a Morvelin plan");
    const std::optional<long long> version = wholeNumber(j.member("version"));
    if (!version) return wrong("it has no version");
    if (*version > PlanVersion) return wrong("it is of a later version than this Morvelin reads");
    if (*version < 1) return wrong("it is of an unknown version");
    return planOf(j, Reading{*version});
}

}  // namespace morvelin
