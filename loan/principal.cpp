/*
 * Discounts a run of equal instalments to the principal they repay.
 */
#include "loan/principal.h"

#include "loan/annuity.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// 100 paid 12 times a year at 0.12 for 2 years: worth 10000, exponent 24.
double presentValue(double instalment, double years, double perYear, double rate) {
    const double worth = div(mul(instalment, perYear), rate);
    const double exponent = mul(years, perYear);
    return mul(annuityDivisor(rate, perYear, exponent), worth);
}

}  // namespace morvelin
