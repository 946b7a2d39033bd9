// AddiTionAl1: what has been paid and what is still owed after a given instalment.
#include "loan/status.h"
#include "form/emi.h"
#include "runtime/conversions.h"

namespace morvelin {

// No trap: errors go on to the Calculate command. The result fields have no Change reactions, so
// only the texts they end with count; the two totals are written before the interest walk, whose
// count of steps may overflow.
void EMI::AddiTionAl1() {
    const double P = Text2.strictNumber();
    if (TrimSpaces(Text1.text()).empty()) Text1.setText(u"0");
    const double Y = Text4.strictNumber();
    const double E = Text6.strictNumber();
    const double r = periodRate(Text5.strictNumber(), Y);
    const StatusLoan loan(P, E, r, Text13.strictNumber(), Text14.strictNumber(), LenientNumber(Text3.text()));
    const double n = Text1.strictNumber();

    StatusFigures status;
    statusTotals(loan, n, status);
    Text7.setText(status.outstanding.total);
    Text10.setText(status.paid.total);
    completeStatus(loan, n, interestPaidTo(loan, n), status);
    Text7.setText(status.outstanding.total);
    Text8.setText(status.outstanding.principal);
    Text9.setText(status.outstanding.interest);
    Text10.setText(status.paid.total);
    Text11.setText(status.paid.principal);
    Text12.setText(status.paid.interest);
}

}  // namespace morvelin
