#include "runtime/exact_decimal.h"

#include <algorithm>
#include <cstdint>

#include "runtime/conversions.h"

namespace morvelin {
namespace {

using Mantissa = ExactDecimal::Mantissa;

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
    // Up to 18 digits gather in 64 bits, where a step is cheap; longer mantissas go on in 128.
    std::uint64_t shortM = 0;
    Mantissa m = 0;
    int digits = 0;    // significant digits taken into shortM, then m
    int exponent = 0;  // decimal places taken, as a negative power
    bool anyDigit = false;
    bool point = false;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (digits > 0 || c != u'0') {
                ++digits;
                if (digits <= 18) {
                    shortM = shortM * 10 + static_cast<unsigned>(c - u'0');
                } else {
                    if (digits > MaxDigits) return std::nullopt;
                    if (digits == 19) m = shortM;
                    m = m * 10 + (c - u'0');
                }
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
    if (digits <= 18) m = shortM;
    return ExactDecimal(minus ? -m : m, exponent);
}

std::optional<Mantissa> ExactDecimal::units(int places) const {
    if (exponent_ < -places) return std::nullopt;
    try {
        return scaled(mantissa_, exponent_ + places);
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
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
    // Sized once and filled in place: most figures then fit the text's own small buffer.
    const size_t places = exponent_ < 0 ? static_cast<size_t>(-exponent_) : 0;
    const size_t body = exponent_ >= 0     ? digits + static_cast<size_t>(exponent_)
                        : digits <= places ? 2 + places
                                           : digits + 1;
    Text out((mantissa_ < 0 ? 1 : 0) + body, u'0');
    char16_t* o = out.data();
    if (mantissa_ < 0) *o++ = u'-';
    if (exponent_ >= 0) {
        std::copy(p, end, o);  // the zeros after the digits are already there
    } else if (digits <= places) {
        o[1] = u'.';
        std::copy(p, end, o + 2 + (places - digits));
    } else {
        o = std::copy(p, end - places, o);
        *o++ = u'.';
        std::copy(end - places, end, o);
    }
    return out;
}

std::optional<double> ExactDecimal::nearestDouble() const {
    constexpr Mantissa Exact = Mantissa(1) << 53;
    if (mantissa_ > Exact || mantissa_ < -Exact) return std::nullopt;
    const std::optional<double> magnitude =
        ExactlyScaled(static_cast<std::uint64_t>(mantissa_ < 0 ? -mantissa_ : mantissa_), exponent_);
    if (!magnitude) return std::nullopt;
    return mantissa_ < 0 ? -*magnitude : *magnitude;
}

ExactDecimal ExactDecimal::rounded(int places) const {
    const int dropped = -places - exponent_;  // digits after the last place kept
    if (dropped <= 0) return *this;
    // |mantissa_| stays below 10^(MaxDigits + 1) / 2, so a longer cut leaves less than half a unit.
    if (dropped > MaxDigits) return {};
    Mantissa unit = 1;
    for (int i = 0; i < dropped; ++i) unit *= 10;
    Mantissa kept = mantissa_ / unit;
    const Mantissa rest = mantissa_ < 0 ? -(mantissa_ % unit) : mantissa_ % unit;
    // rest against unit - rest: 2 * rest could leave the mantissa's range.
    if (rest > unit - rest || (rest == unit - rest && kept % 2 != 0)) kept += mantissa_ < 0 ? -1 : 1;
    return ExactDecimal(kept, -places);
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
