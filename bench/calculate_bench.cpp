// The longest searches that one CALCULATE can run, against a bare loop of as many std::pow calls:
// the searches should cost little more than their powers, so the busy overlay is barely seen.
#include <benchmark/benchmark.h>

#include <cmath>

#include "form/emi.h"
#include "tools/script/recording_platform.h"

namespace {

using morvelin::EMI;
using morvelin::RecordingPlatform;

struct Figures {
    const char16_t* mode;
    const char16_t* principal;
    const char16_t* count;
    const char16_t* perYear;
    const char16_t* rate;
    const char16_t* instalment;
};

void calculate(benchmark::State& state, const Figures& f) {
    RecordingPlatform platform;
    EMI window(platform);
    window.load();
    window.Combo1.setText(f.mode);
    for (auto _ : state) {
        // Program writes raise the change reactions as typing would.
        window.Text2.setText(f.principal);
        window.Text3.setText(f.count);
        window.Text4.setText(f.perYear);
        window.Text5.setText(f.rate);
        window.Text6.setText(f.instalment);
        window.Com_Click();
        platform.messages.clear();
    }
}

// No rate passes: 200 coarse, 150 medium and two fine passes that run out, about 7,350 candidates.
void RateSearchNothingFound(benchmark::State& state) {
    calculate(state, {u"Rate of Interest", u"100000", u"12", u"12", u"0", u"8250"});
}
BENCHMARK(RateSearchNothingFound)->Unit(benchmark::kMicrosecond);

// The instalment never repays: all 9,999 counts.
void CountSearchAllCounts(benchmark::State& state) {
    calculate(state, {u"Total Number of Installments", u"100000", u"0", u"12", u"12", u"100"});
}
BENCHMARK(CountSearchAllCounts)->Unit(benchmark::kMicrosecond);

// The bare cost of the powers alone, with the bases and exponents of each search.
void BarePowRateSearch(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        double rate = 1;
        for (int i = 0; i < 7350; ++i) {
            sum += std::pow(rate / 12 + 1, 12.0);
            rate -= 0.000136;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BarePowRateSearch)->Unit(benchmark::kMicrosecond);

void BarePowCountSearch(benchmark::State& state) {
    double base = 1.01;
    benchmark::DoNotOptimize(base);
    for (auto _ : state) {
        double sum = 0;
        for (int k = 1; k <= 9999; ++k) sum += std::pow(base, k / 12.0 * 12.0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BarePowCountSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
