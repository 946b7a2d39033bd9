#include "form/emi.h"

namespace morvelin {

EMI::EMI(Platform& platform) : platform_(platform) {
    setUpControls();
    bindHandlers();
}

// Initial values, containers, places and stacking of the controls, as the window is created.
void EMI::setUpControls() {
    // Stacking, topmost first: Frame6, Frame5, Command3, Frame4, Text15, Command2, Frame3, Command1,
    // Frame2, Com, Frame1.
    Frame6.rect = {120, 135, 6015, 6015};
    Frame6.stacking = 0;
    Frame5.rect = {120, 135, 6015, 5415};
    Frame5.stacking = 1;
    Command3.stacking = 2;
    Frame4.rect = {120, 2520, 6015, 1815};
    Frame4.stacking = 3;
    Text15.stacking = 4;
    Command2.stacking = 5;
    Frame3.rect = {120, 135, 6015, 5415};
    Frame3.stacking = 6;
    Command1.stacking = 7;
    Frame2.rect = {120, 135, 6015, 975};
    Frame2.stacking = 8;
    Com.stacking = 9;
    Frame1.rect = {120, 1080, 6015, 4455};
    Frame1.stacking = 10;
    for (Frame* f : {&Frame3, &Frame4, &Frame5, &Frame6}) f->visible = false;

    auto place = [](Control& c, Frame* frame, int left, int top, int width, int height) {
        c.container = frame;
        const int dx = frame ? frame->rect.left : 0;
        const int dy = frame ? frame->rect.top : 0;
        c.rect = {dx + left, dy + top, width, height};
    };

    place(Combo1, &Frame2, 1560, 315, 4215, 390);
    Combo1.list = {EquatedInstallment, RateOfInterest, TotalNumberOfInstallments, PrincipalAmount};

    const int rows[] = {240, 840, 1440, 2040, 2640, 3240, 3840};
    TextBox* mainBoxes[] = {&Text2, &Text3, &Text4, &Text5, &Text6, &Text13, &Text14};
    for (int i = 0; i < 7; ++i) place(*mainBoxes[i], &Frame1, 3360, rows[i], 2415, 420);
    const int statusRows[] = {300, 1440, 2040, 2640, 3360, 3960, 4560};
    TextBox* statusBoxes[] = {&Text1, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12};
    for (int i = 0; i < 7; ++i) place(*statusBoxes[i], &Frame3, 3840, statusRows[i], 2055, 420);
    place(Text15, nullptr, 0, 8760, 1215, 495);
    place(Text16, &Frame5, 0, 90, 5970, 5325);
    place(Text17, &Frame6, 240, 2280, 5535, 540);
    place(Command4, &Frame6, 1800, 4680, 2295, 495);
    place(Com, nullptr, 225, 5640, 1575, 495);
    place(Command2, nullptr, 1905, 5640, 1695, 495);
    place(Command3, nullptr, 3720, 5640, 1095, 495);
    place(Command1, nullptr, 4920, 5640, 1095, 495);

    for (TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11,
                         &Text12, &Text13, &Text14})
        box->setText(u"0");
    Text2.maxLength = 16;
    Text3.maxLength = 4;
    Text3.backColor = White;
    Text4.maxLength = 3;
    Text5.maxLength = 7;
    Text1.maxLength = 4;
    for (TextBox* box : {&Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13, &Text14}) {
        box->locked = true;
        box->tabStop = false;
    }
    Text13.backColor = ResultYellow;
    Text14.backColor = ResultYellow;
    Text15.setText(u"Text15");
    Text15.visible = false;
    Text15.enabled = false;
    Text15.locked = true;
    Text15.tabStop = false;
    Text16.multiLine = true;
    Text16.locked = true;
    Text16.backColor = White;
    Text16.setText(u"Text16");
    Text17.backColor = White;
    Text17.setText(u" morvelin@example.org");
    for (TextBox* box : textBoxes()) box->setSelStart(0);

    Com.caption = u"&CALCULATE";
    Command1.caption = u"&END";
    Command2.caption = u"&ADDITIONAL";
    Command2.enabled = false;
    Command3.caption = u"N&OTES";
    Command4.caption = u"&Click";
    Close.caption = u"&Close";
    Info.caption = u"&Information";
    Thanks.caption = u"&Thanks";
}

