// The APR and the APRC of an offer of 360 monthly instalments with an upfront fee paid at signing,
// a fee with every instalment and one with the last, and a long first period of a month and 17 days:
// the rates alone, on the offer's cash flows and times, as the list works them out for each offer.
#include <benchmark/benchmark.h>

#include <variant>

#include "loan/offer.h"
#include "loan/offer_times.h"

namespace {

using namespace morvelin;

struct Case {
    LoanFlows flows;
    OfferTimes times;
};

// The offer's flows and times, or none when its figures are not the ones worked out elsewhere.
std::optional<Case> mortgage() {
    const Offer offer{u"mortgage",
                      {u"250000", u"360", u"12", Quote::Rate, u"6.5"},
                      {UpfrontFee{u"1", true, FeeWay::Paid}, u"10", u"150",
                       OfferDates{*parseDate("2026-01-15"), *parseDate("2026-03-01")}}};
    const auto figures = computeOffer(offer, u"Offer 1");
    const auto* f = std::get_if<OfferFigures>(&figures);
    if (f == nullptr || f->instalment != 158017 || f->amountFinanced != 24750000 || f->apr.shown != u"6.63" ||
        f->aprc.shown != u"6.8")
        return std::nullopt;
    const auto times = datedTimes(offer.costs.dates->payout, offer.costs.dates->first, 12);
    if (!times || times->apr.oddDays != 17) return std::nullopt;
    return Case{{f->amountFinanced, f->instalment + 1000, 15000, 360}, *times};
}

void AprOf360MonthlyInstalmentsWithFeesAndAnOddFirstPeriod(benchmark::State& state) {
    const auto c = mortgage();
    if (!c || annualPercentageRate(c->flows, c->times.apr, 12).shown != u"6.63") {
        state.SkipWithError("the offer's APR is wrong");
        return;
    }
    for (auto _ : state) {
        auto apr = annualPercentageRate(c->flows, c->times.apr, 12);
        benchmark::DoNotOptimize(apr);
    }
}
BENCHMARK(AprOf360MonthlyInstalmentsWithFeesAndAnOddFirstPeriod)->Unit(benchmark::kNanosecond);

void AprcOf360MonthlyInstalmentsWithFeesAndAnOddFirstPeriod(benchmark::State& state) {
    const auto c = mortgage();
    if (!c || annualPercentageRateOfCharge(c->flows, c->times.aprc).shown != u"6.8") {
        state.SkipWithError("the offer's APRC is wrong");
        return;
    }
    for (auto _ : state) {
        auto aprc = annualPercentageRateOfCharge(c->flows, c->times.aprc);
        benchmark::DoNotOptimize(aprc);
    }
}
BENCHMARK(AprcOf360MonthlyInstalmentsWithFeesAndAnOddFirstPeriod)->Unit(benchmark::kNanosecond);

}  // namespace
