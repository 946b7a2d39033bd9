#include "form/emi.h"

namespace morvelin {

EMI::EMI(Platform& platform) : platform_(platform) {
    setUpControls();
    bindHandlers();
}

namespace {

// A control's place: its frame (none: the window) and its rectangle within it, in twips.
struct Place {
    Control* control;
    Frame* frame;
    int left, top, width, height;
};

// A text box as the window is created: its text, then what differs from a box's defaults.
struct BoxSetUp {
    TextBox* box;
    const char16_t* text;
    int maxLength = 0;
    bool locked = false;
    bool tabStop = true;
    Color backColor = SystemWindowColor;
};

}  // namespace

// Initial values, containers, places and stacking of the controls, as the window is created.
void EMI::setUpControls() {
    // The frames' own rectangles on the window, then the stacking of what lies directly on it.
    for (const auto& [frame, rect] : {std::pair<Frame*, Rect>{&Frame6, {120, 135, 6015, 6015}},
                                      {&Frame5, {120, 135, 6015, 5415}},
                                      {&Frame4, {120, 2520, 6015, 1815}},
                                      {&Frame3, {120, 135, 6015, 5415}},
                                      {&Frame2, {120, 135, 6015, 975}},
                                      {&Frame1, {120, 1080, 6015, 4455}}})
        frame->rect = rect;
    int* const topmostFirst[] = {&Frame6.stacking, &Frame5.stacking,   &Command3.stacking, &Frame4.stacking,
                                 &Text15.stacking, &Command2.stacking, &Frame3.stacking,   &Command1.stacking,
                                 &Frame2.stacking, &Com.stacking,      &Frame1.stacking};
    int stacking = 0;
    for (int* place : topmostFirst) *place = stacking++;
    for (Frame* f : {&Frame3, &Frame4, &Frame5, &Frame6}) f->visible = false;

    const Place places[] = {
        {&Combo1, &Frame2, 1560, 315, 4215, 390},
        // The main panel's figures, one under the other.
        {&Text2, &Frame1, 3360, 240, 2415, 420},
        {&Text3, &Frame1, 3360, 840, 2415, 420},
        {&Text4, &Frame1, 3360, 1440, 2415, 420},
        {&Text5, &Frame1, 3360, 2040, 2415, 420},
        {&Text6, &Frame1, 3360, 2640, 2415, 420},
        {&Text13, &Frame1, 3360, 3240, 2415, 420},
        {&Text14, &Frame1, 3360, 3840, 2415, 420},
        // The status panel's number and its six figures.
        {&Text1, &Frame3, 3840, 300, 2055, 420},
        {&Text7, &Frame3, 3840, 1440, 2055, 420},
        {&Text8, &Frame3, 3840, 2040, 2055, 420},
        {&Text9, &Frame3, 3840, 2640, 2055, 420},
        {&Text10, &Frame3, 3840, 3360, 2055, 420},
        {&Text11, &Frame3, 3840, 3960, 2055, 420},
        {&Text12, &Frame3, 3840, 4560, 2055, 420},
        {&Text15, nullptr, 0, 8760, 1215, 495},
        {&Text16, &Frame5, 0, 90, 5970, 5325},
        {&Text17, &Frame6, 240, 2280, 5535, 540},
        {&Command4, &Frame6, 1800, 4680, 2295, 495},
        {&Com, nullptr, 225, 5640, 1575, 495},
        {&Command2, nullptr, 1905, 5640, 1695, 495},
        {&Command3, nullptr, 3720, 5640, 1095, 495},
        {&Command1, nullptr, 4920, 5640, 1095, 495},
    };
    for (const Place& p : places) {
        p.control->container = p.frame;
        const int dx = p.frame ? p.frame->rect.left : 0;
        const int dy = p.frame ? p.frame->rect.top : 0;
        p.control->rect = {dx + p.left, dy + p.top, p.width, p.height};
    }
    Combo1.list = {EquatedInstallment, RateOfInterest, TotalNumberOfInstallments, PrincipalAmount};

    // The figures start at 0; results are locked and out of the Tab order.
    const BoxSetUp boxes[] = {
        {&Text1, u"0", 4},
        {&Text2, u"0", 16},
        {&Text3, u"0", 4, false, true, White},
        {&Text4, u"0", 3},
        {&Text5, u"0", 7},
        {&Text6, u"0"},
        {&Text7, u"0", 0, true, false},
        {&Text8, u"0", 0, true, false},
        {&Text9, u"0", 0, true, false},
        {&Text10, u"0", 0, true, false},
        {&Text11, u"0", 0, true, false},
        {&Text12, u"0", 0, true, false},
        {&Text13, u"0", 0, true, false, ResultYellow},
        {&Text14, u"0", 0, true, false, ResultYellow},
        {&Text15, u"Text15", 0, true, false},
        {&Text16, u"Text16", 0, true, true, White},
        {&Text17, u" morvelin@example.org", 0, false, true, White},
    };
    for (const BoxSetUp& b : boxes) {
        b.box->setText(b.text);
        b.box->maxLength = b.maxLength;
        b.box->locked = b.locked;
        b.box->tabStop = b.tabStop;
        b.box->backColor = b.backColor;
    }
    Text15.visible = false;
    Text15.enabled = false;
    Text16.multiLine = true;
    for (TextBox* box : textBoxes()) box->setSelStart(0);

    for (const auto& [button, caption] : {std::pair<Button*, const char16_t*>{&Com, u"&CALCULATE"},
                                          {&Command1, u"&END"},
                                          {&Command2, u"&ADDITIONAL"},
                                          {&Command3, u"N&OTES"},
                                          {&Command4, u"&Click"}})
        button->caption = caption;
    Command2.enabled = false;
    for (const auto& [item, caption] :
         {std::pair<MenuItem*, const char16_t*>{&Close, u"&Close"}, {&Info, u"&Information"}, {&Thanks, u"&Thanks"}})
        item->caption = caption;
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
