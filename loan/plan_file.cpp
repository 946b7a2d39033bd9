#include "loan/plan_file.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "loan/captions.h"
#include "loan/json_document.h"
#include "loan/json_text.h"
#include "loan/limits.h"
#include "loan/plan_file_offers.h"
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

std::optional<ChangeKind> kindNamed(const Member& j, const Reading& reading) {
    if (isText(j, "prepayment")) return ChangeKind::Prepayment;
    if (isText(j, "extra")) return ChangeKind::Extra;
    if (isText(j, "rate")) return ChangeKind::Rate;
    if (!reading.strict()) return std::nullopt;
    if (isText(j, "instalment")) return ChangeKind::Instalment;
    if (isText(j, "holiday")) return ChangeKind::Holiday;
    if (isText(j, "interestOnly")) return ChangeKind::InterestOnly;
    return std::nullopt;
}

// A day of the form YYYY-MM-DD, or what is wrong with it, said of `what`.
std::variant<Date, std::string> dayOf(const JsonValue& j, const std::string& what) {
    if (!j.is(JsonKind::String) || !dateForm(j.text())) return what + " is no date of the form YYYY-MM-DD";
    const std::optional<Date> date = parseDate(j.text());
    if (!date) return what + " " + std::string(j.text()) + " is not a day of the calendar";
    return *date;
}

// An instalment number from 1 to MostInstalments in `key`, or a day in `dateKey` (version 2).
std::optional<std::string> placeOf(const JsonValue& j, const char* key, const char* dateKey, const std::string& where,
                                   std::optional<int>& number, std::optional<Date>& date, bool endAllowed) {
    if (const Member day = j.member(dateKey)) {
        auto read = dayOf(*day, where + "'s \"" + dateKey + "\"");
        if (auto* message = std::get_if<std::string>(&read)) return *message;
        date = std::get<Date>(read);
        return std::nullopt;
    }
    const Member at = j.member(key);
    if (!at) return where + " has no installment number \"" + key + "\"";
    if (endAllowed && isText(at, "end")) return std::nullopt;
    const std::optional<long long> n = at->wholeNumber();
    if (!n)
        return where + " has " +
               (endAllowed ? "a last installment \"to\" that is neither a number nor \"end\""
                           : "no whole installment number \"" + std::string(key) + "\"");
    if (*n < 1 || *n > MostInstalments)
        return where + (std::string(key) == "after" ? " comes after an installment out of range"
                                                    : " ends at an installment out of range");
    number = static_cast<int>(*n);
    return std::nullopt;
}

std::variant<PlanChange, Text> changeOf(const JsonValue& j, std::size_t index, const Reading& reading) {
    const std::string where = "change " + std::to_string(index + 1);
    if (!j.is(JsonKind::Object)) return wrong(where + " is not an object");
    PlanChange c;
    const auto kind = kindNamed(j.member("kind"), reading);
    if (!kind)
        return wrong(where + (reading.strict() ? " has no kind \"prepayment\", \"extra\", \"rate\", \"instalment\", "
                                                 "\"holiday\" or \"interestOnly\""
                                               : " has no kind \"prepayment\", \"extra\" or \"rate\""));
    c.kind = *kind;
    const bool period = isPeriod(c.kind), ranged = period || c.kind == ChangeKind::Extra;
    const char* figureKey = period ? nullptr : c.kind == ChangeKind::Rate ? "rate" : "amount";
    if (reading.strict()) {
        std::vector<std::string_view> known = {"after", "afterDate", "kind"};
        if (ranged) known.insert(known.end(), {"to", "toDate"});
        if (c.kind == ChangeKind::Extra) known.push_back("every");
        if (figureKey) known.push_back(figureKey);
        if (c.kind != ChangeKind::Instalment) known.push_back("keep");
        std::optional<std::string_view> other;
        j.forEachMember([&](std::string_view key, const JsonValue&) {
            if (std::find(known.begin(), known.end(), key) == known.end()) other = key;
            return !other;
        });
        if (other)
            return wrong(where + " has the key " + quoted(*other) + ", which a change of kind \"" +
                         changeKindName(c.kind) + "\" does not have");
    }
    std::optional<int> after;
    if (const auto message = placeOf(j, "after", reading.strict() ? "afterDate" : "", where, after, c.afterDate, false))
        return wrong(*message);
    c.after = after.value_or(1);
    if (figureKey) {
        const Member figure = j.member(figureKey);
        const std::optional<FigureFault> fault = figure ? figureFault(*figure) : FigureFault::NotNumber;
        if (fault == FigureFault::Negative)
            return wrong(where + "'s " + figureKey + " is negative: it must be above 0");
        if (fault == FigureFault::TooLong) return wrong(where + "'s " + figureKey + " is too long: " + TooLong);
        if (fault) return wrong(where + " has no figure \"" + figureKey + "\" (a text of digits)");
        c.figure = fromUtf8(figure->text());
    }
    if (ranged) {
        if (!j.member("to") && !(reading.strict() && j.member("toDate")))
            return wrong(where + " has no last installment \"to\"");
        if (const auto message =
                placeOf(j, "to", reading.strict() ? "toDate" : "", where, c.to, c.toDate, c.kind == ChangeKind::Extra))
            return wrong(*message);
    }
    if (const Member every = j.member("every")) {
        const std::optional<long long> n = every->wholeNumber();
        if (!n || *n < 1 || *n > MostInstalments)
            return wrong(where + "'s \"every\" is no whole number from 1 to " + std::to_string(MostInstalments));
        c.every = static_cast<int>(*n);
    }
    if (c.kind != ChangeKind::Instalment) {
        const Member keep = j.member("keep");
        if (!isText(keep, "instalment") && !isText(keep, "term"))
            return wrong(where + " keeps neither \"instalment\" nor \"term\"");
        c.keep = isText(keep, "instalment") ? Keep::Instalment : Keep::Term;
    }
    if (const std::optional<Text> refusal = changeRefusal(c)) return wrong(where + ": ") + *refusal;
    return c;
}

