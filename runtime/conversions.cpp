#include "runtime/conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/errors.h"

namespace morvelin {
namespace {

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> PowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<double> ExactlyScaled(std::uint64_t digits, long long scale) {
    if (digits > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return std::nullopt;
    const double d = static_cast<double>(digits);
    return scale >= 0 ? d * PowersOfTen[static_cast<size_t>(scale)] : d / PowersOfTen[static_cast<size_t>(-scale)];
}

namespace {

// The longest number at the start of `text` (no blanks skipped here).
struct NumberScan {
    size_t length = 0;         // characters that belong to the number; 0 when there is none
    bool negative = false;     // a leading "-"
    size_t mantissaBegin = 0;  // the digits and the point: text[mantissaBegin, mantissaEnd)
    size_t mantissaEnd = 0;
    size_t exponentBegin = 0;  // the exponent's digits, empty when there is no exponent
    size_t exponentEnd = 0;
    bool exponentNegative = false;
    long long exponent = 0;       // its value, or at least 10^8 in size
    bool allZero = true;          // the mantissa has no non-zero digit
    std::optional<double> exact;  // the magnitude when ExactlyScaled finds it
};

NumberScan scanNumber(TextView text) {
    constexpr std::uint64_t Exact = std::uint64_t{1} << 53;
    NumberScan scan;
    size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        scan.negative = text[i] == u'-';
        ++i;
    }
    scan.mantissaBegin = i;
    long long fracDigits = 0;  // digits after the point
    std::uint64_t digits = 0;  // all the digits as one whole number, no longer added once beyond 2^53
    bool point = false;
    for (; i < text.size(); ++i) {
        const unsigned d = static_cast<unsigned>(text[i]) - u'0';
        if (d <= 9) {
            if (digits <= Exact) digits = digits * 10 + d;
            fracDigits += point;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i == scan.mantissaBegin + point) return scan;  // no digit
    scan.length = scan.mantissaEnd = i;
    scan.allZero = digits == 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) negative = text[j++] == u'-';
        const size_t firstDigit = j;
        long long exponent = 0;
        for (; j < text.size() && isDigit(text[j]); ++j)
            if (exponent < 100000000) exponent = exponent * 10 + (text[j] - u'0');
        if (j > firstDigit) {
            scan.exponent = negative ? -exponent : exponent;
            scan.exponentBegin = firstDigit;
            scan.exponentEnd = j;
            scan.exponentNegative = negative;
            scan.length = j;
        }
    }
    // An exponent below 10^8 in size was read whole.
    if (digits <= Exact && scan.exponent > -100000000 && scan.exponent < 100000000 && fracDigits < 100000000)
        scan.exact = ExactlyScaled(digits, scan.exponent - fracDigits);
    return scan;
}

// The decimal exponent of the leading significant digit of a scanned number, roughly.
long long magnitudeOf(TextView text, const NumberScan& scan) {
    long long intDigits = 0;  // integer digits from the first non-zero one
    long long fracZeros = 0;  // zeros after the point before the first non-zero digit
    bool point = false;
    bool nonZero = false;
    for (size_t i = scan.mantissaBegin; i < scan.mantissaEnd; ++i) {
        const char16_t c = text[i];
        if (c == u'.') {
            point = true;
        } else if (!point) {
            nonZero |= c != u'0';
            if (nonZero) ++intDigits;
        } else if (!nonZero) {
            if (c != u'0') break;
            ++fracZeros;
        }
    }
    return scan.exponent + (intDigits > 0 ? intDigits - 1 : -fracZeros - 1);
}

// The number of a scan as from_chars reads it: without a leading "+", the exponent as "e" or "e-".
std::string asciiOf(TextView text, const NumberScan& scan) {
    std::string out;
    if (scan.negative) out.push_back('-');
    for (size_t i = scan.mantissaBegin; i < scan.mantissaEnd; ++i) out.push_back(static_cast<char>(text[i]));
    if (scan.exponentEnd > scan.exponentBegin) {
        out += scan.exponentNegative ? "e-" : "e";
        for (size_t i = scan.exponentBegin; i < scan.exponentEnd; ++i) out.push_back(static_cast<char>(text[i]));
    }
    return out;
}

// The double of a number scanned from `text`; `overflow` tells when the magnitude is beyond the
// double range.
double valueOf(TextView text, const NumberScan& scan, bool& overflow) {
    overflow = false;
    if (scan.allZero) return scan.negative ? -0.0 : 0.0;
    if (scan.exact) return scan.negative ? -*scan.exact : *scan.exact;
    double value = 0;
    const std::string ascii = asciiOf(text, scan);
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (magnitudeOf(text, scan) < 0) return scan.negative ? -0.0 : 0.0;
        overflow = true;
        return scan.negative ? -DBL_MAX : DBL_MAX;
    }
    return value;
}

size_t skipBlanks(TextView text, size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// The 15 significant digits of x (x != 0, finite) and the decimal exponent of the first one.
struct Digits {
    std::array<char, 15> d{};
    int exponent = 0;
    bool negative = false;
};

// x as a whole number of 15 digits times 10^(exponent - 14).
struct Scaled {
    std::uint64_t whole = 0;
    int exponent = 0;
    bool negative = false;
};

// x to 15 digits by exact arithmetic, when x times a power of ten that a double holds exactly
// gives 15 integer digits (1E-8 <= |x| < 1E15): the product and its rounding error, found with one
// fused multiply-add, are exactly x scaled, so its nearest whole number, a tie going to the even
// one, is decided exactly, as to_chars decides it.
std::optional<Scaled> scaledWhole(double x) {
    const double a = std::abs(x);
    if (!(a >= 1e-8 && a < 1e15)) return std::nullopt;
    // 2^b <= a < 2^(b + 1) puts the decimal exponent at floor(b log10 2) or one more.
    const int b = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    int e = static_cast<int>(std::floor(b * 0.30102999566398120));
    double p = 0;
    double err = 0;
    for (;; ++e) {
        if (e < -8 || e > 14) return std::nullopt;
        const double scale = PowersOfTen[static_cast<size_t>(14 - e)];
        p = a * scale;
        err = std::fma(a, scale, -p);  // a * scale is exactly p + err
        if (!(p > 1e15 || (p == 1e15 && err >= 0))) break;
    }
    if (p < 1e14 || (p == 1e14 && err < 0)) return std::nullopt;
    // p < 2^50 is a multiple of 1/8: its fraction is exact, and so are the comparisons with 1/2.
    const double whole = std::floor(p);
    const double fraction = p - whole;
    auto n = static_cast<std::uint64_t>(whole);
    const bool up = fraction > 0.5 || (fraction == 0.5 && (err > 0 || (err == 0 && n % 2 == 1)));
    if (up) ++n;
    Scaled out;
    out.negative = x < 0;
    out.exponent = e;
    if (n == 1000000000000000) {
        n /= 10;
        ++out.exponent;
    }
    out.whole = n;
    return out;
}

// The last `count` decimal digits of n, written two at a time, right to left, to end before `end`.
void writeDigits(char* end, std::uint32_t n, int count) {
    static constexpr std::array<char, 200> pairs = [] {
        std::array<char, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[2 * static_cast<size_t>(i)] = static_cast<char>('0' + i / 10);
            t[2 * static_cast<size_t>(i) + 1] = static_cast<char>('0' + i % 10);
        }
        return t;
    }();
    for (; count >= 2; count -= 2, n /= 100) {
        end -= 2;
        std::copy_n(pairs.data() + 2 * static_cast<size_t>(n % 100), 2, end);
    }
    if (count == 1) end[-1] = static_cast<char>('0' + n % 10);
}

std::optional<Digits> scaledDigits(double x) {
    const std::optional<Scaled> scaled = scaledWhole(x);
    if (!scaled) return std::nullopt;
    Digits out;
    out.negative = scaled->negative;
    out.exponent = scaled->exponent;
    // The last 8 digits and the first 7, each in 32 bits, where divisions are cheaper.
    char* const d = out.d.data();
    writeDigits(d + 15, static_cast<std::uint32_t>(scaled->whole % 100000000), 8);
    writeDigits(d + 7, static_cast<std::uint32_t>(scaled->whole / 100000000), 7);
    return out;
}

Digits digitsOf(double x) {
    if (const std::optional<Digits> scaled = scaledDigits(x)) return *scaled;
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, 14);
    Digits out;
    const char* p = buf.data();
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    int n = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') out.d[static_cast<size_t>(n++)] = *p;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, out.exponent);
    return out;
}

