// The buttons and menu items that switch panels, show the notes and the about panel, and end.
#include <utility>

#include "form/emi.h"
#include "loan/status.h"
#include "runtime/conversions.h"

namespace morvelin {

// ADDITIONAL / BASIC: opens or closes the status panel, in both directions after the same guards.
void EMI::Command2_Click() {
    const StatusRefusal refusal = statusRefusal(Text2.lenientNumber(), Text3.lenientNumber(), Text4.lenientNumber(),
                                                Text6.lenientNumber(), Text5.lenientNumber());
    if (refusal == StatusRefusal::LowRate) message(LowRateMessage, u"Sorry");
    if (refusal != StatusRefusal::None) return;
    if (Command2.caption == u"&ADDITIONAL") {
        Frame1.visible = false;
        Frame2.visible = false;
        Frame3.visible = true;
        Command2.caption = u"B&ASIC";
    } else if (Command2.caption == u"B&ASIC") {
        Frame1.visible = true;
        Frame2.visible = true;
        Frame3.visible = false;
        Command2.caption = u"&ADDITIONAL";
    }
}

// NOTES / OK.
void EMI::Command3_Click() {
    if (Command3.caption == u"N&OTES") {
        Frame1.visible = false;
        Frame2.visible = false;
        Frame5.visible = true;
        Com.enabled = false;
        Command2.enabled = false;
        Command3.caption = u"&OK";
        Text16.setSelStart(0);
        setFocus(Text16);
    } else if (Command3.caption == u"&OK") {
        Frame1.visible = true;
        Frame2.visible = true;
        Frame5.visible = false;
        Com.enabled = true;
        Command2.enabled = true;
        Text13_Change();
        Command3.caption = u"N&OTES";
    }
}

// The about panel covers the whole window: the keys go to its button, not on into a field hidden
// beneath, and come back to that field when the panel closes.
void EMI::Info_Click() {
    Frame6.visible = true;
    if (focus_ != nullptr && covered(*focus_)) {
        focusUnderAbout_ = focus_;
        setFocus(Command4);
    }
}

void EMI::Command4_Click() {
    Frame6.visible = false;
    Control* back = std::exchange(focusUnderAbout_, nullptr);
    if (back != nullptr && canTakeFocus(*back, false)) setFocus(*back);
}

void EMI::Thanks_Click() {
    message(u"I would like to sincerely thank Ferrowin for his suggestions to improve this program.", u"Thanks");
}

// END and Close end the program at once, with no question asked and nothing saved.
void EMI::endProgram() {
    ended_ = true;
    platform_.endProgram();
}

void EMI::Command1_Click() { endProgram(); }
void EMI::Close_Click() { endProgram(); }

}  // namespace morvelin
