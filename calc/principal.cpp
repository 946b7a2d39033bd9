// PrinCip: the principal that the instalments repay, in closed form.
#include "loan/principal.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// No trap: errors go on to the Calculate command.
void EMI::PrinCip() {
    const double E = Text6.strictNumber();
    const double n = WholeNumber16(Text3.strictNumber());
    const double m = Text4.strictNumber();
    const double y = div(n, m);
    const double i = div(Text5.strictNumber(), 100);
    Text2.setText(NumberText(RoundDigits(presentValue(E, y, m, i), 0)));
}

}  // namespace morvelin
