#pragma once
// The dates of a loan's instalments, from the date of the first one: a whole number of months
// apart when the instalments a year divide 12, 14 days apart for 26 a year, 7 for 52, one day for
// 365. A monthly step keeps the day of the month of the first instalment, or takes the month's last
// day when the month is shorter.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace morvelin {

using Date = std::chrono::year_month_day;

// "YYYY-MM-DD" of a real calendar day; none for anything else.
std::optional<Date> parseDate(std::string_view text);
std::string dateText(const Date& date);

// Why instalments `perYear` times a year get no dates; none when they do.
std::optional<Text> whyNoDates(const Text& perYear);

// The date of instalment k (from 1) when the first falls on `first`; none when `perYear` has no
// dates.
std::optional<Date> instalmentDate(const Date& first, const Text& perYear, int k);

// The whole months from `earlier` to `later` as "N years M months" (parts of 0 left out, "0 months"
// for none), counting a month where the day of the month is reached again.
std::string monthsBetween(const Date& earlier, const Date& later);

}  // namespace morvelin
