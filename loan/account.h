#pragma once
// A lender's account in whole cents: each period's interest is what is owed times the period's
// rate (the yearly percent / 100 / the instalments a year), rounded to the cent, halves up, as a
// spreadsheet's ROUND(owed * rate; 2) gives it. Exact integers throughout.
#include <optional>

#include "runtime/exact_decimal.h"
#include "runtime/text.h"

namespace morvelin {

using Cents = ExactDecimal::Mantissa;

// A sum of money as a whole number of cents; none for a text that is no exact decimal, or one with
// more than two decimals.
std::optional<Cents> centsOf(TextView figure);

// Cents written as a figure: "1234.5", "0.05", "-12".
Text moneyText(Cents cents);

class PeriodRate {
public:
    // The rate of one period; none when the yearly percent is no exact decimal or below 0, or the
    // instalments a year are none or not above 0, or their digits do not fit.
    static std::optional<PeriodRate> of(TextView yearlyPercent, TextView perYear);

    // The interest of one period on `owed` (0 or more), to the cent, halves up. DecimalOverflow when
    // the product does not fit.
    Cents interestOn(Cents owed) const;

private:
    PeriodRate(Cents factor, Cents divisor) : factor_(factor), divisor_(divisor) {}
    Cents factor_;   // interest in cents = owed in cents * factor_ / divisor_
    Cents divisor_;  // above 0
};

}  // namespace morvelin