// The prepayment charges of a version 2 file.
std::variant<std::optional<PrepaymentCharges>, Text> chargesOf(const Member& j) {
    if (!j) return std::optional<PrepaymentCharges>();
    if (!j->is(JsonKind::Object)) return wrong("its charges are not an object");
    PrepaymentCharges charges;
    const std::array<std::pair<std::string_view, Text*>, 4> figures = {{{"percent", &charges.percent},
                                                                        {"fixed", &charges.fixed},
                                                                        {"allowancePercent", &charges.allowancePercent},
                                                                        {"allowanceAmount", &charges.allowanceAmount}}};
    std::optional<std::string> wrongKey;
    j->forEachMember([&](std::string_view key, const JsonValue& value) {
        const auto it = std::find_if(figures.begin(), figures.end(), [&](const auto& f) { return f.first == key; });
        if (it == figures.end()) {
            wrongKey = "its charges have the key " + quoted(key) + ", which charges do not have";
        } else if (figureFault(value)) {
            wrongKey = "its charges' " + quoted(key) + " is not a figure";
        } else {
            *it->second = fromUtf8(value.text());
        }
        return !wrongKey;
    });
    if (wrongKey) return wrong(*wrongKey);
    if (const std::optional<Text> refusal = chargesRefusal(charges)) return wrong("its charges: ") + *refusal;
    return std::optional<PrepaymentCharges>(std::move(charges));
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

std::variant<PlanFile, Text> planOf(const JsonValue& j, const Reading& reading) {
    if (reading.strict()) {
        if (const auto other =
                otherKey(j, {"format", "version", "loan", "firstInstalment", "charges", "changes", "offers"}))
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
    if (reading.strict()) {
        auto charges = chargesOf(j.member("charges"));
        if (auto* message = std::get_if<Text>(&charges)) return *message;
        file.plan.charges = std::get<std::optional<PrepaymentCharges>>(std::move(charges));
    }
    if (const Member offers = j.member("offers"); offers && reading.strict()) {
        auto read = offersOf(*offers);
        if (auto* message = std::get_if<Text>(&read)) return *message;
        file.offers = std::get<PlanOffers>(std::move(read));
    }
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
    text += file.plan.changes.empty() ? "]" : "\n  ]";
    // The offers one a line after them, when there are any.
    const std::vector<Written> offers = offersJson(file.offers);
    if (!offers.empty()) text += ",\n  \"offers\": [";
    for (std::size_t i = 0; i < offers.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        appendOneLine(text, offers[i]);
    }
    text += offers.empty() ? "\n}\n" : "\n  ]\n}\n";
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
