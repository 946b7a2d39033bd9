// CALCEMI: the equated instalment in closed form, with its total payable.
#include "loan/instalment.h"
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
            const double I = equatedInstalment(P, T, Y, R);
            Text6.setText(shownInstalment(I));
            Text13.setText(totalFromInstalment(I, LenientNumber(Text3.text())));
            Text13.setText(toCents(Text13.text()));
        } else {
            Text6.setText(instalmentWithoutInterest(LenientNumber(Text2.text()), LenientNumber(Text3.text())));
            Text13.setText(Text2.text());
        }
        if (instalmentTooSmall(LenientNumber(Text6.text()), LenientNumber(Text13.text()))) {
            Text13.setText(WholeText(0));
            Text6.setText(WholeText(0));
            message(u"The equated installment amount is lesser than 0.01, hence it is not shown here.");
        }
    } catch (const RuntimeError& e) {
        if (e.number() == ErrorNumber::Overflow) message(u"Recheck the figures you have entered", u"Check");
    }
}

}  // namespace morvelin
