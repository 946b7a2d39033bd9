// CalcInt: the yearly rate that the given instalment repays the loan at, with the busy overlay
// shown while the search runs.
#include "loan/rate_search.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// Handler trap: an overflow is reported; the busy overlay is hidden on every way out.
void EMI::CalcInt() {
    try {
        // When the field held another text, this write raises Text5_Change, which zeroes the old
        // totals and disables Command2 before the search starts.
        Text5.setText(WholeText(0));
        Frame4.visible = true;
        // The search runs inside this call, so the overlay has to be painted now to be seen during
        // it.
        platform_.repaintNow();

        const double P = Text2.strictNumber();
        const double n = WholeNumber16(Text3.strictNumber());
        const double m = Text4.strictNumber();
        // 24 instalments at 12 a year give 2 years. Text6 is read only when the search calls back,
        // so a text that is no number raises its error from there.
        const RateSearchResult search = searchRate(P, m, div(n, m), [this] { return Text6.strictNumber(); });
        if (search.outcome == RateOutcome::TooHigh) {
            message(
                u"The figures entered are incorrect. The interest percentage is either greater than or equal to "
                u"100 or is negative.",
                u"Error");
            Text5.setText(WholeText(0));
            Frame4.visible = false;
            return;
        }

        Frame4.visible = false;
        // Instalments that add up to exactly the principal mean a rate of 0, whatever the search
        // returned: 12 times 1000 against 12000.
        const bool noInterest = mul(Text3.lenientNumber(), Text6.lenientNumber()) == Text2.lenientNumber();
        if (search.outcome == RateOutcome::Found) {
            // A fraction, not a percentage: 0.085 is written as 8.5, and the 0.000006 limit is
            // 0.0006 percent.
            const double c3 = search.rate;
            if (noInterest)
                Text5.setText(u"0");
            else if (c3 >= 0.000006)
                Text5.setText(RoundedText(mul(c3, 100), 4));
            else
                message(u"The interest percentage is extremely low. It cannot be caclulated with precision.", u"Sorry");
        } else if (noInterest) {
            Text5.setText(u"0");
        } else {
            message(
                u"Please check that the figures entered are proper. The interest percentage is either greater "
                u"than or equal to 100 or is extremely low (possibly negative).",
                u"Error");
        }
    } catch (const RuntimeError& e) {
        // Other run-time errors also end here, without a message.
        if (e.number() == ErrorNumber::Overflow) message(u"Recheck the figures you have entered", u"Error");
        Frame4.visible = false;
    }
}

}  // namespace morvelin
