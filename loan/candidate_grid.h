#pragma once
// The candidates of one pass of the rate search: start, start + step, ... each the previous one plus
// the step in double precision (an accumulated sum, not start + k * step), while at least a bound.
// Any candidate is found by its index without adding up all those before it.
#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <vector>

namespace morvelin {

class CandidateGrid {
public:
    // `step` is negative; the pass ends before its first candidate below `bound` (> 0).
    CandidateGrid(double start, double step, double bound);
    // The runs live in the grid itself as long as they fit.
    CandidateGrid(const CandidateGrid&) = delete;
    CandidateGrid& operator=(const CandidateGrid&) = delete;

    // Candidate k, when the pass has it: it and all before it are at least the bound.
    std::optional<double> candidate(std::size_t k);
    // Whether the pass has candidate k.
    bool has(std::size_t k) { return candidate(k).has_value(); }
    // Candidate k, which the pass must have.
    double operator[](std::size_t k);
    // The index of the first candidate below `value`, or the number of candidates if there is none.
    std::size_t firstBelow(double value);
    // The number of candidates.
    std::size_t size();

private:
    // Inside one binade every sum of a grid value and the step rounds by the same amount, so the
    // candidates from `first` on, up to the next run, are value + (k - first) * increment exactly.
    struct Run {
        std::size_t first;
        double value;
        double increment;
    };
    void extend();
    double at(std::size_t k) const;

    double start_;
    double step_;
    double bound_;
    static constexpr std::size_t InlineRuns = 80;  // about two runs a binade from 1 down to the bound
    alignas(Run) std::array<std::byte, InlineRuns * sizeof(Run)> storage_;
    std::pmr::monotonic_buffer_resource resource_{storage_.data(), storage_.size()};
    std::pmr::vector<Run> runs_{&resource_};
    std::size_t built_ = 0;  // the candidates covered by runs_
    double next_;            // candidate built_, not yet in a run
    bool ended_ = false;     // next_ is below the bound
};

}  // namespace morvelin
