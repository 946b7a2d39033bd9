// The yearly rate that a given instalment repays a loan at, found by three nested passes down from
// 100 % a year. The result depends on the exact candidates, accumulated sums included, so each pass
// keeps the candidates of a linear walk; only the candidate that stops the walk is found by
// bisection.
#include "loan/rate_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "loan/candidate_grid.h"
#include "loan/instalment.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

namespace {

constexpr double Bound = 0.000000001;  // a pass runs while its candidate is at least this
constexpr double NoThreshold = -std::numeric_limits<double>::infinity();

struct LoanWithoutRate {
    double P;  // principal
    double m;  // instalments in one year
    double y;  // years: count / m
};

double instalmentAt(const LoanWithoutRate& loan, double c) { return equatedInstalment(loan.P, loan.y, loan.m, c); }

// Bisection needs to know that the candidates above a probe do not stop the walk either. The exact
// instalment rises with the rate; the computed one differs from it by less than `relativeError`
// (each rounding, the power's error of one ulp and the rounding of 1 + c / m as it grows through
// 1 - 1 / w, with a wide margin), which falls as the rate rises. So a candidate whose instalment
// exceeds the given one by more than twice that bound proves the same for every higher one.
// This holds for a principal, a per-year figure and a count of real loans; other figures are
// walked candidate by candidate.
bool provable(const LoanWithoutRate& loan) {
    const double x = loan.m * loan.y;
    return loan.P >= 1e-250 && loan.P <= 1e250 && loan.m >= 1e-6 && loan.m <= 1e6 && x >= 0.5;
}

double relativeError(const LoanWithoutRate& loan, double c) {
    constexpr double u = std::numeric_limits<double>::epsilon() / 2;
    return u * (64 + 64 * (loan.m / c));
}

// The rate at which the formula's instalment, in plain doubles, equals `given`: Newton's method from
// 100 % a year, which the instalment, rising and convex in the rate, approaches from above. Only a
// guide for where the passes are probed; each stop is still proven on the candidates themselves.
double estimateRate(const LoanWithoutRate& loan, double given) {
    const double x = loan.m * loan.y;
    double c = 1;
    for (int i = 0; i < 30; ++i) {
        const double q = c / loan.m;
        const double b = q + 1;
        const double v = std::pow(b, -x);  // 1 / w
        const double d = 1 - v;
        const double e = loan.P * q / d;
        const double slope = loan.P / d * (1 - q * x * v / (b * d)) / loan.m;
        const double next = c - (e - given) / slope;
        if (!(next > 0 && next < 2)) return next > 0 ? c : 0;
        // Near the root each step squares the error: after a step this short, far below the fine
        // step, the next would not move the guess.
        if (std::abs(next - c) < 1e-6) return next;
        c = next;
    }
    return c;
}

class RateSearch {
public:
    using Outcome = RateOutcome;

    RateSearch(const LoanWithoutRate& loan, const std::function<double()>& given)
        : loan_(loan), readGiven_(given), provable_(provable(loan)) {}

    Outcome run();
    double found() const { return found_; }

private:
    std::optional<double> mediumPass(double p1);
    std::optional<std::size_t> firstStop(CandidateGrid& pass, std::size_t from, double threshold);
    bool stops(double c, double threshold);
    bool mayStop(CandidateGrid& pass, std::size_t k, double threshold);
    std::size_t guess(CandidateGrid& pass, double threshold);
    double instalment(double c);
    double given();
    double estimate();

