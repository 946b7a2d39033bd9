// The counts 1 to MostInstalments in turn would each be tried until one is covered; the instalment
// falls as the count grows, so the first covered count is found by bisection over them.
#include "loan/count_search.h"

#include "loan/instalment.h"
#include "loan/limits.h"
#include "loan/partition_point.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

using namespace checked;

struct LoanWithoutCount {
    double P;  // principal
    double m;  // instalments in one year
    double i;  // yearly rate as a fraction
};

double instalmentFor(const LoanWithoutCount& loan, int k) {
    return equatedInstalment(loan.P, div(k, loan.m), loan.m, loan.i);
}

// With a positive principal, per-year figure and rate, every step of the instalment is a rounded
// operation that never turns back as the count grows, and the power of a base clearly above 1
// grows with its exponent by far more than its own error: the instalment never rises with the
// count, and an overflow met at one count is met at every larger one. So the counts that stop the
// walk, repaid or failing, are all those from one count on. Other figures are walked count by count.
bool monotone(const LoanWithoutCount& loan) {
    return loan.P > 0 && loan.m > 0 && loan.i > 0 && loan.i / loan.m + 1 - 1 >= 1e-12;
}

}  // namespace

std::optional<int> fewestInstalments(double principal, double perYear, double rate,
                                     const std::function<double()>& given) {
    const LoanWithoutCount loan{principal, perYear, rate};
    const double first = instalmentFor(loan, 1);
    const double covered = given();
    auto stops = [&](int count) {
        try {
            return covered >= instalmentFor(loan, count);
        } catch (const RuntimeError&) {
            return true;  // the walk meets this error only if no smaller count stops it
        }
    };
    int k = 1;
    if (!(covered >= first)) {
        auto goesOn = [&](int count) { return !stops(count); };
        if (monotone(loan)) {
            k = partitionPoint(2, MostInstalments + 1, goesOn);
        } else {
            k = 2;
            while (k <= MostInstalments && goesOn(k)) ++k;
        }
    }
    if (k > MostInstalments) return std::nullopt;
    // The stopping count itself: the first count whose instalment repays the loan. Its error, if it
    // fails, is the one the walk meets.
    if (k > 1) instalmentFor(loan, k);
    return k;
}

}  // namespace morvelin
