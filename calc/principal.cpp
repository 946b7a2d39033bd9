// PrinCip: the principal that the instalments repay, in closed form.
#include "loan/principal.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// No trap: errors go on to the Calculate command.
void EMI::PrinCip() {
    const double E = StrictNumber(Text6.text());
    const double n = WholeNumber16(TrimSpaces(Text3.text()));
    const double m = StrictNumber(TrimSpaces(Text4.text()));
    const double y = div(n, m);
    const double i = div(StrictNumber(TrimSpaces(Text5.text())), 100);
    Text2.setText(NumberText(RoundDigits(presentValue(E, y, m, i), 0)));
}

}  // namespace morvelin
