// A plan of 9,999 monthly instalments with an extra payment at every one of them: 9,999
// recomputations, the first half keeping the instalment, the second half the term. Each
// recomputation costs the rows up to the next change and a search of the count, so the whole plan
// costs a few microseconds an instalment.
#include <benchmark/benchmark.h>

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
    if (plan == nullptr || plan->segments.size() < plan->rows.size() || plan->rows.size() < 9000 ||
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

}  // namespace
