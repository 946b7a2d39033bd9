#pragma once
// The equated instalment in closed form, and the figures built from it. Each step is a checked
// double operation in a fixed order, so every caller gets the same result to the last bit.
#include <optional>

#include "runtime/text.h"

namespace morvelin {

// The instalment of `principal` repaid over `years` years with `perYear` instalments a year at
// the yearly rate `rate` (a fraction, not zero): the interest of one period on the principal over
// the annuity divisor, whose exponent is years × perYear as it comes out (the count up to the
// last bit).
double equatedInstalment(double principal, double years, double perYear, double rate);

// The instalment as the window shows it: to 2 decimals.
Text shownInstalment(double instalment);

// The total payable built from the instalment to 5 decimals times the count; the window then
// reads it back and keeps 2 decimals (`toCents`).
Text totalFromInstalment(double instalment, double count);

// A figure's text read back and rounded to 2 decimals.
Text toCents(TextView figure);

// The instalment of a loan without interest: the principal over the count, to 2 decimals.
Text instalmentWithoutInterest(double principal, double count);

// An instalment below a cent with something to pay is not shown.
bool instalmentTooSmall(double shownInstalment, double totalPayable);

// The total payable as the window completes it: the shown instalment times the count.
Text totalPayable(double shownInstalment, double count);

// The interest component: the total payable less the principal.
Text interestComponent(double totalPayable, double principal);

// The interest component as the window keeps it: to 3 decimals.
Text interestToThousandths(double interestComponent);

// What CALCULATE leaves in the mode "Equated Installment" for these four figures, typed into
// fields whose results show "0": the instalment, the total payable and the interest component,
// and the message it shows, if any. Built from the functions above in the order the Calculate
// command and the instalment's procedure call them, with the fields' reactions in between.
struct InstalmentFigures {
    bool calculated = false;  // false: a figure reads as 0 and the command did nothing
    Text instalment = u"0";
    Text totalPayable = u"0";
    Text interestComponent = u"0";
    std::optional<Text> message;
};
InstalmentFigures calculateInstalment(const Text& principal, const Text& count, const Text& perYear, const Text& rate);

}  // namespace morvelin
