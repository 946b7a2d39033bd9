#pragma once
// The status of a loan at an instalment: what has been paid and what is still owed, each as a
// total, as principal and as interest, worked out from the figures that a calculation left. The
// status panel and every row of the repayment schedule come from these functions.
#include "runtime/text.h"

namespace morvelin {

// Three figures as texts: a total and its split into principal and interest.
struct ScheduleSplit {
    Text total;
    Text principal;
    Text interest;

    bool operator==(const ScheduleSplit&) const = default;
};

struct StatusFigures {
    ScheduleSplit outstanding;  // the status panel's Text7, Text8, Text9
    ScheduleSplit paid;         // Text10, Text11, Text12
};

// What the status arithmetic reads of a loan; the same for every status number.
struct StatusLoan {
    StatusLoan(double principal, double instalment, double periodRate, double totalPayable, double interestComponent,
               double count);

    double principal;          // P
    double instalment;         // E
    double periodRate;         // r: the yearly rate in percent / 100 / instalments a year
    double totalPayable;       // as the calculation left it
    double interestComponent;  // likewise
    double count;              // the total number of instalments
};

// The rate of one period: the yearly percent divided by 100, then by the instalments a year.
double periodRate(double yearlyPercent, double perYear);

// Why the status of a loan cannot be worked out with precision, in the order the figures are looked
// at: a zero principal, count, per-year figure or instalment, or a rate below 0.01 %.
enum class StatusRefusal { None, ZeroPrincipal, ZeroCount, ZeroPerYear, ZeroInstalment, LowRate };
StatusRefusal statusRefusal(double principal, double count, double perYear, double instalment, double yearlyPercent);
// What the user is told of a rate below 0.01 %.
inline constexpr char16_t LowRateMessage[] =
    u"The interest percentage is very low. Additional calculations cannot be made with precision.";

// The interest parts of the instalments, one after the other: each charged at the period rate on
// the balance left after the principal parts of the earlier ones, none of them rounded.
class InterestWalk {
public:
    explicit InterestWalk(const StatusLoan& loan);  // at instalment 1
    void next();                                    // on to the next instalment
    double paid() const { return paid_; }           // the interest of the instalments so far

private:
    double rate_;
    double instalment_;
    double balance_;
    double interest_;
    double principal_;
    double paid_;
};

// The interest paid up to status number n: the walk to instalment floor(n - 1) + 1, whose steps
// are counted in a 16-bit whole number (error 6 beyond it).
double interestPaidTo(const StatusLoan& loan, double n);

// The two totals at status number n (the outstanding and the paid total), which come first.
void statusTotals(const StatusLoan& loan, double n, StatusFigures& status);
// The rest, from the interest paid up to n: the splits, then the figures before the first and
// after the last instalment, then an overpaid interest moved to principal.
void completeStatus(const StatusLoan& loan, double n, double interestPaid, StatusFigures& status);

// All of it at status number n.
StatusFigures statusAt(const StatusLoan& loan, double n);

}  // namespace morvelin