// The 15 digits of x rounded to n decimals, a tie going to the even digit: the digits of the
// rounded figure, in the form digitsOf gives them; nullopt when it is 0. Call only with keep < 15.
std::optional<Digits> roundedDigits(const Digits& dg, int n) {
    const int keep = dg.exponent + 1 + n;  // significant digits kept
    if (keep < 0) return std::nullopt;     // below half a unit of the last kept decimal
    const char next = dg.d[static_cast<size_t>(keep)];
    bool restNonZero = false;
    for (int i = keep + 1; i < 15; ++i) restNonZero |= dg.d[static_cast<size_t>(i)] != '0';
    const bool lastOdd = keep > 0 && ((dg.d[static_cast<size_t>(keep - 1)] - '0') % 2 == 1);
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    if (!up && keep == 0) return std::nullopt;
    Digits out = dg;
    std::fill(out.d.begin() + keep, out.d.end(), '0');
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && out.d[static_cast<size_t>(i)] == '9'; --i) out.d[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++out.d[static_cast<size_t>(i)];
        } else {
            out.d[0] = '1';
            ++out.exponent;
        }
    }
    return out;
}

// The text of a figure from its 15 digits: no trailing zeros, fixed notation from 1E-4 to below
// 1E15, exponent form outside. Built on the stack and converted once.
Text textOf(const Digits& dg) {
    int len = 15;
    while (len > 1 && dg.d[static_cast<size_t>(len - 1)] == '0') --len;
    const char* const digits = dg.d.data();
    const int e = dg.exponent;
    // At most a sign, 15 digits, a point and 4 zeros, or an exponent of 3 digits.
    std::array<char, 40> buf{};
    char* p = buf.data();
    if (dg.negative) *p++ = '-';
    if (e >= 15 || e < -4) {
        *p++ = digits[0];
        if (len > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + len, p);
        }
        const int ae = e < 0 ? -e : e;
        *p++ = 'E';
        *p++ = e < 0 ? '-' : '+';
        if (ae < 10) *p++ = '0';
        p = std::to_chars(p, buf.data() + buf.size(), ae).ptr;
    } else if (e >= 0) {
        if (len <= e + 1) {
            p = std::copy(digits, digits + len, p);
            p = std::fill_n(p, e + 1 - len, '0');
        } else {
            p = std::copy(digits, digits + e + 1, p);
            *p++ = '.';
            p = std::copy(digits + e + 1, digits + len, p);
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -e - 1, '0');
        p = std::copy(digits, digits + len, p);
    }
    return Text(buf.data(), p);
}

}  // namespace

