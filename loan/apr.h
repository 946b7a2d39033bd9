#pragma once
// The yearly rates that sum up what a loan costs, each solved on its exact cash flows: the amount
// financed paid out at the start, then a payment with every instalment and an extra one beside the
// last.
// - The APR of the US's Regulation Z (Appendix J, the actuarial method): the unit-period rate i that
//   makes the payments, discounted, equal the amount financed, times the unit-periods in a year;
//   payment k is discounted by (1 + f i)(1 + i)^t_k, f the odd part of the first period in
//   unit-periods and t_k the whole unit-periods to it. Shown to 2 decimals, halves up.
// - The APRC of the EU's Consumer Credit Directive (Annex I): the effective yearly rate X at which
//   the amount financed equals the payments each times (1 + X)^-t_k, t_k the years from the payout
//   to payment k. Shown to 1 decimal, halves up.
// Both are found in a bracket whose ends differ in sign, never outside it; where the root lies so
// near a rounding boundary that doubles cannot tell its side, the boundary itself is tried with
// about 32 digits, and a root that even those cannot tell from the boundary is taken to be on it.
#include <optional>

#include "loan/account.h"
#include "runtime/text.h"

namespace morvelin {

struct LoanFlows {
    Cents advance = 0;    // the amount financed, at the payout
    Cents payment = 0;    // with every instalment
    Cents lastExtra = 0;  // beside the last instalment
    int count = 0;        // instalments, 1 or more
};

// When the payments fall, in unit-periods: the first after `whole` unit-periods and the odd part
// f = oddDays / daysPerUnit, each next one unit-period later.
struct UnitPeriods {
    int whole = 1;
    int oddDays = 0;
    int daysPerUnit = 30;  // 30 a month (90 for a unit of 3 months), 15, 7, 14 or 1
};

// When the payments fall, in years: the first at units / unitsPerYear + days / daysPerYear years
// from the payout, each next one step / unitsPerYear years later.
struct YearsFromPayout {
    int units = 1;
    int days = 0;
    int daysPerYear = 365;  // or 366
    int step = 1;
    int unitsPerYear = 12;
};

// A rate as shown ("9.69"), with its unrounded value (a fraction a year), or why there is none.
struct YearlyRate {
    std::optional<Text> shown;
    double value = 0;
    Text message;  // when there is none
};

// `perYear`: the unit-periods in a year, 1 or more.
YearlyRate annualPercentageRate(const LoanFlows& flows, const UnitPeriods& times, int perYear);
YearlyRate annualPercentageRateOfCharge(const LoanFlows& flows, const YearsFromPayout& times);

}  // namespace morvelin
