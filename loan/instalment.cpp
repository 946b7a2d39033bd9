#include "loan/instalment.h"

#include "loan/annuity.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

double equatedInstalment(double principal, double years, double perYear, double rate) {
    const double interest = mul(div(rate, perYear), principal);
    const double exponent = mul(years, perYear);
    return div(interest, annuityDivisor(rate, perYear, exponent));
}

Text shownInstalment(double instalment) { return NumberText(RoundDigits(instalment, 2)); }

Text totalFromInstalment(double instalment, double count) { return NumberText(mul(RoundDigits(instalment, 5), count)); }

Text toCents(TextView figure) { return NumberText(RoundDigits(StrictNumber(figure), 2)); }

Text instalmentWithoutInterest(double principal, double count) {
    return NumberText(RoundDigits(div(principal, count), 2));
}

bool instalmentTooSmall(double shownInstalment, double totalPayable) {
    return shownInstalment < 0.01 && totalPayable > 0;
}

Text totalPayable(double shownInstalment, double count) { return NumberText(mul(shownInstalment, count)); }

Text interestComponent(double totalPayable, double principal) { return NumberText(sub(totalPayable, principal)); }

Text interestToThousandths(double interestComponent) { return RoundedText(interestComponent, 3); }

// Each figure's text is read once for both readings; a text the calculation writes is read back as
// the number it shows (ShownValue).
InstalmentFigures calculateInstalment(const Text& principal, const Text& count, const Text& perYear, const Text& rate) {
    const NumberReading p = ReadNumber(principal), n = ReadNumber(count), y = ReadNumber(perYear);
    InstalmentFigures f;
    if (p.strict() == 0 || n.strict() == 0 || y.strict() == 0) return f;
    f.calculated = true;
    double shown = 0;  // the instalment field, read back
    double total = 0;  // the total-payable field, read back
    try {
        const double P = p.strict();
        const double N = WholeNumber32(n.strict());
        const double Y = y.strict();
        const double T = div(N, Y);
        if (rate.find_first_not_of(u' ') != Text::npos) {
            const double R = div(StrictNumber(rate), 100);
            if (R != 0) {
                const double I = equatedInstalment(P, T, Y, R);
                const double cents = RoundDigits(I, 2);
                f.instalment = NumberText(cents);  // shownInstalment(I)
                shown = ShownValue(cents);
                const double provisional = ShownValue(mul(RoundDigits(I, 5), n.lenient));
                const double totalCents = RoundDigits(provisional, 2);
                f.totalPayable = NumberText(totalCents);
                total = ShownValue(totalCents);
            } else {
                f.instalment = instalmentWithoutInterest(p.lenient, n.lenient);
                shown = LenientNumber(f.instalment);
                f.totalPayable = principal;
                total = p.lenient;
            }
            if (instalmentTooSmall(shown, total)) {
                f.totalPayable = WholeText(0);
                f.instalment = WholeText(0);
                shown = total = 0;
                f.message = u"The equated installment amount is lesser than 0.01, hence it is not shown here.";
            }
        }
    } catch (const RuntimeError& e) {
        if (e.number() == ErrorNumber::Overflow) f.message = u"Recheck the figures you have entered";
    }
    const double rateRead = LenientNumber(rate);
    if (rateRead != 0) {
        f.totalPayable = totalPayable(shown, n.lenient);
        total = ShownValue(mul(shown, n.lenient));
    }
    // The interest component's own reaction: 3 decimals, and 0 without interest, without a total or
    // with a principal above the total.
    f.interestComponent = interestToThousandths(ShownValue(sub(total, p.lenient)));
    if (rateRead == 0 || total == 0 || p.lenient > total) f.interestComponent = WholeText(0);
    return f;
}

}  // namespace morvelin