NumberReading ReadNumber(TextView text) {
    const size_t start = skipBlanks(text, 0);
    const TextView number = text.substr(start);
    const NumberScan scan = scanNumber(number);
    NumberReading reading;
    if (scan.length == 0) {
        reading.strictError = ErrorNumber::TypeMismatch;
        return reading;
    }
    bool overflow = false;
    reading.lenient = valueOf(number, scan, overflow);
    if (skipBlanks(text, start + scan.length) != text.size())
        reading.strictError = ErrorNumber::TypeMismatch;
    else if (overflow)
        reading.strictError = ErrorNumber::Overflow;
    return reading;
}

double LenientNumber(TextView text) { return ReadNumber(text).lenient; }

double StrictNumber(TextView text) { return ReadNumber(text).strict(); }

// A tie is decided on the 15-significant-digit decimal form of x, the form in which the program
// writes and reads its figures: x is a tie when that form has exactly a 5 right after the last kept
// decimal and nothing after it. So 0.125 and a computed 105499.06500000001 are ties, and the
// binary neighbour of 2.675 (2.67499999999999982236431605997495353221893310546875) is one too:
// rounding follows the decimal figure that the user sees, not the binary expansion of the double.
double RoundDigits(double x, int n) {
    if (x == 0 || !std::isfinite(x)) return x;
    const Digits dg = digitsOf(x);
    if (dg.exponent + 1 + n >= 15) return x;  // nothing beyond 15 digits to round
    const auto rounded = roundedDigits(dg, n);
    if (!rounded) return 0.0;
    std::uint64_t whole = 0;
    for (const char digit : rounded->d) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    if (const std::optional<double> value = ExactlyScaled(whole, rounded->exponent - 14))
        return rounded->negative ? -*value : *value;
    // The literal "[-]ddddddddddddddde-N" of the rounded digits, on the stack.
    std::array<char, 32> literal{};
    char* p = literal.data();
    if (rounded->negative) *p++ = '-';
    p = std::copy(rounded->d.begin(), rounded->d.end(), p);
    *p++ = 'e';
    p = std::to_chars(p, literal.data() + literal.size(), rounded->exponent - 14).ptr;
    double value = 0;
    std::from_chars(literal.data(), p, value);
    return value == 0 ? 0.0 : value;
}