void EMI::bindHandlers() {
    Combo1.click = [this] { Combo1_Click(); };
    Combo1.keyDown = [this] { Combo1_KeyDown(); };
    Combo1.keyUp = [this] { Combo1_KeyUp(); };
    Combo1.keyPress = [this](std::int16_t& k) { Combo1_KeyPress(k); };

    Text1.gotFocus = [this] { Text1_GotFocus(); };
    Text2.gotFocus = [this] { Text2_GotFocus(); };
    Text3.gotFocus = [this] { Text3_GotFocus(); };
    Text4.gotFocus = [this] { Text4_GotFocus(); };
    Text5.gotFocus = [this] { Text5_GotFocus(); };
    Text6.gotFocus = [this] { Text6_GotFocus(); };
    Text1.keyPress = [this](std::int16_t& k) { Text1_KeyPress(k); };
    Text2.keyPress = [this](std::int16_t& k) { Text2_KeyPress(k); };
    Text3.keyPress = [this](std::int16_t& k) { Text3_KeyPress(k); };
    Text4.keyPress = [this](std::int16_t& k) { Text4_KeyPress(k); };
    Text5.keyPress = [this](std::int16_t& k) { Text5_KeyPress(k); };
    Text6.keyPress = [this](std::int16_t& k) { Text6_KeyPress(k); };
    Text1.lostFocus = [this] { Text1_LostFocus(); };
    Text2.lostFocus = [this] { Text2_LostFocus(); };
    Text3.lostFocus = [this] { Text3_LostFocus(); };
    Text4.lostFocus = [this] { Text4_LostFocus(); };
    Text5.lostFocus = [this] { Text5_LostFocus(); };
    Text6.lostFocus = [this] { Text6_LostFocus(); };

    Text1.change = [this] { Text1_Change(); };
    Text2.change = [this] { Text2_Change(); };
    Text3.change = [this] { Text3_Change(); };
    Text4.change = [this] { Text4_Change(); };
    Text5.change = [this] { Text5_Change(); };
    Text6.change = [this] { Text6_Change(); };
    Text13.change = [this] { Text13_Change(); };
    Text14.change = [this] { Text14_Change(); };

    Com.click = [this] { Com_Click(); };
    Command1.click = [this] { Command1_Click(); };
    Command2.click = [this] { Command2_Click(); };
    Command3.click = [this] { Command3_Click(); };
    Command4.click = [this] { Command4_Click(); };
    Close.click = [this] { Close_Click(); };
    Info.click = [this] { Info_Click(); };
    Thanks.click = [this] { Thanks_Click(); };
}

namespace {

// One list for the window and for a read-only look at it.
template <class Window>
auto textBoxesOf(Window& w) {
    return std::vector{&w.Text1,  &w.Text2,  &w.Text3,  &w.Text4,  &w.Text5,  &w.Text6,  &w.Text7,  &w.Text8, &w.Text9,
                       &w.Text10, &w.Text11, &w.Text12, &w.Text13, &w.Text14, &w.Text15, &w.Text16, &w.Text17};
}

}  // namespace

std::vector<TextBox*> EMI::textBoxes() { return textBoxesOf(*this); }

std::vector<const TextBox*> EMI::textBoxes() const { return textBoxesOf(*this); }

std::vector<Button*> EMI::buttons() { return {&Com, &Command1, &Command2, &Command3, &Command4}; }

std::vector<Frame*> EMI::frames() { return {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5, &Frame6}; }

Control* EMI::control(std::string_view name) {
    if (name == Combo1.name()) return &Combo1;
    for (TextBox* box : textBoxes())
        if (box->name() == name) return box;
    for (Button* b : buttons())
        if (b->name() == name) return b;
    return nullptr;
}

MenuItem* EMI::menuItem(std::string_view name) {
    for (MenuItem* m : {&Close, &Info, &Thanks})
        if (m->name == name) return m;
    return nullptr;
}

}  // namespace morvelin
