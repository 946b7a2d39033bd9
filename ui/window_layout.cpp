#include "ui/window_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <string_view>

#include "loan/captions.h"
#include "ui/look.h"

namespace morvelin::ui {
namespace {

constexpr Color System = SystemWindowColor;  // in a label: the system's window-text colour

struct LabelLook {
    const char* name;
    const char* frame;  // nullptr: on the window
    int left, top, width, height;
    Face face;
    double points;
    bool bold, italic;
    Color color;
    bool boxed;  // white back with a single border
    const char* caption;
    const char* names;  // the control this label names (its accessible name), nullptr for none
};

// Labels carry no state the logic reads; their captions are the window's own texts.
constexpr LabelLook Labels[] = {
    {"Label7", nullptr, 2640, 6240, 3495, 375, Face::Verdana, 9.75, false, true, System, false, "", nullptr},
    {"Label6", "Frame2", 120, 360, 1335, 375, Face::Verdana, 11.25, true, false, System, false, "Calculate:", "Combo1"},
    {"Label2", "Frame1", 120, 360, 1740, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[0].label.data(), "Text2"},
    {"Label3", "Frame1", 120, 960, 2925, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[1].label.data(), "Text3"},
    {"Label4", "Frame1", 120, 1440, 3135, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[2].label.data(), "Text4"},
    {"Label5", "Frame1", 120, 2160, 2595, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[3].label.data(), "Text5"},
    {"Label1", "Frame1", 120, 2760, 2295, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[4].label.data(), "Text6"},
    {"Label15", "Frame1", 120, 3360, 2535, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[5].label.data(), "Text13"},
    {"Label16", "Frame1", 120, 3840, 2535, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     LoanFigureCaptions[6].label.data(), "Text14"},
    {"Label9", "Frame3", 120, 400, 3300, 360, Face::Verdana, 9.75, true, false, LabelText, false,
     "Status at installment number:", "Text1"},
    {"Label10", "Frame3", 120, 1530, 3765, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[0].data(), "Text7"},
    {"Label11", "Frame3", 120, 2130, 3735, 465, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[1].data(), "Text8"},
    {"Label12", "Frame3", 120, 2745, 3675, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[2].data(), "Text9"},
    {"Label8", "Frame3", 120, 3480, 2775, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[3].data(), "Text10"},
    {"Label14", "Frame3", 120, 4080, 3075, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[4].data(), "Text11"},
    {"Label13", "Frame3", 120, 4680, 2775, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     StatusCaptions[5].data(), "Text12"},
    {"Label17", "Frame4", 600, 240, 4695, 1335, Face::CourierNew, 20.25, false, false, System, false,
     "   Calculating.....                         Please Wait", nullptr},
    {"Label19", "Frame6", 240, 480, 5535, 615, Face::CourierNew, 12.75, false, false, Black, true, " ", nullptr},
    {"Label20", "Frame6", 240, 1440, 5535, 840, Face::CourierNew, 12.75, false, false, Black, true,
     " If you find any flaws in the         program, please do write to me at:", nullptr},
    {"Label22", "Frame6", 240, 3240, 5535, 855, Face::CourierNew, 12.75, false, false, Black, true,
     " Any suggestions to improve this      program are most welcome.", nullptr},
};

struct BoxLook {
    const char* name;
    Face face;
    double points;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

constexpr BoxLook Boxes[] = {
    {"Text1", Face::MsSansSerif, 12, Right},   {"Text2", Face::MsSansSerif, 12, Right},
    {"Text3", Face::MsSansSerif, 12, Right},   {"Text4", Face::MsSansSerif, 12, Right},
    {"Text5", Face::MsSansSerif, 12, Right},   {"Text6", Face::MsSansSerif, 12, Right},
    {"Text7", Face::BookAntiqua, 12, Right},   {"Text8", Face::BookAntiqua, 12, Right},
    {"Text9", Face::BookAntiqua, 12, Right},   {"Text10", Face::BookAntiqua, 12, Right},
    {"Text11", Face::BookAntiqua, 12, Right},  {"Text12", Face::BookAntiqua, 12, Right},
    {"Text13", Face::MsSansSerif, 12, Right},  {"Text14", Face::MsSansSerif, 12, Right},
    {"Text15", Face::MsSansSerif, 8, Left},    {"Text16", Face::Verdana, 9.75, Left},
    {"Text17", Face::CourierNew, 12.75, Left},
};

// The toolkit's default look, for a box the layout does not name.
constexpr BoxLook DefaultBox = {"", Face::MsSansSerif, 8, Left};

const BoxLook& boxLook(const std::string& name) {
    for (const BoxLook& look : Boxes)
        if (name == look.name) return look;
    return DefaultBox;
}

std::vector<Rule> rulesOf(std::string_view frame) {
    if (frame == "Frame1") {
        std::vector<Rule> rules;
        for (int y : {740, 1335, 1935, 2535, 3135, 3745}) rules.push_back({y, RuleGrey, true});  // Line2 to Line7
        return rules;
    }
    if (frame == "Frame3") {
        return {
            {945, System, false},     // Line1
            {1935, RuleBrown, true},  // Line8
            {2535, RuleBrown, true},  // Line9
            {3165, Black, true},      // Line10, with Line13 the double rule before the paid figures
            {3240, Black, true},      // Line13
            {3855, RuleBrown, true},  // Line11
            {4455, RuleBrown, true},  // Line12
        };
    }
    return {};
}

Color backOf(std::string_view frame) { return frame == "Frame4" ? BusyBack : FrameBack; }

void setColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// Boxes that no label names.
struct NameLook {
    const char* control;
    const char* name;
};
constexpr NameLook UnlabelledNames[] = {
    {"Text16", "Notes"},
    {"Text17", "Contact address"},
};

// The panels, which have no caption: named by what they hold.
constexpr NameLook PanelNames[] = {
    {"Frame1", "Loan figures"}, {"Frame2", "Mode"},  {"Frame3", "Status at an installment"},
    {"Frame4", "Calculating"},  {"Frame5", "Notes"}, {"Frame6", "About"},
};

// What a button does where its caption does not say it.
constexpr NameLook Descriptions[] = {
    {"Command4", "Closes the about panel"},
};

// A label's caption as the accessible name of the control it names: one line, without its colon.
QString nameFromCaption(const char* caption) {
    QString name = QString::fromLatin1(caption).simplified();
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

bool sameFrame(const char* name, const Frame* frame) {
    return frame ? name != nullptr && frame->name == name : name == nullptr;
}

// Core places are in the client area's coordinates; a widget's are its container's.
void place(QWidget& widget, const Control& c) {
    QRect r = pxRect(c.rect);
    if (c.container) r.translate(-px(c.container->rect.left), -px(c.container->rect.top));
    widget.setGeometry(r);
}

}  // namespace

WindowWidgets::WindowWidgets(EMI& emi, UserInput& input, QWidget* parent) : emi_(emi), input_(input) {
    client_ = new ClientArea(input, parent);
    client_->setFixedSize(px(6225), px(6540));
    buildLabels(nullptr, client_);
}

template <class Wanted>
void WindowWidgets::build(Wanted wanted) {
    bool built = false;
    for (Frame* frame : emi_.frames()) {
        if (frameFor(frame) != nullptr || !wanted(frame->visible)) continue;
        buildFrame(*frame);
        built = true;
    }
    std::vector<Control*> controls = {&emi_.Combo1};
    for (TextBox* box : emi_.textBoxes()) controls.push_back(box);
    for (Button* button : emi_.buttons()) controls.push_back(button);
    bool loose = false;
    for (Control* control : controls) {
        if (control->container != nullptr || widgetFor(control) != nullptr || !wanted(control->visible)) continue;
        buildControl(*control, client_);
        loose = true;
    }
    if (loose) nameControls(nullptr);
    if (built || loose) restack();
}

void WindowWidgets::buildShown() {
    build([](bool visible) { return visible; });
}

void WindowWidgets::buildAll() {
    build([](bool) { return true; });
}

void WindowWidgets::buildFrame(Frame& frame) {
    auto* panel = new PanelFrame(frame, backOf(frame.name), rulesOf(frame.name), client_);
    panel->setGeometry(pxRect(frame.rect));
    for (const NameLook& look : PanelNames)
        if (frame.name == look.control) panel->setAccessibleName(QString::fromLatin1(look.name));
    frames_.push_back(panel);
    // Everything on the frame is built with it, while it is still hidden: its first showing
    // shows them all.
    if (emi_.Combo1.container == &frame) buildControl(emi_.Combo1, panel);
    for (TextBox* box : emi_.textBoxes())
        if (box->container == &frame) buildControl(*box, panel);
    for (Button* button : emi_.buttons())
        if (button->container == &frame) buildControl(*button, panel);
    buildLabels(&frame, panel);
    nameControls(&frame);
}

void WindowWidgets::buildControl(Control& control, QWidget* host) {
    QWidget* widget = nullptr;
    if (&control == &emi_.Combo1) {
        // The list takes its font from its frame: a font set on the list itself would build its
        // popup list at once, which Qt otherwise builds when the list first opens, in the list's font.
        host->setFont(layoutFont(Face::Verdana, 11.25));
        modes_ = new ModeList(emi_.Combo1, input_, host);
        widget = modes_;
    } else if (auto* box = dynamic_cast<TextBox*>(&control)) {
        const BoxLook& look = boxLook(box->name());
        if (box->multiLine) {
            notes_ = new NotesEdit(*box, input_, host);
            setColor(*notes_, QPalette::Text, Qt::black);
            widget = notes_;
        } else {
            auto* field = new FieldEdit(*box, input_, host);
            field->setAlignment(look.alignment);
            fields_.push_back(field);
            widget = field;
        }
        widget->setFont(layoutFont(look.face, look.points));
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        auto* command = new CommandButton(*button, input_, host);
        const bool about = button == &emi_.Command4;
        command->setFont(about ? layoutFont(Face::Verdana, 12) : layoutFont(Face::MsSerif, 12));
        setColor(*command, QPalette::Button, qtColor(about ? AboutButtonBack : ButtonBack));
        buttons_.push_back(command);
        widget = command;
    }
    if (widget) place(*widget, control);
}

void WindowWidgets::buildLabels(const Frame* frame, QWidget* host) {
    for (const LabelLook& look : Labels) {
        if (!sameFrame(look.frame, frame)) continue;
        const int dx = frame ? frame->rect.left : 0;
        const int dy = frame ? frame->rect.top : 0;
        auto* label = new QLabel(host);
        label->setObjectName(QString::fromLatin1(look.name));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromLatin1(look.caption));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(layoutFont(look.face, look.points, look.bold, look.italic));
        if (look.color != System) setColor(*label, QPalette::WindowText, qtColor(look.color));
        if (look.boxed) {
            label->setAutoFillBackground(true);
            setColor(*label, QPalette::Window, Qt::white);
            label->setFrameShape(QFrame::Box);
            label->setLineWidth(1);
        }
        // Positions are converted from the client area, as the core's are.
        QRect r = pxRect(dx + look.left, dy + look.top, look.width, look.height);
        r.translate(-px(dx), -px(dy));
        // The free fonts run a little wider than the ones the layout was drawn with: a one-line
        // caption that no longer fits its box stays on its line and runs on to the right. (An empty
        // caption, measured first, loads no font.)
        const QFontMetrics metrics(label->font());
        const int advance = metrics.horizontalAdvance(label->text()) + 2;
        if (advance > r.width() && r.height() < 2 * metrics.lineSpacing()) {
            label->setWordWrap(false);
            r.setWidth(std::min(advance, host->width() - r.left()));
        }
        label->setGeometry(r);
        // Labels are drawn on their container, beneath every control that stands on it.
        label->lower();
        // A label built on a container already on the screen shows at once.
        if (host->isVisible()) label->show();
    }
}

void WindowWidgets::nameControls(const Frame* frame) {
    // Each input and result field carries the caption of its label as its accessible name, and the
    // label points to it as its buddy.
    for (const LabelLook& look : Labels) {
        if (look.names == nullptr || !sameFrame(look.frame, frame)) continue;
        QWidget* widget = widgetFor(emi_.control(look.names));
        if (widget == nullptr) continue;
        widget->setAccessibleName(nameFromCaption(look.caption));
        if (auto* label = client_->findChild<QLabel*>(QString::fromLatin1(look.name))) label->setBuddy(widget);
    }
    for (const NameLook& look : UnlabelledNames) {
        Control* control = emi_.control(look.control);
        if (control == nullptr || control->container != frame) continue;
        if (QWidget* widget = widgetFor(control)) widget->setAccessibleName(QString::fromLatin1(look.name));
    }
    for (const NameLook& look : Descriptions) {
        Control* control = emi_.control(look.control);
        if (control == nullptr || control->container != frame) continue;
        if (QWidget* widget = widgetFor(control)) widget->setAccessibleDescription(QString::fromLatin1(look.name));
    }
}

void WindowWidgets::restack() {
    // Stacking of what stands on the client area, bottom first; Label7 stays beneath it all.
    std::vector<std::pair<int, QWidget*>> layers;
    for (PanelFrame* f : frames_) layers.emplace_back(f->frame().stacking, f);
    for (CommandButton* b : buttons_)
        if (b->button().container == nullptr) layers.emplace_back(b->button().stacking, b);
    if (QWidget* t15 = widgetFor(&emi_.Text15)) layers.emplace_back(emi_.Text15.stacking, t15);
    std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [stacking, widget] : layers) widget->raise();
}

QWidget* WindowWidgets::widgetFor(const Control* control) const {
    if (control == nullptr) return nullptr;
    for (FieldEdit* f : fields_)
        if (&f->box() == control) return f;
    if (notes_ && &notes_->box() == control) return notes_;
    for (CommandButton* b : buttons_)
        if (&b->button() == control) return b;
    if (modes_ && &modes_->combo() == control) return modes_;
    return nullptr;
}

PanelFrame* WindowWidgets::frameFor(const Frame* frame) const {
    for (PanelFrame* f : frames_)
        if (&f->frame() == frame) return f;
    return nullptr;
}

}  // namespace morvelin::ui
