// TotInsta: the number of instalments that the given instalment repays the loan in.
#include "loan/count_search.h"
#include "form/emi.h"
#include "loan/limits.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

// No trap: errors go on to the Calculate command.
void EMI::TotInsta() {
    const double P = Text2.strictNumber();
    const double m = Text4.strictNumber();
    const double i = checked::div(Text5.strictNumber(), 100);
    const std::optional<int> count = fewestInstalments(P, m, i, [this] { return Text6.strictNumber(); });
    if (!count) {
        message(u"The number of installments exceed " + WholeText(MostInstalments) +
                    u". Sorry, the program cannot calculate beyond that number of installments",
                u"Sorry");
        return;
    }
    Text3.setText(WholeText(*count));
}

}  // namespace morvelin
