#pragma once
// Number-text conversions: every figure of the window is a field text, read back as a double at each
// use and written back as text. The decimal separator is always ".".
#include <cstdint>
#include <optional>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace morvelin {

// The longest leading number (blanks skipped, sign, digits with one ".", exponent); 0 when none.
// Never raises: a magnitude beyond the double range reads as the largest double of that sign.
double LenientNumber(TextView text);

// The whole text, blanks around it allowed, must be a number with a digit; otherwise error 13.
// A magnitude beyond the double range raises error 6.
double StrictNumber(TextView text);

// Both readings of a text from one scan: LenientNumber's value, and what StrictNumber does.
struct NumberReading {
    double lenient = 0;
    std::optional<ErrorNumber> strictError;  // none: StrictNumber returns `lenient`
    double strict() const {
        if (strictError) raise(*strictError);
        return lenient;
    }
};
NumberReading ReadNumber(TextView text);

// digits × 10^scale as the nearest double, when both factors are doubles exactly (digits up to
// 2^53, scale within ±22): one multiplication or division rounds them once, to the double that
// StrictNumber reads from their decimal text. Nothing otherwise.
std::optional<double> ExactlyScaled(std::uint64_t digits, long long scale);

// x rounded to n decimals (0 to 5), a tie going to the even digit.
double RoundDigits(double x, int n);

// x to 15 significant digits, no trailing zeros; exponent form from 1E15 on and below 1E-4.
// A non-finite x raises error 6, so no "inf" or "nan" ever reaches a field.
Text NumberText(double x);

// NumberText(RoundDigits(x, n)), the same text, found without the double in between.
Text RoundedText(double x, int n);

// LenientNumber(NumberText(x)), the same double, found without the text in between.
double ShownValue(double x);

Text WholeText(long long i);

double FloorOf(double x);

// The text without leading and trailing spaces.
Text TrimSpaces(TextView text);

// Rounded to the nearest whole number, a tie going to the even one; error 6 outside the range.
std::int16_t WholeNumber16(double x);
std::int16_t WholeNumber16(TextView x);
std::int32_t WholeNumber32(double x);
std::int32_t WholeNumber32(TextView x);

}  // namespace morvelin