    const LoanWithoutRate loan_;
    const std::function<double()>& readGiven_;
    const bool provable_;
    // The given instalment cannot change while the search runs, so it is read once, at the first
    // test, where a fresh read of every candidate would first fail.
    std::optional<double> given_;
    std::optional<double> estimate_;
    double p2_ = 0;
    double found_ = 0;
    // The last two instalments computed: a probe's candidate is often tested again next.
    std::array<double, 2> lastRates_ = {std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::quiet_NaN()};
    std::array<double, 2> lastInstalments_ = {0, 0};
    std::size_t older_ = 0;  // the entry to replace next
};

double RateSearch::given() {
    if (!given_) given_ = readGiven_();
    return *given_;
}

double RateSearch::estimate() {
    if (!estimate_) estimate_ = estimateRate(loan_, given());
    return *estimate_;
}

// The same candidate gives the same instalment; one that raised an error is not kept.
double RateSearch::instalment(double c) {
    for (std::size_t i = 0; i < 2; ++i)
        if (c == lastRates_[i]) return lastInstalments_[i];
    const double e = instalmentAt(loan_, c);
    lastRates_[older_] = c;
    lastInstalments_[older_] = e;
    older_ = 1 - older_;
    return e;
}

// The walk's own test of candidate c, errors and all.
bool RateSearch::stops(double c, double threshold) {
    const double e = instalment(c);
    return given() >= e || c < threshold;
}

// False only when candidate k and every one above it in the pass are sure not to stop the walk.
bool RateSearch::mayStop(CandidateGrid& pass, std::size_t k, double threshold) {
    const std::optional<double> candidate = pass.candidate(k);
    if (!candidate) return true;
    const double c = *candidate;
    if (c < threshold) return true;
    const double error = relativeError(loan_, c);
    if (!(error < 0.25)) return true;
    try {
        return !(instalment(c) > given() * (1 + error) / (1 - error));
    } catch (const RuntimeError&) {
        return true;  // an error the walk may never meet: proves nothing
    }
}

// Where the pass is expected to stop: at the estimated rate, or at its threshold above it.
std::size_t RateSearch::guess(CandidateGrid& pass, double threshold) {
    return pass.firstBelow(std::max(estimate(), threshold));
}

// The first candidate from `from` on that stops the walk of this pass, met as the walk meets it:
// its first candidate is tested first, a prefix proven not to stop is skipped by bisection, the rest
// is tested in turn. None when the pass runs out.
std::optional<std::size_t> RateSearch::firstStop(CandidateGrid& pass, std::size_t from, double threshold) {
    const std::optional<double> first = pass.candidate(from);
    if (!first) return std::nullopt;
    if (stops(*first, threshold)) return from;
    std::size_t lo = from;  // no candidate up to lo stops the walk
    if (provable_) {
        std::size_t hi = std::max(guess(pass, threshold), lo + 1);  // may stop it, or the end
        // Steps of growing reach from the guess, forward or back, until they bracket the stop.
        if (!mayStop(pass, hi, threshold)) {
            std::size_t reach = 1;
            do {
                lo = hi;
                hi = lo + reach;
                reach *= 2;
            } while (!mayStop(pass, hi, threshold));
        } else {
            for (std::size_t reach = 1; hi - lo > 1; reach *= 2) {
                const std::size_t probe = hi - std::min(reach, hi - lo - 1);
                if (!mayStop(pass, probe, threshold)) {
                    lo = probe;
                    break;
                }
                hi = probe;
            }
        }
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (mayStop(pass, mid, threshold) ? hi : lo) = mid;
        }
    }
    for (std::size_t k = lo + 1;; ++k) {
        const std::optional<double> c = pass.candidate(k);
        if (!c) return std::nullopt;
        if (stops(*c, threshold)) return k;
    }
}

// A medium pass below the coarse candidate p1, with the fine passes that its stops start.
std::optional<double> RateSearch::mediumPass(double p1) {
    CandidateGrid medium(add(ShownValue(p1), 0.005), -0.0001, Bound);
    std::size_t k = 0;
    while (const std::optional<std::size_t> stop = firstStop(medium, k, 0.0002)) {
        if (*stop > 0) p2_ = medium[*stop - 1];
        CandidateGrid fine(add(ShownValue(p2_), 0.0001), -0.0000001, Bound);
        if (const std::optional<std::size_t> f = firstStop(fine, 0, NoThreshold)) return fine[*f];
        p2_ = medium[*stop];
        k = *stop + 1;
    }
    if (const std::size_t size = medium.size(); size > k) p2_ = medium[size - 1];
    return std::nullopt;
}

RateSearch::Outcome RateSearch::run() {
    CandidateGrid coarse(1, -0.005, Bound);
    std::size_t i = 0;
    while (const std::optional<std::size_t> stop = firstStop(coarse, i, 0.006)) {
        const double p1 = *stop > 0 ? coarse[*stop - 1] : 0;
        if (p1 == 0) return Outcome::TooHigh;
        if (const std::optional<double> c3 = mediumPass(p1)) {
            found_ = *c3;
            return Outcome::Found;
        }
        i = *stop + 1;
    }
    return Outcome::NothingFound;
}

}  // namespace

RateSearchResult searchRate(double principal, double perYear, double years, const std::function<double()>& given) {
    RateSearch search(LoanWithoutRate{principal, perYear, years}, given);
    const RateOutcome outcome = search.run();
    return {outcome, outcome == RateOutcome::Found ? search.found() : 0};
}

}  // namespace morvelin
