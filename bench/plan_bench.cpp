// A plan of 9,999 monthly instalments with an extra payment at every one of them, the first half
// keeping the instalment, the second half the term: a row of the account at each, and from the
// middle on a new instalment from CALCULATE at each.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "bench/calculated_loan.h"
#include "loan/plan.h"

namespace {

using namespace morvelin;

// 100,000 over 9,999 months at 1 %, as the Calculate command leaves it.
LoanFigures longMonthlyLoan() { return bench::calculatedLoan(u"100000", u"9999", u"12", u"1"); }

const Plan ExtraAtEveryInstalment{std::nullopt,
                                  {{ChangeKind::Extra, 1, 5000, u"0.01", Keep::Instalment},
                                   {ChangeKind::Extra, 5001, std::nullopt, u"0.01", Keep::Term}}};

void PlanWithAnExtraPaymentAtEveryInstalment(benchmark::State& state) {
    const LoanFigures loan = longMonthlyLoan();
    // A plan that is refused, or that does not recompute at every instalment, measures nothing.
    const auto first = computePlan(loan, ExtraAtEveryInstalment);
    const auto* plan = std::get_if<PlanResult>(&first);
    if (plan == nullptr || plan->segments.size() < 2 || plan->rows.size() < 9000 ||
        plan->rows.back().outstanding != u"0") {
        state.SkipWithError("the plan of the long loan is wrong");
        return;
    }
    for (auto _ : state) {
        auto result = computePlan(loan, ExtraAtEveryInstalment);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(PlanWithAnExtraPaymentAtEveryInstalment)->Unit(benchmark::kMillisecond);

// The same plan beside the loan as it stands and its other options, as the window compares it.
void ComparisonOfThatPlan(benchmark::State& state) {
    const LoanFigures loan = longMonthlyLoan();
    const auto first = comparePlan(loan, ExtraAtEveryInstalment);
    const auto* compared = std::get_if<PlanComparison>(&first);
    if (compared == nullptr || !compared->keepInstalment || !compared->keepTerm ||
        compared->keepInstalment->instalments >= compared->asItStands.instalments) {
        state.SkipWithError("the comparison of the long loan is wrong");
        return;
    }
    for (auto _ : state) {
        auto result = comparePlan(loan, ExtraAtEveryInstalment);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ComparisonOfThatPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same comparison on the loan's schedule, as the schedule window has it already.
void ComparisonOfThatPlanOnItsSchedule(benchmark::State& state) {
    const LoanFigures loan = longMonthlyLoan();
    auto computed = computeSchedule(loan);
    if (!std::holds_alternative<Schedule>(computed)) {
        state.SkipWithError("the long loan has no schedule");
        return;
    }
    const auto schedule = std::make_shared<const Schedule>(std::get<Schedule>(std::move(computed)));
    if (comparePlan(loan, ExtraAtEveryInstalment, schedule) != comparePlan(loan, ExtraAtEveryInstalment)) {
        state.SkipWithError("the comparison on the schedule is not the same");
        return;
    }
    for (auto _ : state) {
        auto result = comparePlan(loan, ExtraAtEveryInstalment, schedule);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ComparisonOfThatPlanOnItsSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
