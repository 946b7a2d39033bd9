#pragma once
// Exact decimal numbers for adding up figure texts: a whole mantissa and a power of ten, so sums and
// differences of the texts the program writes carry no binary rounding.
#include <optional>
#include <stdexcept>

#include "runtime/text.h"

namespace morvelin {

// A sum or difference whose digits no longer fit the mantissa.
struct DecimalOverflow : std::overflow_error {
    DecimalOverflow() : std::overflow_error("decimal overflow") {}
};

class ExactDecimal {
public:
    __extension__ using Mantissa = __int128;

    ExactDecimal() = default;

    // A number text in fixed or exponent form ("-12.5", "1E+15", "1.5E-05"), blanks around it
    // allowed; nullopt for any other text and for one with more digits than the mantissa holds.
    static std::optional<ExactDecimal> parse(TextView text);

    // mantissa * 10^exponent.
    static ExactDecimal of(Mantissa mantissa, int exponent) { return ExactDecimal(mantissa, exponent); }

    // The value as a whole number of 10^-places (cents for 2): none when it has more decimals, or
    // when that number does not fit the mantissa.
    std::optional<Mantissa> units(int places) const;

    // Fixed notation: no exponent, no trailing zeros or point, "0" for zero, "-" before negatives,
    // "0" before the point below 1.
    Text text() const;

    // The double nearest to the value, when one correctly rounded step finds it: a mantissa of at
    // most 53 bits times or divided by a power of ten up to 1E+22, both exact doubles. That is the
    // double StrictNumber reads from the text. nullopt for the rest, which must be read the long way.
    std::optional<double> nearestDouble() const;

    // Rounded to `places` decimals (0 or more), a tie going to the even digit as RoundDigits does.
    ExactDecimal rounded(int places) const;

    bool negative() const { return mantissa_ < 0; }
    Mantissa mantissa() const { return mantissa_; }
    int exponent() const { return exponent_; }

    // Exact; DecimalOverflow when the result does not fit.
    friend ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
    friend ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b);
    ExactDecimal& operator+=(const ExactDecimal& b) { return *this = *this + b; }
    ExactDecimal& operator-=(const ExactDecimal& b) { return *this = *this - b; }

    // Kept without trailing zeros, so equal values compare equal.
    bool operator==(const ExactDecimal&) const = default;

private:
    ExactDecimal(Mantissa mantissa, int exponent);

    Mantissa mantissa_ = 0;
    int exponent_ = 0;  // value = mantissa_ * 10^exponent_
};

}  // namespace morvelin
