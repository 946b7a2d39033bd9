// The schedule of the longest loan the window takes, 9,999 instalments, texts included: every row
// runs the status procedure's conversions once, so the whole schedule costs a few microseconds a row.
#include <benchmark/benchmark.h>

#include <variant>

#include "bench/calculated_loan.h"
#include "loan/schedule.h"

namespace {

using namespace morvelin;

// 1,000,000 over 9,999 months at 5 %, as the Calculate command leaves it.
LoanFigures longestLoan() { return bench::calculatedLoan(u"1000000", u"9999", u"12", u"5"); }

void ScheduleOf9999Instalments(benchmark::State& state) {
    const LoanFigures loan = longestLoan();
    // A schedule that is refused or ends off the totals measures nothing.
    const auto first = computeSchedule(loan);
    const auto* schedule = std::get_if<Schedule>(&first);
    if (schedule == nullptr || schedule->rows.size() != 10000 ||
        schedule->rows.back().paid.total != loan.totalPayable || schedule->rows.back().outstanding.total != u"0") {
        state.SkipWithError("the schedule of the longest loan is wrong");
        return;
    }
    for (auto _ : state) {
        auto result = computeSchedule(loan);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ScheduleOf9999Instalments)->Unit(benchmark::kMillisecond);

}  // namespace
