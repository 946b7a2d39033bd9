#include "loan/plan_file.h"

#include <nlohmann/json.hpp>

#include "loan/captions.h"
#include "loan/limits.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

// A figure of the file: a text of digits and at most one point, as a field could hold it.
bool figureText(const Json& j) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty() || s.size() > 16) return false;
    bool digit = false, point = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::optional<ChangeKind> kindNamed(const std::string& name) {
    if (name == "prepayment") return ChangeKind::Prepayment;
    if (name == "extra") return ChangeKind::Extra;
    if (name == "rate") return ChangeKind::Rate;
    return std::nullopt;
}

Text wrong(const std::string& what) { return fromUtf8(what); }

std::variant<PlanChange, Text> changeOf(const Json& j, std::size_t index) {
    const std::string where = "change " + std::to_string(index + 1);
    if (!j.is_object()) return wrong(where + " is not an object");
    PlanChange c;
    const auto kind =
        j.contains("kind") && j["kind"].is_string() ? kindNamed(j["kind"].get<std::string>()) : std::nullopt;
    if (!kind) return wrong(where + " has no kind \"prepayment\", \"extra\" or \"rate\"");
    c.kind = *kind;
    if (!j.contains("after") || !j["after"].is_number_integer())
        return wrong(where + " has no whole installment number \"after\"");
    const auto after = j["after"].get<long long>();
    if (after < 1 || after > MostInstalments) return wrong(where + " comes after an installment out of range");
    c.after = static_cast<int>(after);
    const char* figureKey = c.kind == ChangeKind::Rate ? "rate" : "amount";
    if (!j.contains(figureKey) || !figureText(j[figureKey]))
        return wrong(where + " has no figure \"" + figureKey + "\" (a text of digits)");
    c.figure = fromUtf8(j[figureKey].get<std::string>());
    if (c.kind == ChangeKind::Extra) {
        if (!j.contains("to")) return wrong(where + " has no last installment \"to\"");
        if (j["to"].is_string() && j["to"].get<std::string>() == "end") {
            c.to = std::nullopt;
        } else if (j["to"].is_number_integer()) {
            const auto to = j["to"].get<long long>();
            if (to < 1 || to > MostInstalments) return wrong(where + " ends at an installment out of range");
            c.to = static_cast<int>(to);
        } else {
            return wrong(where + " has a last installment \"to\" that is neither a number nor \"end\"");
        }
    }
    const std::string keep = j.contains("keep") && j["keep"].is_string() ? j["keep"].get<std::string>() : "";
    if (keep != "instalment" && keep != "term") return wrong(where + " keeps neither \"instalment\" nor \"term\"");
    c.keep = keep == "instalment" ? Keep::Instalment : Keep::Term;
    if (const std::optional<Text> refusal = changeRefusal(c)) return wrong(where + ": ") + *refusal;
    return c;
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
    Json j;
    j["after"] = c.after;
    j["kind"] = changeKindName(c.kind);
    if (c.kind == ChangeKind::Extra) j["to"] = c.to ? Json(*c.to) : Json("end");
    j[c.kind == ChangeKind::Rate ? "rate" : "amount"] = toUtf8(c.figure);
    j["keep"] = c.keep == Keep::Instalment ? "instalment" : "term";
    return j;
}

std::string changeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Prepayment: return "prepayment";
        case ChangeKind::Extra: return "extra";
        case ChangeKind::Rate: return "rate";
    }
    return {};
}

std::string writePlanFile(const PlanFile& file) {
    Json loan;
    loan["mode"] = toUtf8(Text(ModeCaptions[static_cast<std::size_t>(file.loan.mode)]));
    for (LoanField f : fieldsOfMode(file.loan.mode)) {
        const auto& figure = file.loan.figures[static_cast<std::size_t>(f)];
        loan[std::string(LoanFieldKeys[static_cast<std::size_t>(f)])] = toUtf8(figure.value_or(Text()));
    }
    Json changes = Json::array();
    for (const PlanChange& c : file.plan.changes) changes.push_back(changeJson(c));
    Json out;
    out["format"] = PlanFormat;
    out["version"] = PlanVersion;
    out["loan"] = std::move(loan);
    out["firstInstalment"] = file.plan.firstInstalment ? Json(dateText(*file.plan.firstInstalment)) : Json(nullptr);
    out["changes"] = std::move(changes);
    return out.dump(2) + "\n";
}

std::variant<PlanFile, Text> readPlanFile(std::string_view bytes) {
    if (bytes.size() > MostPlanFileBytes) return wrong("it is larger than 1 MiB");
    const Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return wrong("it is not a JSON object");
    if (!j.contains("format") || j["format"] != PlanFormat) return wrong("it is not a Morvelin plan");
    if (!j.contains("version") || !j["version"].is_number_integer()) return wrong("it has no version");
    if (j["version"].get<long long>() > PlanVersion) return wrong("it is of a later version than this Morvelin reads");
    if (j["version"].get<long long>() != PlanVersion) return wrong("it is of an unknown version");

    PlanFile file;
    if (!j.contains("loan") || !j["loan"].is_object()) return wrong("it holds no loan");
    const Json& loan = j["loan"];
    const std::string mode = loan.contains("mode") && loan["mode"].is_string() ? loan["mode"].get<std::string>() : "";
    file.loan.mode = -1;
    for (std::size_t i = 0; i < ModeCaptions.size(); ++i)
        if (toUtf8(Text(ModeCaptions[i])) == mode) file.loan.mode = static_cast<int>(i);
    if (file.loan.mode < 0) return wrong("its loan names no mode of the calculator");
    for (LoanField f : fieldsOfMode(file.loan.mode)) {
        const std::string key(LoanFieldKeys[static_cast<std::size_t>(f)]);
        if (!loan.contains(key)) return wrong("its loan has no figure \"" + key + "\"");
        if (!figureText(loan[key])) return wrong("its loan's figure \"" + key + "\" is not a number");
        file.loan.figures[static_cast<std::size_t>(f)] = fromUtf8(loan[key].get<std::string>());
    }

    if (j.contains("firstInstalment") && !j["firstInstalment"].is_null()) {
        const auto date =
            j["firstInstalment"].is_string() ? parseDate(j["firstInstalment"].get<std::string>()) : std::nullopt;
        if (!date) return wrong("its first installment is no date of the form YYYY-MM-DD");
        file.plan.firstInstalment = date;
    }
    if (j.contains("changes")) {
        if (!j["changes"].is_array()) return wrong("its changes are not a list");
        for (std::size_t i = 0; i < j["changes"].size(); ++i) {
            auto change = changeOf(j["changes"][i], i);
            if (auto* message = std::get_if<Text>(&change)) return *message;
            file.plan.changes.push_back(std::get<PlanChange>(change));
        }
    }
    return file;
}

}  // namespace morvelin
