// The six fields the user types into: select-all on focus, the key filter with its decimal-point
// test and Enter to calculate, and the normalisation and range checks on leaving.
#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace morvelin {
namespace {

// True when a "." typed after `t` must be refused: t is not a whole number written as the program
// writes it. Evaluated for every key, whatever it is; a text that is no number raises error 13.
bool pointRefused(const Text& t, std::int16_t k) {
    const bool isPoint = k == keyCode(u'.');
    const Text typed = t + characterOf(k);
    const bool notWhole = t != NumberText(FloorOf(StrictNumber(typed)));
    return isPoint && notWhole;
}

}  // namespace

// Under a locale that writes 8,5 its decimal sign types the point, and every rule about the point
// holds for it; under a locale that writes 8.5 a "," stays a character the filter refuses.
char16_t EMI::typedCharacter(const TextBox& box, char16_t character) const {
    const bool takesPoint = &box == &Text2 || &box == &Text4 || &box == &Text5 || &box == &Text6;
    const char16_t sign = platform_.decimalSign();
    return takesPoint && sign != u'.' && character == sign ? u'.' : character;
}

void EMI::selectAll(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(box.length());
}

void EMI::Text1_GotFocus() { selectAll(Text1); }
void EMI::Text2_GotFocus() { selectAll(Text2); }
void EMI::Text3_GotFocus() { selectAll(Text3); }
void EMI::Text4_GotFocus() { selectAll(Text4); }
void EMI::Text5_GotFocus() { selectAll(Text5); }
void EMI::Text6_GotFocus() { selectAll(Text6); }

// No trap.
void EMI::Text1_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) Com_Click();
    if (!(isDigitKey(KeyAscii) || KeyAscii == keyCode(Key::Backspace))) KeyAscii = RefusedKey;
}

// Resume-next trap.
void EMI::Text2_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) {
        resume([&] { Text15_Change(); });
        resume([&] { Com_Click(); });
    }
    if (KeyAscii != keyCode(Key::Backspace))
        if (resumeTest([&] { return pointRefused(Text2.text(), KeyAscii); })) KeyAscii = RefusedKey;
    if (isDigitKey(KeyAscii) || KeyAscii == keyCode(u'.') || KeyAscii == keyCode(Key::Backspace))
        resume([&] { Text15_Change(); });
    else
        KeyAscii = RefusedKey;
}

// No trap.
void EMI::Text3_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) {
        Text15_Change();
        Com_Click();
    }
    if (isDigitKey(KeyAscii) || KeyAscii == keyCode(Key::Backspace))
        Text15_Change();
    else
        KeyAscii = RefusedKey;
}

// Resume-next trap.
void EMI::Text4_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) {
        resume([&] { Text4_LostFocus(); });
        resume([&] { Text15_Change(); });
        resume([&] { Com_Click(); });
    }
    if (KeyAscii != keyCode(Key::Backspace) && !Text4.text().empty())
        if (resumeTest([&] { return pointRefused(Text4.text(), KeyAscii); })) KeyAscii = RefusedKey;
    if (isDigitKey(KeyAscii) || KeyAscii == keyCode(u'.') || KeyAscii == keyCode(Key::Backspace))
        resume([&] { Text15_Change(); });
    else
        KeyAscii = RefusedKey;
}

// Resume-next trap.
void EMI::Text5_KeyPress(std::int16_t& KeyAscii) {
    Text5.maxLength = 7;
    if (KeyAscii == keyCode(Key::Enter)) {
        const Text& t = Text5.text();
        if (!t.empty() && LenientNumber(t) >= 100) {
            message(u"Please enter the rate between 0 and 100", u"Error");
            resume([&] { Text5.setText(u"0"); });
            return;
        }
        resume([&] { Text15_Change(); });
        resume([&] { Com_Click(); });
    }
    if (KeyAscii != keyCode(Key::Backspace) && !Text5.text().empty())
        if (resumeTest([&] { return pointRefused(Text5.text(), KeyAscii); })) KeyAscii = RefusedKey;
    if (isDigitKey(KeyAscii) || KeyAscii == keyCode(u'.') || KeyAscii == keyCode(Key::Backspace))
        resume([&] { Text15_Change(); });
    else
        KeyAscii = RefusedKey;
}

// Resume-next trap.
void EMI::Text6_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) {
        resume([&] { Text15_Change(); });
        resume([&] { Com_Click(); });
    }
    if (KeyAscii != keyCode(Key::Backspace))
        if (resumeTest([&] { return pointRefused(Text6.text(), KeyAscii); })) KeyAscii = RefusedKey;
    if (isDigitKey(KeyAscii) || KeyAscii == keyCode(u'.') || KeyAscii == keyCode(Key::Backspace))
        resume([&] { Text15_Change(); });
    else
        KeyAscii = RefusedKey;
}

void EMI::Text1_LostFocus() {
    if (TrimSpaces(Text1.text()).empty()) Text1.setText(u"0");
    Text1.setText(TrimSpaces(Text1.text()));
}

void EMI::Text2_LostFocus() {
    if (TrimSpaces(Text2.text()).empty()) Text2.setText(u"0");
    if (TrimSpaces(Text2.text()) == u".") Text2.setText(u"0");
    Text2.setText(TrimSpaces(Text2.text()));
}

void EMI::Text3_LostFocus() {
    if (TrimSpaces(Text3.text()).empty()) Text3.setText(u"0");
}

void EMI::Text4_LostFocus() {
    if (TrimSpaces(Text4.text()).empty()) Text4.setText(u"0");
    if (Text4.lenientNumber() > 366) {
        message(
            u"You cannot have  more than 365/366 installments payable in a year. If they are, please add the "
            u"value of installments payable on one day to be entered in the Equated installment field. If "
            u"Equated installment is being calculated, it will show the clubbed amount.");
        Text4.setText(u"365");
    }
}

void EMI::Text5_LostFocus() {
    if (TrimSpaces(Text5.text()).empty()) Text5.setText(u"0");
    const double rate = Text5.lenientNumber();
    if (rate > 100 || rate < 0) {
        message(u"Please enter the rate between 0 and 100 only", u"Invalid");
        Text5.setText(u"0");
    }
}

void EMI::Text6_LostFocus() {
    if (TrimSpaces(Text6.text()).empty()) Text6.setText(u"0");
}

}  // namespace morvelin
