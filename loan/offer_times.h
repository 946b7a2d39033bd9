#pragma once
// When an offer's payments fall, as its APR and its APRC count time. Without dates the first
// instalment comes one period after the payout. With a payout day and a first instalment's date,
// the instalments after the first are whole periods apart (their dates are one step of the
// schedule apart, `instalmentDate`), and the first period is counted back from the first
// instalment's date to the payout:
// - for the APR, whole unit-periods, then whole months, then days: the odd part is those months
//   and days over the unit's 30 days a month (a unit of 3 months has 90), or the days over 7, 14 or
//   1 for a unit of a week, two weeks or a day;
// - for the APRC, whole months (12 equal months a year) or weeks (52 a year) or, for a daily
//   schedule, days (365 a year), then the days left over, each 1/365 of a year, or 1/366 where
//   the year counted back from the end of those days holds 29 February.
#include "loan/apr.h"
#include "loan/plan_dates.h"

namespace morvelin {

struct OfferTimes {
    UnitPeriods apr;
    YearsFromPayout aprc;
};

OfferTimes regularTimes(int perYear);

// None when instalments `perYear` times a year have no dates (`whyNoDates`) or `first` does not
// come after `payout`.
std::optional<OfferTimes> datedTimes(const Date& payout, const Date& first, int perYear);

}  // namespace morvelin
