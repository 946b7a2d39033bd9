// TotInsta: the number of instalments, found by trying the counts 1 to 9999 in turn.
#include <cstdint>
#include <optional>

#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// No trap: errors go on to the Calculate command.
void EMI::TotInsta() {
    const double P = StrictNumber(TrimSpaces(Text2.text()));
    const double m = StrictNumber(TrimSpaces(Text4.text()));
    const double i = div(StrictNumber(Text5.text()), 100);
    // Nothing can change the instalment field while the search runs: its text is parsed once, at
    // the first test, where a fresh read of every count would first fail.
    std::optional<double> given;
    for (std::int16_t k = 1; k <= 9999; k = add16(k, 1)) {
        const double y = div(k, m);
        const double I = mul(div(i, m), P);
        const double x = mul(y, m);
        const double b = add(div(i, m), 1);
        const double w = pow(b, x);
        const double d = sub(1, div(1, w));
        const double E = div(I, d);
        if (!given) given = StrictNumber(Text6.text());
        if (*given >= E) {
            // The stopping count itself: the first count whose instalment repays the loan.
            Text3.setText(WholeText(k));
            return;
        }
    }
    message(u"The number of installments exceed 9999. Sorry, the program cannot calculate beyond that number of "
            u"installments",
            u"Sorry");
}

}  // namespace morvelin
