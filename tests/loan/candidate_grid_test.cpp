// The candidate grid against the sums a walk accumulates: every candidate of each pass, bit for bit,
// for the starts the rate search really uses and for arbitrary ones.
#include "loan/candidate_grid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "runtime/conversions.h"

namespace {

using morvelin::CandidateGrid;
using morvelin::LenientNumber;
using morvelin::NumberText;

constexpr double Bound = 0.000000001;

struct Pass {
    double start;
    double step;
};

struct Row {
    std::string name;
    std::vector<Pass> passes;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

std::vector<double> walk(const Pass& p) {
    std::vector<double> c;
    for (double v = p.start; v >= Bound; v = v + p.step) c.push_back(v);
    return c;
}

std::vector<Row> rows() {
    const std::vector<double> coarse = walk({1, -0.005});
    std::vector<Pass> media;
    // A fine pass runs down to the bound, up to ten million candidates: one row each, so that they
    // run side by side.
    std::vector<Row> fines;
    for (std::size_t k = 0; k + 1 < coarse.size(); ++k) {
        const Pass medium{LenientNumber(NumberText(coarse[k])) + 0.005, -0.0001};
        media.push_back(medium);
        const std::vector<double> m = walk(medium);
        if (k % 40 == 0) {
            for (std::size_t j : {std::size_t{1}, m.size() / 3, m.size() - 2})
                fines.push_back({"fine_after_coarse_" + std::to_string(k) + "_medium_" + std::to_string(j),
                                 {{LenientNumber(NumberText(m[j])) + 0.0001, -0.0000001}}});
        }
    }
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> start(0.0000001, 1.01);
    std::vector<Pass> arbitrary;
    for (double step : {-0.005, -0.0001, -0.0000001, -0.00123, -0.0000037})
        for (int i = 0; i < 6; ++i) arbitrary.push_back({start(rng) * (step < -0.00001 ? 1 : 0.01), step});
    std::vector<Row> all = {{"coarse", {{1, -0.005}}},
                            {"medium_after_every_coarse_candidate", media},
                            {"arbitrary_starts_and_steps", arbitrary}};
    all.insert(all.end(), fines.begin(), fines.end());
    return all;
}

class Grid : public ::testing::TestWithParam<Row> {};

TEST_P(Grid, EveryCandidateIsTheAccumulatedSum) {
    for (const Pass& p : GetParam().passes) {
        const std::vector<double> expected = walk(p);
        CandidateGrid grid(p.start, p.step, Bound);
        ASSERT_EQ(grid.size(), expected.size()) << "start " << p.start << " step " << p.step;
        // A pass holds up to ten million candidates: all are compared, the first that differs is reported.
        std::size_t same = 0;
        while (same < expected.size() && grid.has(same) && grid[same] == expected[same]) ++same;
        if (same < expected.size()) {
            ASSERT_TRUE(grid.has(same)) << "candidate " << same << " from " << p.start << " step " << p.step;
            ASSERT_EQ(grid[same], expected[same]) << "candidate " << same << " from " << p.start << " step " << p.step;
        }
        EXPECT_FALSE(grid.has(expected.size()));
        // The first candidate below a value, at candidates themselves and between them.
        for (std::size_t k = 0; k < expected.size(); k += 1 + expected.size() / 7) {
            EXPECT_EQ(CandidateGrid(p.start, p.step, Bound).firstBelow(expected[k]), k + 1);
            if (k > 0) {
                EXPECT_EQ(CandidateGrid(p.start, p.step, Bound).firstBelow((expected[k] + expected[k - 1]) / 2), k);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, Grid, ::testing::ValuesIn(rows()), [](const auto& info) { return info.param.name; });

}  // namespace
