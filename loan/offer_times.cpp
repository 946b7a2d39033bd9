#include "loan/offer_times.h"

namespace morvelin {
namespace {

using namespace std::chrono;

int daysBetween(const Date& from, const Date& to) { return static_cast<int>((sys_days(to) - sys_days(from)).count()); }

// `m` months before `date`, on the same day of the month or the month's last day when it is shorter.
Date monthsBefore(const Date& date, int m) {
    const year_month back = date.year() / date.month() - months{m};
    const day last = (back / std::chrono::last).day();
    return Date{back / (date.day() < last ? date.day() : last)};
}

// 366 where the year counted back from `end` to the same day of the year before holds 29 February.
int daysOfYearBefore(const Date& end) { return daysBetween(monthsBefore(end, 12), end) == 366 ? 366 : 365; }

}  // namespace

OfferTimes regularTimes(int perYear) { return {UnitPeriods{1, 0, 30}, YearsFromPayout{1, 0, 365, 1, perYear}}; }

std::optional<OfferTimes> datedTimes(const Date& payout, const Date& first, int perYear) {
    if (!(sys_days(payout) < sys_days(first))) return std::nullopt;
    OfferTimes t;
    switch (perYear) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 12: {
            const int unit = 12 / perYear;  // months
            int back = (static_cast<int>(first.year()) - static_cast<int>(payout.year())) * 12 +
                       static_cast<int>(static_cast<unsigned>(first.month())) -
                       static_cast<int>(static_cast<unsigned>(payout.month()));
            if (sys_days(monthsBefore(first, back)) < sys_days(payout)) --back;
            const Date end = monthsBefore(first, back);
            const int days = daysBetween(payout, end);
            t.apr = UnitPeriods{back / unit, 30 * (back % unit) + days, 30 * unit};
            t.aprc = YearsFromPayout{back, days, daysOfYearBefore(end), unit, 12};
            return t;
        }
        case 26:
        case 52: {
            const int step = perYear == 26 ? 14 : 7;
            const int days = daysBetween(payout, first);
            t.apr = UnitPeriods{days / step, days % step, step};
            const Date end{sys_days(first) - std::chrono::days{days / 7 * 7}};
            t.aprc = YearsFromPayout{days / 7, days % 7, daysOfYearBefore(end), step / 7, 52};
            return t;
        }
        case 365: {
            const int days = daysBetween(payout, first);
            t.apr = UnitPeriods{days, 0, 1};
            t.aprc = YearsFromPayout{days, 0, 365, 1, 365};
            return t;
        }
        default: return std::nullopt;
    }
}

}  // namespace morvelin
