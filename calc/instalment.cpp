// CALCEMI: the equated instalment in closed form, with its total payable.
#include "calc/annuity.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// Handler trap: an overflow is reported, any other error ends the procedure silently.
void EMI::CALCEMI() {
    try {
        const double P = StrictNumber(TrimSpaces(Text2.text()));
        const double N = WholeNumber32(TrimSpaces(Text3.text()));
        const double Y = StrictNumber(TrimSpaces(Text4.text()));
        const double T = div(N, Y);
        const Text rateText = TrimSpaces(Text5.text());
        if (rateText.empty()) return;
        const double R = div(StrictNumber(rateText), 100);
        if (R != 0) {
            const double A = mul(div(R, Y), P);
            const double E = mul(T, Y);  // N up to the last bit, used as it comes out
            const double I = div(A, annuityDivisor(R, Y, E));
            Text6.setText(NumberText(RoundDigits(I, 2)));
            Text13.setText(NumberText(mul(RoundDigits(I, 5), LenientNumber(Text3.text()))));
            Text13.setText(NumberText(RoundDigits(StrictNumber(Text13.text()), 2)));
        } else {
            Text6.setText(NumberText(RoundDigits(div(LenientNumber(Text2.text()), LenientNumber(Text3.text())), 2)));
            Text13.setText(Text2.text());
        }
        if (LenientNumber(Text6.text()) < 0.01 && LenientNumber(Text13.text()) > 0) {
            Text13.setText(WholeText(0));
            Text6.setText(WholeText(0));
            message(u"The equated installment amount is lesser than 0.01, hence it is not shown here.");
        }
    } catch (const RuntimeError& e) {
        if (e.number() == ErrorNumber::Overflow) message(u"Recheck the figures you have entered", u"Check");
    }
}

}  // namespace morvelin
