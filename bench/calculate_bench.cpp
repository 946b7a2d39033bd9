// The searches of one CALCULATE, against a bare loop of as many std::pow calls as the longest linear
// walk would need: the searches should cost a small share of those powers, so the busy overlay is
// barely seen. Each benchmark checks the outcome it times once, before timing it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "form/emi.h"
#include "runtime/text.h"
#include "tools/script/recording_platform.h"

namespace {

using morvelin::EMI;
using morvelin::RecordingPlatform;
using morvelin::Text;
using morvelin::TextBox;

struct Figures {
    const char16_t* mode;
    const char16_t* principal;
    const char16_t* count;
    const char16_t* perYear;
    const char16_t* rate;
    const char16_t* instalment;
};

// What one CALCULATE must leave: the computed field's text and the message shown, if any.
struct Outcome {
    TextBox EMI::*field;
    const char16_t* text;
    const char16_t* message = nullptr;
};

std::string narrow(const Text& t) { return std::string(t.begin(), t.end()); }

// Why the window's state after one CALCULATE is not `expected`; empty when it is.
std::string mismatch(EMI& window, const RecordingPlatform& platform, const Outcome& expected) {
    const Text& got = (window.*expected.field).text();
    if (got != expected.text) return "computed field shows \"" + narrow(got) + "\"";
    const bool wantMessage = expected.message != nullptr;
    if (platform.messages.size() != (wantMessage ? 1u : 0u)) return "wrong number of messages";
    if (wantMessage && platform.messages.front().text != expected.message)
        return "message \"" + narrow(platform.messages.front().text) + "\"";
    return {};
}

// The field texts are set once: the calculation reads them and writes only its own result and
// the totals, so every CALCULATE repeats the same search.
void calculate(benchmark::State& state, const Figures& f, const Outcome& expected) {
    RecordingPlatform platform;
    EMI window(platform);
    window.load();
    window.Combo1.setText(f.mode);
    window.Text2.setText(f.principal);
    window.Text3.setText(f.count);
    window.Text4.setText(f.perYear);
    window.Text5.setText(f.rate);
    window.Text6.setText(f.instalment);
    window.Com_Click();
    if (const std::string why = mismatch(window, platform, expected); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        window.Com_Click();
        platform.messages.clear();
    }
}

constexpr const char16_t* NothingFound =
    u"Please check that the figures entered are proper. The interest percentage is either greater than or equal "
    u"to 100 or is extremely low (possibly negative).";
constexpr const char16_t* BeyondCounts =
    u"The number of installments exceed 9999. Sorry, the program cannot calculate beyond that number of "
    u"installments";

// The program's own typical request: 12.00002 % found, shown as 12.
void RateSearchTypical(benchmark::State& state) {
    calculate(state, {u"Rate of Interest", u"100000", u"12", u"12", u"0", u"8884.88"}, {&EMI::Text5, u"12"});
}
BENCHMARK(RateSearchTypical)->Unit(benchmark::kMicrosecond);

// 100 % a year already passes: the first candidate ends the search, so this is the cost of
// CALCULATE around any search.
void RateSearchFirstCandidate(benchmark::State& state) {
    calculate(state, {u"Rate of Interest", u"100000", u"12", u"12", u"0", u"100000"},
              {&EMI::Text5, u"0",
               u"The figures entered are incorrect. The interest percentage is either greater than or equal to 100 or "
               u"is negative."});
}
BENCHMARK(RateSearchFirstCandidate)->Unit(benchmark::kMicrosecond);

// Thirty years of monthly instalments at 6 %.
void RateSearchThirtyYears(benchmark::State& state) {
    calculate(state, {u"Rate of Interest", u"100000", u"360", u"12", u"0", u"599.55"}, {&EMI::Text5, u"6"});
}
BENCHMARK(RateSearchThirtyYears)->Unit(benchmark::kMicrosecond);

// No rate passes: the longest walk, 200 coarse, 150 medium and two fine passes that run out,
// about 7,350 candidates.
void RateSearchNothingFound(benchmark::State& state) {
    calculate(state, {u"Rate of Interest", u"100000", u"12", u"12", u"0", u"8250"}, {&EMI::Text5, u"0", NothingFound});
}
BENCHMARK(RateSearchNothingFound)->Unit(benchmark::kMicrosecond);

// The instalment never repays: the longest walk, all 9,999 counts.
void CountSearchAllCounts(benchmark::State& state) {
    calculate(state, {u"Total Number of Installments", u"100000", u"0", u"12", u"12", u"100"},
              {&EMI::Text3, u"0", BeyondCounts});
}
BENCHMARK(CountSearchAllCounts)->Unit(benchmark::kMicrosecond);

// The bare cost of the powers of the longest walks, with the bases and exponents of each search.
double barePowRateSearch() {
    double sum = 0;
    double rate = 1;
    for (int i = 0; i < 7350; ++i) {
        sum += std::pow(rate / 12 + 1, 12.0);
        rate -= 0.000136;
    }
    return sum;
}

double barePowCountSearch(double base) {
    double sum = 0;
    for (int k = 1; k <= 9999; ++k) sum += std::pow(base, k / 12.0 * 12.0);
    return sum;
}

void BarePowRateSearch(benchmark::State& state) {
    // Every power lies between 1 and (1 + 1/12)^12.
    const double sum = barePowRateSearch();
    if (!(sum > 7350 && sum < 7350 * std::pow(1 + 1.0 / 12, 12.0))) {
        state.SkipWithError("the powers do not add up");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(barePowRateSearch());
}
BENCHMARK(BarePowRateSearch)->Unit(benchmark::kMicrosecond);

void BarePowCountSearch(benchmark::State& state) {
    double base = 1.01;
    benchmark::DoNotOptimize(base);
    // The powers are the geometric series base + base^2 + ... + base^9999.
    const double series = base * (std::pow(base, 9999.0) - 1) / (base - 1);
    if (std::abs(barePowCountSearch(base) / series - 1) > 1e-9) {
        state.SkipWithError("the powers do not add up to their series");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(barePowCountSearch(base));
}
BENCHMARK(BarePowCountSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
