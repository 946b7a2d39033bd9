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

InstalmentFigures calculateInstalment(const Text& principal, const Text& count, const Text& perYear, const Text& rate) {
    InstalmentFigures f;
    if (StrictNumber(principal) == 0 || StrictNumber(count) == 0 || StrictNumber(perYear) == 0) return f;
    f.calculated = true;
    try {
        const double P = StrictNumber(TrimSpaces(principal));
        const double N = WholeNumber32(TrimSpaces(count));
        const double Y = StrictNumber(TrimSpaces(perYear));
        const double T = div(N, Y);
        const Text rateText = TrimSpaces(rate);
        if (!rateText.empty()) {
            const double R = div(StrictNumber(rateText), 100);
            if (R != 0) {
                const double I = equatedInstalment(P, T, Y, R);
                f.instalment = shownInstalment(I);
                f.totalPayable = toCents(totalFromInstalment(I, LenientNumber(count)));
            } else {
                f.instalment = instalmentWithoutInterest(LenientNumber(principal), LenientNumber(count));
                f.totalPayable = principal;
            }
            if (instalmentTooSmall(LenientNumber(f.instalment), LenientNumber(f.totalPayable))) {
                f.totalPayable = WholeText(0);
                f.instalment = WholeText(0);
                f.message = u"The equated installment amount is lesser than 0.01, hence it is not shown here.";
            }
        }
    } catch (const RuntimeError& e) {
        if (e.number() == ErrorNumber::Overflow) f.message = u"Recheck the figures you have entered";
    }
    const double rateRead = LenientNumber(rate);
    if (rateRead != 0) f.totalPayable = totalPayable(LenientNumber(f.instalment), LenientNumber(count));
    f.interestComponent = interestComponent(LenientNumber(f.totalPayable), LenientNumber(principal));
    // The interest component's own reaction: 3 decimals, and 0 without interest, without a total or
    // with a principal above the total.
    f.interestComponent = interestToThousandths(StrictNumber(f.interestComponent));
    const double total = LenientNumber(f.totalPayable);
    if (rateRead == 0 || total == 0 || LenientNumber(principal) > total) f.interestComponent = WholeText(0);
    return f;
}

}  // namespace morvelin
