#include "loan/candidate_grid.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "loan/partition_point.h"
#include "runtime/float_check.h"

namespace morvelin {

CandidateGrid::CandidateGrid(double start, double step, double bound)
    : start_(start), step_(step), bound_(bound), next_(start) {
    runs_.reserve(InlineRuns);
    ended_ = next_ < bound_;
}

// Adds the run that starts at next_. A candidate s lies in the binade [lower, 2 lower), whose doubles
// are the multiples of ulp; s + step then rounds to s + round(step / ulp) * ulp as long as the result
// stays in the binade and step / ulp is not a tie. Other sums are added one at a time.
void CandidateGrid::extend() {
    const double s = next_;
    std::int64_t length = 0;
    double whole = 0;
    double ulp = 0;
    if (s >= 0x1p-900 && s <= DBL_MAX) {
        // The binade's floor and ulp from the exponent bits of s.
        const std::uint64_t biased = std::bit_cast<std::uint64_t>(s) >> 52;
        const double lower = std::bit_cast<double>(biased << 52);
        ulp = std::bit_cast<double>((biased - 52) << 52);
        const double room = (s - lower) / ulp;  // grid steps above the binade's floor, exact
        const double steps = step_ / ulp;       // exact: a power of two scales it
        whole = std::nearbyint(steps);
        if (whole < 0 && steps - std::floor(steps) != 0.5 && -whole < room) {
            // Every result down to the floor plus one ulp is rounded on this binade's grid.
            length = (static_cast<std::int64_t>(room) - 1) / static_cast<std::int64_t>(-whole);
        }
    }
    if (length >= 1) {
        runs_.push_back({built_, s, whole * ulp});
        built_ += static_cast<std::size_t>(length);
        next_ = s + static_cast<double>(length * static_cast<std::int64_t>(whole)) * ulp;
    } else {
        runs_.push_back({built_, s, 0});
        built_ += 1;
        next_ = checked::add(s, step_);
    }
    ended_ = next_ < bound_;
}

double CandidateGrid::at(std::size_t k) const {
    const auto run = std::ranges::upper_bound(runs_, k, {}, &Run::first) - 1;
    return run->value + static_cast<double>(k - run->first) * run->increment;
}

std::optional<double> CandidateGrid::candidate(std::size_t k) {
    while (built_ <= k && !ended_) extend();
    if (k >= built_) return std::nullopt;
    const double c = at(k);
    return c >= bound_ ? std::optional(c) : std::nullopt;
}

double CandidateGrid::operator[](std::size_t k) { return candidate(k).value_or(next_); }

std::size_t CandidateGrid::size() {
    while (!ended_) extend();
    return partitionPoint(std::size_t{0}, built_, [this](std::size_t k) { return at(k) >= bound_; });
}

std::size_t CandidateGrid::firstBelow(double value) {
    if (!(value > bound_)) return size();
    // The nominal place start + k * step is off by far less than a step; step to the exact one.
    const double nominal = std::ceil((start_ - value) / -step_);
    std::size_t k = nominal > 0 ? static_cast<std::size_t>(std::min(nominal, 1e12)) : 0;
    while (k > 0 && (!has(k - 1) || at(k - 1) < value)) --k;
    while (has(k) && at(k) >= value) ++k;
    return k;
}

}  // namespace morvelin
