// The plan file reader under arbitrary bytes: every file is either refused with a message or read
// as a plan that, written again, reads back the same; a plan read is then opened as the window
// opens it (its loan typed in, CALCULATE pressed) and computed with its comparisons. The document
// it builds from nlohmann-json's SAX events agrees with nlohmann-json's own parse: a value it
// reads, that one reads as the same value, and a syntax error it finds, that one finds too. A
// crash, a sanitizer report or an abort below is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "form/emi.h"
#include "loan/json_document.h"
#include "loan/plan.h"
#include "loan/plan_file.h"
#include "tools/script/recording_platform.h"

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "plan file breach: %s\n", what);
    std::abort();
}

nlohmann::json asNlohmann(const morvelin::JsonValue& v) {
    using morvelin::JsonKind;
    switch (v.kind()) {
        case JsonKind::Null: return nullptr;
        case JsonKind::False: return false;
        case JsonKind::True: return true;
        case JsonKind::Number: return std::visit([](auto n) { return nlohmann::json(n); }, v.number());
        case JsonKind::String: return std::string(v.text());
        case JsonKind::Array: {
            nlohmann::json items = nlohmann::json::array();
            v.forEachItem([&](const morvelin::JsonValue& item) {
                items.push_back(asNlohmann(item));
                return true;
            });
            return items;
        }
        case JsonKind::Object: break;
    }
    nlohmann::json members = nlohmann::json::object();
    v.forEachMember([&](std::string_view key, const morvelin::JsonValue& value) {
        members[std::string(key)] = asNlohmann(value);
        return true;
    });
    return members;
}

void compareWithNlohmann(std::string_view bytes) {
    morvelin::JsonDocument document;
    const std::optional<std::string> why = document.read(bytes);
    const auto theirs = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!why && (theirs.is_discarded() || asNlohmann(document.root()) != theirs))
        breach("the JSON reader reads a value that nlohmann-json reads otherwise");
    const bool syntax = why && (why->starts_with("it has a JSON syntax error") || why->starts_with("its JSON is cut"));
    if (syntax && !theirs.is_discarded()) breach("the JSON reader finds a syntax error where nlohmann-json finds none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvelin;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    compareWithNlohmann(bytes);
    const std::variant<PlanFile, Text> read = readPlanFile(bytes);
    if (const auto* why = std::get_if<Text>(&read)) {
        if (why->empty()) breach("a file refused without a reason");
        return 0;
    }
    const PlanFile& file = std::get<PlanFile>(read);
    const std::variant<PlanFile, Text> again = readPlanFile(writePlanFile(file));
    if (!std::holds_alternative<PlanFile>(again) || std::get<PlanFile>(again) != file)
        breach("a plan written again does not read back the same");

    RecordingPlatform platform;
    EMI window(platform);
    window.load();
    if (const std::optional<Text> failure = putOnMainPanel(window, file.loan)) {
        if (failure->empty()) breach("a loan refused without a reason");
        return 0;
    }
    if (!platform.messages.empty()) breach("opening a plan showed a message box");
    const auto compared = comparePlan(loanOnScreen(window), file.plan);
    if (const auto* message = std::get_if<Text>(&compared); message && message->empty())
        breach("a plan that cannot be computed without a reason");
    return 0;
}
