#pragma once
// Double-double numbers: an unevaluated sum of two doubles, about 32 significant digits, for the
// rare check that plain doubles cannot decide (which side of a rounding boundary a root lies on).
// Only the four operations, whole powers and whole roots: no function of the library is needed.
#include <cmath>
#include <cstdint>

namespace morvelin {

class DoubleDouble {
public:
    constexpr DoubleDouble() = default;
    constexpr DoubleDouble(double x) : hi_(x) {}  // NOLINT(google-explicit-constructor): widening
    // A whole number, exactly: its two halves are doubles exactly, and so is their sum's error.
    static DoubleDouble exactly(std::int64_t n) {
        return twoSum(static_cast<double>(n >> 32) * 4294967296.0, static_cast<double>(n & 0xffffffff));
    }

    double hi() const { return hi_; }
    double lo() const { return lo_; }
    explicit operator double() const { return hi_ + lo_; }

    friend DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
        const DoubleDouble s = twoSum(a.hi_, b.hi_);
        const DoubleDouble t = twoSum(a.lo_, b.lo_);
        DoubleDouble r = quickTwoSum(s.hi_, s.lo_ + t.hi_);
        return quickTwoSum(r.hi_, r.lo_ + t.lo_);
    }
    friend DoubleDouble operator-(DoubleDouble a) { return DoubleDouble(-a.hi_, -a.lo_); }
    friend DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + -b; }
    friend DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
        const double p = a.hi_ * b.hi_;
        const double e = std::fma(a.hi_, b.hi_, -p);
        return quickTwoSum(p, e + (a.hi_ * b.lo_ + a.lo_ * b.hi_));
    }
    friend DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
        // Three quotient digits, each from the remainder of the one before.
        const double q1 = a.hi_ / b.hi_;
        DoubleDouble r = a - b * q1;
        const double q2 = r.hi_ / b.hi_;
        r = r - b * q2;
        const double q3 = r.hi_ / b.hi_;
        return quickTwoSum(q1, q2) + q3;
    }
    friend bool operator<(DoubleDouble a, DoubleDouble b) { return a.hi_ < b.hi_ || (a.hi_ == b.hi_ && a.lo_ < b.lo_); }
    friend bool operator>(DoubleDouble a, DoubleDouble b) { return b < a; }

    // x^n for n of 0 or more, by squaring.
    friend DoubleDouble power(DoubleDouble x, std::int64_t n) {
        DoubleDouble r = 1.0;
        for (; n > 0; n >>= 1) {
            if (n & 1) r = r * x;
            x = x * x;
        }
        return r;
    }
    // The positive k-th root of x above 0: Newton's steps from the double's root.
    friend DoubleDouble root(DoubleDouble x, std::int64_t k) {
        if (k == 1) return x;
        DoubleDouble y = std::pow(x.hi_, 1.0 / static_cast<double>(k));
        for (int i = 0; i < 3; ++i) {
            const DoubleDouble below = power(y, k - 1);
            y = y - (below * y - x) / (below * static_cast<double>(k));
        }
        return y;
    }

private:
    constexpr DoubleDouble(double hi, double lo) : hi_(hi), lo_(lo) {}
    static DoubleDouble twoSum(double a, double b) {
        const double s = a + b;
        const double v = s - a;
        return DoubleDouble(s, (a - (s - v)) + (b - v));
    }
    static DoubleDouble quickTwoSum(double a, double b) {
        const double s = a + b;
        return DoubleDouble(s, b - (s - a));
    }

    double hi_ = 0;
    double lo_ = 0;
};

}  // namespace morvelin
