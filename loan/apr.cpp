// Both rates as one problem: the present value of the payments as a function of L = ln(1 + rate),
// the payments' times forming a line (the first at alpha, each next one beta later), so that the
// sum over the instalments is a geometric series in closed form and one evaluation costs a few
// exponentials whatever the count.
#include "loan/apr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/conversions.h"
#include "runtime/double_double.h"

namespace morvelin {
namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();
// ln(1 + rate) beyond which no rate is sought: a rate of e^64 a period.
constexpr double MostL = 64;
constexpr Cents MostCents = Cents(1) << 62;

struct Problem {
    const LoanFlows& flows;
    double alpha;  // the first payment's time, in the rate's periods
    double beta;   // between payments
    double odd;    // f (the APR only): the first payment is further discounted by 1 + f i
    double scale;  // the shown units (hundredths or tenths of a percent) of a rate of 1 a period
    int decimals;

    // The present value less the amount financed, in cents, at L; falls as L rises.
    double excess(double L) const {
        const double n = flows.count;
        const double geometric = L == 0 ? n : std::expm1(-n * beta * L) / std::expm1(-beta * L);
        double value = static_cast<double>(flows.payment) * std::exp(-alpha * L) * geometric +
                       static_cast<double>(flows.lastExtra) * std::exp(-(alpha + (n - 1) * beta) * L);
        if (odd != 0) value /= 1 + odd * std::expm1(L);
        return value - static_cast<double>(flows.advance);
    }
};

// The same at the rate `rate` a period, to about 32 digits: `discount` gives 1 / (1 + rate)^t for
// the first payment's time (first), the step between payments (step) and the odd part.
struct Wide {
    DoubleDouble first;  // the first payment's discount
    DoubleDouble step;   // the discount of one step
    DoubleDouble odd;    // 1 + f rate (1 for the APRC)
};

DoubleDouble wideExcess(const LoanFlows& flows, const Wide& w) {
    const DoubleDouble all = power(w.step, flows.count);
    const DoubleDouble geometric = (DoubleDouble(1.0) - all) / (DoubleDouble(1.0) - w.step);
    const DoubleDouble last = w.first * power(w.step, flows.count - 1);
    const DoubleDouble value = DoubleDouble::exactly(static_cast<std::int64_t>(flows.payment)) * w.first * geometric +
                               DoubleDouble::exactly(static_cast<std::int64_t>(flows.lastExtra)) * last;
    return value / w.odd - DoubleDouble::exactly(static_cast<std::int64_t>(flows.advance));
}

// Brent's method on [a, b] with f(a) > 0 > f(b): inverse quadratic steps, secant steps and
// bisection, every point kept inside the bracket that the signs prove.
template <class F>
double brent(const F& f, double a, double b, double fa, double fb) {
    double c = a, fc = fa, d = b - a, e = d;
    for (int iteration = 0; iteration < 300; ++iteration) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * Eps * std::abs(b) + 1e-300;
        const double m = (c - b) / 2;
        if (std::abs(m) <= tol || fb == 0) return b;
        if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p = 0, q = 0;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double r0 = fa / fc, r1 = fb / fc;
                p = s * (2 * m * r0 * (r0 - r1) - (b - a) * (r1 - 1));
                q = (r0 - 1) * (r1 - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::min(3 * m * q - std::abs(tol * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = e = m;
            }
        } else {
            d = e = m;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

Text shownText(long long units, int decimals) {
    Text digits = WholeText(units);
    while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), u'0');
    digits.insert(digits.end() - decimals, u'.');
    return digits;
}

YearlyRate none(const char16_t* name, const char16_t* why) { return {std::nullopt, 0, Text(name) + u": " + why}; }

// `wide(units)`: the discounts at the rate of a shown figure of `units` (halves allowed).
template <class WideAt>
YearlyRate solve(const Problem& p, const char16_t* name, const WideAt& wide) {
    const LoanFlows& fl = p.flows;
    if (fl.advance <= 0) return none(name, u"the borrower receives nothing");
    if (fl.advance > MostCents || fl.payment > MostCents || fl.lastExtra > MostCents || fl.count < 1)
        return none(name, u"the figures are too large to be worked out");
    const Cents paid = fl.payment * fl.count + fl.lastExtra;
    if (paid < fl.advance) return none(name, u"the payments do not repay the amount financed");
    if (paid == fl.advance) return {shownText(0, p.decimals), 0, {}};

    auto f = [&](double L) { return p.excess(L); };
    // The rate of simple interest over the mean time guides the first upper end; it is doubled until
    // the present value falls below the amount financed.
    const double meanTime = p.alpha + p.beta * (fl.count - 1) / 2.0 + p.odd;
    double lo = 0, flo = static_cast<double>(paid - fl.advance);
    double hi = std::log1p(
        std::max(1e-12, (static_cast<double>(paid) / static_cast<double>(fl.advance) - 1) / std::max(meanTime, 1e-9)));
    double fhi = f(hi);
    while (fhi > 0) {
        if (hi >= MostL) return none(name, u"the rate is too high to be worked out");
        lo = hi;
        flo = fhi;
        hi = std::min(2 * hi, MostL);
        fhi = f(hi);
    }
    const double L = fhi == 0 ? hi : brent(f, lo, hi, flo, fhi);
    const double units = p.scale * std::expm1(L);
    if (!(units < 9e15)) return none(name, u"the rate is too high to be shown");
    auto k = static_cast<long long>(std::floor(units + 0.5));

    // Near a boundary between two shown figures, the boundary itself says on which side the root is.
    const double tieBand = 1e-22 * (static_cast<double>(paid) + static_cast<double>(fl.advance));
    auto rootAtOrAbove = [&](long long twiceBoundary) {
        return wideExcess(fl, wide(twiceBoundary)) > DoubleDouble(-tieBand);
    };
    const double margin = 1e-7 * std::max(1.0, units);
    if (k >= 1 && units - (static_cast<double>(k) - 0.5) < margin) {
        if (!rootAtOrAbove(2 * k - 1)) --k;
    } else if (static_cast<double>(k) + 0.5 - units < margin) {
        if (rootAtOrAbove(2 * k + 1)) ++k;
    }
    return {shownText(k, p.decimals), std::expm1(L) * p.scale / std::pow(10.0, p.decimals + 2), {}};
}

}  // namespace

YearlyRate annualPercentageRate(const LoanFlows& flows, const UnitPeriods& times, int perYear) {
    const double odd = static_cast<double>(times.oddDays) / times.daysPerUnit;
    const Problem p{flows, static_cast<double>(times.whole), 1, odd, 10000.0 * perYear, 2};
    // The unit-period rate of a boundary of twice `twice` hundredths: twice / (20000 perYear).
    auto wide = [&](long long twice) {
        const DoubleDouble rate = DoubleDouble::exactly(twice) / DoubleDouble(20000.0 * perYear);
        const DoubleDouble discount = DoubleDouble(1.0) / (DoubleDouble(1.0) + rate);
        const DoubleDouble f =
            DoubleDouble(static_cast<double>(times.oddDays)) / DoubleDouble(static_cast<double>(times.daysPerUnit));
        return Wide{power(discount, times.whole), discount, DoubleDouble(1.0) + f * rate};
    };
    return solve(p, u"No APR", wide);
}

YearlyRate annualPercentageRateOfCharge(const LoanFlows& flows, const YearsFromPayout& times) {
    const double alpha =
        static_cast<double>(times.units) / times.unitsPerYear + static_cast<double>(times.days) / times.daysPerYear;
    const Problem p{flows, alpha, static_cast<double>(times.step) / times.unitsPerYear, 0, 1000.0, 1};
    // The yearly rate of a boundary of twice `twice` tenths of a percent: twice / 2000.
    auto wide = [&](long long twice) {
        const DoubleDouble growth = DoubleDouble(1.0) + DoubleDouble::exactly(twice) / DoubleDouble(2000.0);
        const DoubleDouble unit = root(growth, times.unitsPerYear);
        DoubleDouble first = power(unit, times.units);
        if (times.days > 0) first = first * power(root(growth, times.daysPerYear), times.days);
        return Wide{DoubleDouble(1.0) / first, DoubleDouble(1.0) / power(unit, times.step), DoubleDouble(1.0)};
    };
    return solve(p, u"No APRC", wide);
}

}  // namespace morvelin
