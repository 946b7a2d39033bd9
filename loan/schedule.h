#pragma once
// The repayment schedule: every instalment of a loan, each row holding the figures of its status at
// that instalment number (`statusAt`), digit for digit, and the instalment's own split into
// payment, interest and principal. The window, the driver and the tests all read the same rows.
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "loan/status.h"
#include "runtime/text.h"

namespace morvelin {

// The figures of a calculated loan as texts, the way a calculation leaves them.
struct LoanFigures {
    Text principal;
    Text count;  // the total number of instalments
    Text perYear;
    Text rate;  // yearly percent
    Text instalment;
    Text totalPayable;
    Text interestComponent;

    bool operator==(const LoanFigures&) const = default;
    // The seven figures in this order, which LoanFigureCaptions names.
    std::array<const Text*, 7> inOrder() const {
        return {&principal, &count, &perYear, &rate, &instalment, &totalPayable, &interestComponent};
    }
};

struct ScheduleRow {
    int k = 0;       // instalment number; 0 is the loan before the first instalment
    int year = 0;    // 1-based year of instalment k (0 in row 0)
    int period = 0;  // 1-based instalment within its year (0 in row 0)
    // This instalment's own payment and its split: exact decimal differences of the paid figures
    // of rows k and k - 1, so each column adds up to the last row's paid figures. Empty in row 0.
    Text payment;
    Text interest;
    Text principal;
    ScheduleSplit outstanding;  // the status at k
    ScheduleSplit paid;

    bool operator==(const ScheduleRow&) const = default;
};

// Where the rows stop meaning anything, and why, in a sentence for the user: the first instalment
// before the last with a negative part or outstanding figure, which the rounded instalment leads
// to, or the last one where it absorbs more than the loan asks for beyond what the instalment's
// rounding to the cent adds up to. The rows from there on are kept (they are what the status
// panel shows), but marked.
struct ScheduleNote {
    int firstK = 0;
    Text message;

    bool operator==(const ScheduleNote&) const = default;
};

struct Schedule {
    LoanFigures loan;
    std::vector<ScheduleRow> rows;  // rows[k] for k = 0 .. count
    std::optional<ScheduleNote> note;

    // Whether row k lies where the figures stop making sense.
    bool marked(int k) const { return note && k >= note->firstK; }
};

// One year's subtotals: the sums of the year's payments, interest and principal parts (exact
// decimals), and what is outstanding at the end of the year (the year's last row).
struct ScheduleYear {
    int year = 0;
    int firstK = 0;
    int lastK = 0;
    Text payment;
    Text interest;
    Text principal;
    ScheduleSplit outstanding;
};

// Why no schedule can be shown: a sentence for the user.
struct ScheduleRefusal {
    Text message;
};

// The schedule of `loan`, or why there is none: no calculated total payable, the refusals of the
// status arithmetic (`statusRefusal`), a count that is no whole number from 1 to MostInstalments,
// an instalment that does not exceed the interest of the first one (the loan is never repaid), or
// figures that raise a run-time error in the status arithmetic. All rows in one pass.
std::variant<Schedule, ScheduleRefusal> computeSchedule(const LoanFigures& loan);

// Rows 0 to `lastRow` of that schedule (all of them when the count is smaller), refused in the same
// way; the note needs every row, so only a whole schedule has one.
std::variant<Schedule, ScheduleRefusal> computeScheduleRows(const LoanFigures& loan, int lastRow);

// Year and period of instalment k: with Y instalments a year, instalment k falls due at k / Y years,
// in year ceil(k / Y). For a whole Y that is (k - 1) / Y + 1; a fractional Y is taken exactly.
class InstalmentCalendar {
public:
    explicit InstalmentCalendar(const Text& perYear);
    // False when the per-year figure is too odd to place instalments in years (year and period 0).
    bool known() const { return num_ > 0; }
    int year(int k) const { return static_cast<int>((k * den_ + num_ - 1) / num_); }
    int period(int k) const { return static_cast<int>(k - (year(k) - 1) * num_ / den_); }

private:
    std::int64_t num_ = 0;  // Y = num_ / den_
    std::int64_t den_ = 1;
};

std::vector<ScheduleYear> yearTotals(const Schedule& schedule);

}  // namespace morvelin
