// The mode list: locking and tinting the computed field, Enter to calculate, and the reset routine.
#include "form/emi.h"

namespace morvelin {

void EMI::modeLock() {
    TextBox* fields[] = {&Text2, &Text3, &Text4, &Text5, &Text6};
    for (TextBox* f : fields) f->locked = false;
    for (TextBox* f : fields) f->tabStop = true;
    for (TextBox* f : fields) f->backColor = White;
    auto computed = [](TextBox& f) {
        f.locked = true;
        f.backColor = PaleYellow;
        f.tabStop = false;
    };
    if (Combo1.text() == EquatedInstallment) computed(Text6);
    if (Combo1.text() == RateOfInterest) computed(Text5);
    if (Combo1.text() == TotalNumberOfInstallments) computed(Text3);
    if (Combo1.text() == PrincipalAmount) computed(Text2);
}

// The list only picks, so it never raises Change; Click and the keys run the lock.
void EMI::Combo1_Click() { modeLock(); }
void EMI::Combo1_KeyDown() { modeLock(); }
void EMI::Combo1_KeyUp() { modeLock(); }

void EMI::Combo1_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == keyCode(Key::Enter)) Com_Click();
}

// The reset routine: the computed field of the mode and the two totals go back to "0".
void EMI::Text15_Change() {
    auto reset = [this](TextBox& computed) {
        computed.setText(u"0");
        Text13.setText(u"0");
        Text14.setText(u"0");
    };
    if (Combo1.text() == EquatedInstallment) reset(Text6);
    if (Combo1.text() == RateOfInterest) reset(Text5);
    if (Combo1.text() == TotalNumberOfInstallments) reset(Text3);
    if (Combo1.text() == PrincipalAmount) reset(Text2);
}

}  // namespace morvelin
