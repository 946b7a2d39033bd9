// A plan file of 9,998 regular payments, one from each instalment to the next of a loan of 9,999
// monthly instalments, as the program writes it: within the 1 MiB a file may hold. The reader checks
// the bytes once, then nlohmann-json's SAX parser goes through them once, so it reads such a file in
// about 5.5 ms; writing it takes about as long.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "loan/plan_file.h"

namespace {

using namespace morvelin;

PlanFile longPlan() {
    PlanFile file{{0, {u"100000", u"9999", u"12", u"1", std::nullopt}}, {parseDate("2027-01-31"), {}}};
    for (int k = 1; k <= 9998; ++k) file.plan.changes.push_back({ChangeKind::Extra, k, k + 1, u"10.25", Keep::Term});
    return file;
}

void ReadingAPlanFileOf9998Changes(benchmark::State& state) {
    const PlanFile file = longPlan();
    const std::string bytes = writePlanFile(file);
    // A file refused, too large to open, or read as another plan measures nothing.
    const auto first = readPlanFile(bytes);
    if (bytes.size() > MostPlanFileBytes || !std::holds_alternative<PlanFile>(first) ||
        std::get<PlanFile>(first) != file) {
        state.SkipWithError("the long plan file does not read back as written");
        return;
    }
    for (auto _ : state) {
        auto read = readPlanFile(bytes);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadingAPlanFileOf9998Changes)->Unit(benchmark::kMillisecond);

void WritingThatPlanFile(benchmark::State& state) {
    const PlanFile file = longPlan();
    for (auto _ : state) {
        auto bytes = writePlanFile(file);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(WritingThatPlanFile)->Unit(benchmark::kMillisecond);

}  // namespace
