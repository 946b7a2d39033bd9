#include "loan/instalment.h"

#include "loan/annuity.h"
#include "runtime/conversions.h"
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

}  // namespace morvelin
