#include "runtime/float_check.h"

#include <cmath>

#include "runtime/errors.h"

namespace morvelin::checked {
namespace {

double finite(double r) {
    if (!std::isfinite(r)) raise(ErrorNumber::Overflow);
    return r;
}

}  // namespace

double add(double a, double b) { return finite(a + b); }
double sub(double a, double b) { return finite(a - b); }
double mul(double a, double b) { return finite(a * b); }

double div(double a, double b) {
    if (b == 0) raise(a == 0 || std::isnan(a) ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero);
    return finite(a / b);
}

double pow(double base, double exponent) { return finite(std::pow(base, exponent)); }

std::int16_t add16(std::int16_t a, std::int16_t b) {
    const int r = a + b;
    if (r < INT16_MIN || r > INT16_MAX) raise(ErrorNumber::Overflow);
    return static_cast<std::int16_t>(r);
}

}  // namespace morvelin::checked
