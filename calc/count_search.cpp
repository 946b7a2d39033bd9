// TotInsta: the number of instalments, the first of the counts 1 to 9999 whose instalment repays the
// loan, found by bisection over those counts.
#include <algorithm>
#include <cstdint>

#include "calc/annuity.h"
#include "calc/partition_point.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

namespace {

constexpr std::int16_t LastCount = 9999;

struct Loan {
    double P;  // principal
    double m;  // instalments in one year
    double i;  // yearly rate as a fraction
};

// The instalment for k instalments.
double instalmentFor(const Loan& loan, std::int16_t k) {
    const double y = div(k, loan.m);
    const double I = mul(div(loan.i, loan.m), loan.P);
    const double x = mul(y, loan.m);
    return div(I, annuityDivisor(loan.i, loan.m, x));
}

// With a positive principal, per-year figure and rate, every step of the instalment is a rounded
// operation that never turns back as the count grows, and the power of a base clearly above 1
// grows with its exponent by far more than its own error: the instalment never rises with the
// count, and an overflow met at one count is met at every larger one. So the counts that stop the
// walk, repaid or failing, are all those from one count on. Other figures are walked count by count.
bool monotone(const Loan& loan) { return loan.P > 0 && loan.m > 0 && loan.i > 0 && loan.i / loan.m + 1 - 1 >= 1e-12; }

}  // namespace

// No trap: errors go on to the Calculate command.
void EMI::TotInsta() {
    const double P = StrictNumber(TrimSpaces(Text2.text()));
    const double m = StrictNumber(TrimSpaces(Text4.text()));
    const double i = div(StrictNumber(Text5.text()), 100);
    const Loan loan{P, m, i};
    // Nothing can change the instalment field while the search runs: its text is parsed once, at
    // the first test, where a fresh read of every count would first fail.
    const double first = instalmentFor(loan, 1);
    const double given = StrictNumber(Text6.text());
    auto stops = [&](std::int16_t count) {
        try {
            return given >= instalmentFor(loan, count);
        } catch (const RuntimeError&) {
            return true;  // the walk meets this error only if no smaller count stops it
        }
    };
    int k = 1;
    if (!(given >= first)) {
        auto goesOn = [&](int count) { return !stops(static_cast<std::int16_t>(count)); };
        if (monotone(loan)) {
            k = partitionPoint(2, LastCount + 1, goesOn);
        } else {
            k = 2;
            while (k <= LastCount && goesOn(k)) ++k;
        }
    }
    if (k > LastCount) {
        message(
            u"The number of installments exceed 9999. Sorry, the program cannot calculate beyond that number "
            u"of installments",
            u"Sorry");
        return;
    }
    // The stopping count itself: the first count whose instalment repays the loan. Its error, if it
    // fails, is the one the walk meets.
    if (k > 1) instalmentFor(loan, static_cast<std::int16_t>(k));
    Text3.setText(WholeText(k));
}

}  // namespace morvelin
