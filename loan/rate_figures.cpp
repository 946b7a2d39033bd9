#include "loan/rate_figures.h"

#include "loan/rate_search.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

RateFigures calculateRate(const Text& principal, const Text& count, const Text& perYear, const Text& instalment) {
    RateFigures f;
    try {
        const NumberReading p = ReadNumber(principal), n = ReadNumber(count), m = ReadNumber(perYear),
                            given = ReadNumber(instalment);
        if (p.strict() == 0 || n.strict() == 0 || m.strict() == 0 || given.strict() == 0) return f;
        f.calculated = true;
        const double N = WholeNumber16(n.strict());
        const double M = m.strict();
        const RateSearchResult search = searchRate(p.strict(), M, div(N, M), [&] { return given.strict(); });
        if (search.outcome == RateOutcome::TooHigh) {
            f.message =
                u"The figures entered are incorrect. The interest percentage is either greater than or equal to "
                u"100 or is negative.";
            return f;
        }
        const bool noInterest = mul(n.lenient, given.lenient) == p.lenient;
        if (search.outcome == RateOutcome::Found) {
            if (noInterest)
                f.rate = u"0";
            else if (search.rate >= 0.000006)
                f.rate = RoundedText(mul(search.rate, 100), 4);
            else
                f.message = u"The interest percentage is extremely low. It cannot be caclulated with precision.";
        } else if (noInterest) {
            f.rate = u"0";
        } else {
            f.message =
                u"Please check that the figures entered are proper. The interest percentage is either greater "
                u"than or equal to 100 or is extremely low (possibly negative).";
        }
    } catch (const RuntimeError& e) {
        f.calculated = true;
        f.message = e.number() == ErrorNumber::Overflow ? Text(u"Recheck the figures you have entered")
                                                        : Text(u"The figures cannot be worked out.");
    }
    return f;
}

}  // namespace morvelin
