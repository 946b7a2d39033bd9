// The plan file reader under arbitrary bytes: every file is either refused with a message or read
// as a plan that, written again, reads back the same; a plan read is then opened as the window
// opens it (its loan typed in, CALCULATE pressed) and computed with its comparisons. A crash, a
// sanitizer report or an abort below is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "form/emi.h"
#include "loan/plan.h"
#include "loan/plan_file.h"
#include "tools/script/recording_platform.h"

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "plan file breach: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvelin;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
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
