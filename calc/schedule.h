#pragma once
// The repayment schedule: every instalment of the loan on the main panel, each row holding the
// figures the status panel shows for that instalment number, digit for digit, and the instalment's
// own split into payment, interest and principal. No toolkit: the window, the driver and the tests
// all read the same rows.
#include <optional>
#include <variant>
#include <vector>

#include "runtime/text.h"

namespace morvelin {

class EMI;

// The texts of the main panel that a schedule is computed from, as the Calculate command left them.
struct LoanFigures {
    Text principal;          // Text2
    Text count;              // Text3
    Text perYear;            // Text4
    Text rate;               // Text5, yearly percent
    Text instalment;         // Text6
    Text totalPayable;       // Text13
    Text interestComponent;  // Text14

    bool operator==(const LoanFigures&) const = default;
};

LoanFigures loanOnScreen(const EMI& window);

// Three figures as texts: a total and its split into principal and interest.
struct ScheduleSplit {
    Text total;
    Text principal;
    Text interest;

    bool operator==(const ScheduleSplit&) const = default;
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
    ScheduleSplit outstanding;  // Text7, Text8, Text9 of the status panel at k
    ScheduleSplit paid;         // Text10, Text11, Text12 of the status panel at k

    bool operator==(const ScheduleRow&) const = default;
};

struct Schedule {
    LoanFigures loan;
    std::vector<ScheduleRow> rows;  // rows[k] for k = 0 .. count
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

// The schedule of `loan`, or why there is none: the guards of the ADDITIONAL button (zero principal,
// count, per-year or instalment; a rate below 0.01), no calculated total payable, a count that is no
// whole number from 1 to 9999, or figures that raise a run-time error in the status procedure.
// All rows in one pass, with the status procedure's arithmetic and rounding order.
std::variant<Schedule, ScheduleRefusal> computeSchedule(const LoanFigures& loan);

std::vector<ScheduleYear> yearTotals(const Schedule& schedule);

}  // namespace morvelin
