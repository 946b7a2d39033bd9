// TotInsta: the number of instalments that the given instalment repays the loan in.
#include "loan/count_search.h"
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

// No trap: errors go on to the Calculate command.
void EMI::TotInsta() {
    const double P = StrictNumber(TrimSpaces(Text2.text()));
    const double m = StrictNumber(TrimSpaces(Text4.text()));
    const double i = checked::div(StrictNumber(Text5.text()), 100);
    const std::optional<int> count = fewestInstalments(P, m, i, [this] { return StrictNumber(Text6.text()); });
    if (!count) {
        message(
            u"The number of installments exceed 9999. Sorry, the program cannot calculate beyond that number "
            u"of installments",
            u"Sorry");
        return;
    }
    Text3.setText(WholeText(*count));
}

}  // namespace morvelin
