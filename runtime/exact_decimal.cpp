#include "runtime/exact_decimal.h"

#include <algorithm>
#include <cstdint>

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
    // Figures of the program fit 64 bits, where division is cheap; wider mantissas take the long way.
    if (mantissa_ >= INT64_MIN && mantissa_ <= INT64_MAX) {
        std::int64_t m = static_cast<std::int64_t>(mantissa_);
        while (m % 10 == 0) {
            m /= 10;
            ++exponent_;
        }
        mantissa_ = m;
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
    // The digits of |mantissa|, most significant first.
    Mantissa m = mantissa_ < 0 ? -mantissa_ : mantissa_;
    char buf[48];
    char* end = buf + sizeof buf;
    char* p = end;
    for (; m > UINT64_MAX; m /= 10) *--p = static_cast<char>('0' + static_cast<int>(m % 10));
    for (std::uint64_t n = static_cast<std::uint64_t>(m); n > 0; n /= 10) *--p = static_cast<char>('0' + n % 10);
    const size_t digits = static_cast<size_t>(end - p);
    Text out;
    out.reserve(digits + 3 + static_cast<size_t>(exponent_ > 0 ? exponent_ : 0));
    if (mantissa_ < 0) out.push_back(u'-');
    if (exponent_ >= 0) {
        out.append(p, end);
        out.append(static_cast<size_t>(exponent_), u'0');
        return out;
    }
    const size_t places = static_cast<size_t>(-exponent_);
    if (digits <= places) {
        out.append(u"0.");
        out.append(places - digits, u'0');
        out.append(p, end);
    } else {
        out.append(p, end - places);
        out.push_back(u'.');
        out.append(end - places, end);
    }
    return out;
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
