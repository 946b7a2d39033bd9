#include "loan/plan_dates.h"

#include <array>
#include <charconv>

#include "runtime/conversions.h"

namespace morvelin {
namespace {

using namespace std::chrono;

// The step between two instalments: months, or days; twice a month, the first date's day of each
// month and 15 days after it.
struct Step {
    int months = 0;
    int days = 0;
    bool twiceAMonth = false;
};

std::optional<Step> stepFor(const Text& perYear) {
    const double y = LenientNumber(perYear);
    if (y <= 0 || y != FloorOf(y)) return std::nullopt;
    const int whole = static_cast<int>(y);
    switch (whole) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 12: return Step{12 / whole, 0};
        case 24: return Step{1, 0, true};
        case 26: return Step{0, 14};
        case 52: return Step{0, 7};
        case 365: return Step{0, 1};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0;
    unsigned m = 0, d = 0;
    auto whole = [&](std::size_t from, std::size_t length, auto& out) {
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + length, out);
        return error == std::errc() && end == first + length;
    };
    if (!whole(0, 4, y) || !whole(5, 2, m) || !whole(8, 2, d)) return std::nullopt;
    const Date date{year{y}, month{m}, day{d}};
    if (!date.ok() || y < 1) return std::nullopt;
    return date;
}

std::string dateText(const Date& date) {
    std::array<char, 11> out{};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    out[0] = static_cast<char>('0' + y / 1000 % 10);
    out[1] = static_cast<char>('0' + y / 100 % 10);
    out[2] = static_cast<char>('0' + y / 10 % 10);
    out[3] = static_cast<char>('0' + y % 10);
    out[4] = '-';
    out[5] = static_cast<char>('0' + m / 10);
    out[6] = static_cast<char>('0' + m % 10);
    out[7] = '-';
    out[8] = static_cast<char>('0' + d / 10);
    out[9] = static_cast<char>('0' + d % 10);
    return std::string(out.data(), 10);
}

std::optional<Text> whyNoDates(const Text& perYear) {
    if (stepFor(perYear)) return std::nullopt;
    return Text(u"Dates need 1, 2, 3, 4, 6, 12, 24, 26, 52 or 365 installments in one year.");
}

std::optional<Date> instalmentDate(const Date& first, const Text& perYear, int k) {
    const std::optional<Step> step = stepFor(perYear);
    if (!step || k < 1) return std::nullopt;
    if (step->days > 0) return Date{sys_days(first) + days{step->days * (k - 1)}};
    const int steps = step->twiceAMonth ? (k - 1) / 2 : k - 1;
    const year_month due = first.year() / first.month() + months{step->months * steps};
    const day last = (due / std::chrono::last).day();
    const Date date{due / (first.day() < last ? first.day() : last)};
    if (step->twiceAMonth && (k - 1) % 2 == 1) return Date{sys_days(date) + days{15}};
    return date;
}

std::string monthsBetween(const Date& earlier, const Date& later) {
    int total = (static_cast<int>(later.year()) - static_cast<int>(earlier.year())) * 12 +
                (static_cast<int>(static_cast<unsigned>(later.month())) -
                 static_cast<int>(static_cast<unsigned>(earlier.month())));
    if (later.day() < earlier.day()) --total;
    if (total < 0) total = 0;
    const int years = total / 12, rest = total % 12;
    auto part = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (years == 0) return part(rest, "month", "months");
    if (rest == 0) return part(years, "year", "years");
    return part(years, "year", "years") + " " + part(rest, "month", "months");
}

}  // namespace morvelin
