#pragma once
// The divisor of the instalment formula, shared by the four procedures that use it.
#include "runtime/float_check.h"

namespace morvelin {

// 1 - 1 / (rate / perYear + 1) ^ exponent, each step checked and in this order, so that every
// procedure's results stay the same to the last bit. The instalment is the interest of one period
// divided by it; the principal, the instalments' worth of interest times it.
inline double annuityDivisor(double rate, double perYear, double exponent) {
    using namespace checked;
    const double b = add(div(rate, perYear), 1);
    const double w = pow(b, exponent);
    return sub(1, div(1, w));
}

}  // namespace morvelin
