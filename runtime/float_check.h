#pragma once
// Arithmetic of the program's formulas: each operation checks its result, so no infinity or NaN
// survives a step. A non-zero value divided by zero raises error 11; 0 / 0 and any result beyond
// the double range (NaN included) raise error 6.
#include <cmath>

namespace morvelin::checked {

[[noreturn]] void overflow();
[[noreturn]] void divisionByZero();

inline double finite(double r) {
    if (!std::isfinite(r)) [[unlikely]]
        overflow();
    return r;
}

inline double add(double a, double b) { return finite(a + b); }
inline double sub(double a, double b) { return finite(a - b); }
inline double mul(double a, double b) { return finite(a * b); }

inline double div(double a, double b) {
    if (b == 0) [[unlikely]] {
        if (a == 0 || std::isnan(a)) overflow();
        divisionByZero();
    }
    return finite(a / b);
}

inline double pow(double base, double exponent) { return finite(std::pow(base, exponent)); }

}  // namespace morvelin::checked
