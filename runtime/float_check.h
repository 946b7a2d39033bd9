#pragma once
// Arithmetic of the program's formulas: each operation checks its result, so no infinity or NaN
// survives a step. A non-zero value divided by zero raises error 11; 0 / 0 and any result beyond
// the double range (NaN included) raise error 6.
#include <cstdint>

namespace morvelin::checked {

double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);
double pow(double base, double exponent);

// 16-bit integer arithmetic raises error 6 on overflow.
std::int16_t add16(std::int16_t a, std::int16_t b);

}  // namespace morvelin::checked