Text NumberText(double x) {
    if (!std::isfinite(x)) raise(ErrorNumber::Overflow);
    if (x == 0) return u"0";
    return textOf(digitsOf(x));
}

// The rounded figure has at most 15 significant digits, and such a decimal comes back from its
// nearest double unchanged at 15 digits: so its text is the text of the rounded digits.
Text RoundedText(double x, int n) {
    if (!std::isfinite(x)) raise(ErrorNumber::Overflow);
    if (x == 0) return u"0";
    const Digits dg = digitsOf(x);
    if (dg.exponent + 1 + n >= 15) return textOf(dg);
    const auto rounded = roundedDigits(dg, n);
    return rounded ? textOf(*rounded) : Text(u"0");
}

// In scaledWhole's range the 15 digits are a whole number below 2^53 times a power of ten that a
// double holds exactly: one division or multiplication rounds it as the reading of its text does.
double ShownValue(double x) {
    if (const std::optional<Scaled> scaled = scaledWhole(x)) {
        if (const std::optional<double> value = ExactlyScaled(scaled->whole, scaled->exponent - 14))
            return scaled->negative ? -*value : *value;
    }
    return LenientNumber(NumberText(x));
}

Text WholeText(long long i) {
    std::array<char, 24> buf{};
    char* const end = std::to_chars(buf.data(), buf.data() + buf.size(), i).ptr;
    return Text(buf.data(), end);
}

double FloorOf(double x) { return std::floor(x); }

Text TrimSpaces(TextView text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return Text(text.substr(b, e - b));
}

namespace {
template <class Int>
Int wholeNumber(double x) {
    const double r = std::nearbyint(x);  // the default rounding mode sends a tie to the even number
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        raise(ErrorNumber::Overflow);
    return static_cast<Int>(r);
}
}  // namespace

std::int16_t WholeNumber16(double x) { return wholeNumber<std::int16_t>(x); }
std::int16_t WholeNumber16(TextView x) { return WholeNumber16(StrictNumber(x)); }
std::int32_t WholeNumber32(double x) { return wholeNumber<std::int32_t>(x); }
std::int32_t WholeNumber32(TextView x) { return WholeNumber32(StrictNumber(x)); }

}  // namespace morvelin
