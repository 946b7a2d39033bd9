// AddiTionAl1: what has been paid and what is still owed after a given instalment.
#include <cstdint>

#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

// No trap: errors go on to the Calculate command. Later steps read back the rounded texts of
// earlier ones, so the order of the writes fixes the values.
void EMI::AddiTionAl1() {
    auto strict = [](const TextBox& f) { return StrictNumber(f.text()); };
    auto lenient = [](const TextBox& f) { return LenientNumber(f.text()); };
    auto write = [](TextBox& f, double v) { f.setText(NumberText(v)); };

    const double P = StrictNumber(TrimSpaces(Text2.text()));
    if (TrimSpaces(Text1.text()).empty()) Text1.setText(u"0");
    const double Y = StrictNumber(TrimSpaces(Text4.text()));
    const double E = strict(Text6);
    const double r = div(div(StrictNumber(TrimSpaces(Text5.text())), 100), Y);

    write(Text7, RoundDigits(sub(strict(Text13), mul(strict(Text1), strict(Text6))), 2));
    write(Text10, RoundDigits(sub(strict(Text13), strict(Text7)), 2));

    double B = P;
    double I = mul(B, r);
    double C = sub(E, I);
    double S = I;
    const std::int16_t k = WholeNumber16(FloorOf(sub(lenient(Text1), 1)));
    for (int j = 1; j <= k; ++j) {
        B = sub(B, C);
        I = mul(B, r);
        C = sub(E, I);
        S = add(S, I);
    }

    write(Text12, RoundDigits(S, 2));
    write(Text11, RoundDigits(sub(strict(Text10), strict(Text12)), 2));
    write(Text9, RoundDigits(sub(strict(Text14), strict(Text12)), 2));
    write(Text8, RoundDigits(sub(strict(Text7), strict(Text9)), 2));

    if (strict(Text1) == 0) {
        Text10.setText(WholeText(0));
        Text12.setText(WholeText(0));
        Text11.setText(WholeText(0));
        write(Text7, RoundDigits(strict(Text13), 2));
        write(Text8, RoundDigits(strict(Text2), 2));
        write(Text9, RoundDigits(sub(strict(Text7), strict(Text8)), 2));
    }
    if (lenient(Text3) == lenient(Text1)) {
        Text7.setText(WholeText(0));
        Text8.setText(WholeText(0));
        Text9.setText(WholeText(0));
        write(Text10, RoundDigits(strict(Text13), 2));
        write(Text11, RoundDigits(strict(Text2), 2));
        write(Text12, RoundDigits(sub(strict(Text10), strict(Text11)), 2));
    }
    if (lenient(Text9) < 0) {
        // The interest paid so far exceeds the interest component: move the excess to principal.
        write(Text8, add(lenient(Text8), lenient(Text9)));
        write(Text12, add(lenient(Text12), lenient(Text9)));
        write(Text11, sub(lenient(Text11), lenient(Text9)));
        Text9.setText(WholeText(0));
    }
}

}  // namespace morvelin
