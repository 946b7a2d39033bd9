#include "runtime/exact_decimal.h"

#include <algorithm>
#include <string>

namespace morvelin {
namespace {

using Mantissa = ExactDecimal::Mantissa;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// 38 decimal digits always fit a signed 128-bit mantissa (its range is about 1.7E+38).
constexpr int MaxDigits = 38;
// Exponents far beyond any figure of the program are refused rather than scaled.
constexpr int MaxExponent = 400;

// m * 10^n, or DecimalOverflow.
Mantissa scaled(Mantissa m, int n) {
    for (; n > 0; --n)
        if (__builtin_mul_overflow(m, 10, &m)) throw DecimalOverflow();
    return m;
}

}  // namespace

ExactDecimal::ExactDecimal(Mantissa mantissa, int exponent) : mantissa_(mantissa), exponent_(exponent) {
    if (mantissa_ == 0) {
        exponent_ = 0;
        return;
    }
    while (mantissa_ % 10 == 0) {
        mantissa_ /= 10;
        ++exponent_;
    }
}

std::optional<ExactDecimal> ExactDecimal::parse(TextView text) {
    size_t i = 0;
    size_t end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    bool minus = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) minus = text[i++] == u'-';
    Mantissa m = 0;
    int digits = 0;       // significant digits taken into m
    int exponent = 0;     // decimal places taken, as a negative power
    bool anyDigit = false;
    bool point = false;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (m != 0 || c != u'0') {
                if (++digits > MaxDigits) return std::nullopt;
                m = m * 10 + (c - u'0');
            }
            if (point) --exponent;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool expMinus = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) expMinus = text[i++] == u'-';
        const size_t first = i;
        int e = 0;
        for (; i < end && isDigit(text[i]); ++i) {
            e = e * 10 + (text[i] - u'0');
            if (e > MaxExponent) return std::nullopt;
        }
        if (i == first) return std::nullopt;
        exponent += expMinus ? -e : e;
    }
    if (i != end) return std::nullopt;
    return ExactDecimal(minus ? -m : m, exponent);
}

Text ExactDecimal::text() const {
    if (mantissa_ == 0) return u"0";
    // The digits of |mantissa|, most significant first; -m cannot overflow below 38 digits.
    Mantissa m = mantissa_ < 0 ? -mantissa_ : mantissa_;
    std::string digits;
    for (; m > 0; m /= 10) digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    std::reverse(digits.begin(), digits.end());
    std::string out = mantissa_ < 0 ? "-" : "";
    if (exponent_ >= 0) {
        out += digits + std::string(static_cast<size_t>(exponent_), '0');
    } else {
        const size_t places = static_cast<size_t>(-exponent_);
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        out += digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
    }
    return ascii(out);
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.mantissa_ == 0) return b;
    if (b.mantissa_ == 0) return a;
    const int e = std::min(a.exponent_, b.exponent_);
    if (a.exponent_ - e > MaxDigits || b.exponent_ - e > MaxDigits) throw DecimalOverflow();
    Mantissa sum = 0;
    if (__builtin_add_overflow(scaled(a.mantissa_, a.exponent_ - e), scaled(b.mantissa_, b.exponent_ - e), &sum))
        throw DecimalOverflow();
    return ExactDecimal(sum, e);
}

ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) {
    return a + ExactDecimal(-b.mantissa_, b.exponent_);
}

}  // namespace morvelin
