#include "loan/account.h"

namespace morvelin {
namespace {

// m * 10^n, or none when it does not fit.
std::optional<Cents> timesPowerOfTen(Cents m, int n) {
    for (; n > 0; --n)
        if (__builtin_mul_overflow(m, 10, &m)) return std::nullopt;
    return m;
}

}  // namespace

std::optional<Cents> centsOf(TextView figure) {
    const std::optional<ExactDecimal> d = ExactDecimal::parse(figure);
    if (!d) return std::nullopt;
    return d->units(2);
}

Text moneyText(Cents cents) { return ExactDecimal::of(cents, -2).text(); }

std::optional<PeriodRate> PeriodRate::of(TextView yearlyPercent, TextView perYear) {
    const std::optional<ExactDecimal> r = ExactDecimal::parse(yearlyPercent);
    const std::optional<ExactDecimal> y = ExactDecimal::parse(perYear);
    if (!r || !y || r->negative() || y->negative() || y->mantissa() == 0) return std::nullopt;
    // owed in cents * r / 100 / y, with r = mr * 10^er and y = my * 10^ey.
    const int shift = r->exponent() - y->exponent() - 2;
    const auto factor = timesPowerOfTen(r->mantissa(), shift > 0 ? shift : 0);
    const auto divisor = timesPowerOfTen(y->mantissa(), shift < 0 ? -shift : 0);
    if (!factor || !divisor) return std::nullopt;
    return PeriodRate(*factor, *divisor);
}

Cents PeriodRate::interestOn(Cents owed) const {
    Cents product = 0;
    if (__builtin_mul_overflow(owed, factor_, &product)) throw DecimalOverflow();
    const Cents whole = product / divisor_, rest = product % divisor_;
    // Halves up: the rest is at least half the divisor.
    return rest >= divisor_ - rest ? whole + 1 : whole;
}

}  // namespace morvelin
