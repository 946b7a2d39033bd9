#include "ui/window_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <string_view>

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
};

// Labels carry no state the logic reads; their captions are the window's own texts.
constexpr LabelLook Labels[] = {
    {"Label7", nullptr, 2640, 6240, 3495, 375, Face::Verdana, 9.75, false, true, System, false, ""},
    {"Label6", "Frame2", 120, 360, 1335, 375, Face::Verdana, 11.25, true, false, System, false, "Calculate:"},
    {"Label2", "Frame1", 120, 360, 1740, 360, Face::Verdana, 9.75, false, false, LabelText, false, "Principal"},
    {"Label3", "Frame1", 120, 960, 2925, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total No. of Installments"},
    {"Label4", "Frame1", 120, 1440, 3135, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     "Number of Installments in One Year (Please read notes)"},
    {"Label5", "Frame1", 120, 2160, 2595, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Interest In Percent (%)"},
    {"Label1", "Frame1", 120, 2760, 2295, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Equated installment"},
    {"Label15", "Frame1", 120, 3360, 2535, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Amount payable"},
    {"Label16", "Frame1", 120, 3840, 2535, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     "Interest Component in Total Amount payable:"},
    {"Label9", "Frame3", 120, 400, 3300, 360, Face::Verdana, 9.75, true, false, LabelText, false,
     "Status at installment number:"},
    {"Label10", "Frame3", 120, 1530, 3765, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Amount Payable (outstanding)"},
    {"Label11", "Frame3", 120, 2130, 3735, 465, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Principal Payable (outstanding)"},
    {"Label12", "Frame3", 120, 2745, 3675, 480, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Interest Payable (outstanding)"},
    {"Label8", "Frame3", 120, 3480, 2775, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Amount Paid"},
    {"Label14", "Frame3", 120, 4080, 3075, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Principal Paid"},
    {"Label13", "Frame3", 120, 4680, 2775, 360, Face::Verdana, 9.75, false, false, LabelText, false,
     "Total Interest Paid"},
    {"Label17", "Frame4", 600, 240, 4695, 1335, Face::CourierNew, 20.25, false, false, System, false,
     "   Calculating.....                         Please Wait"},
    {"Label19", "Frame6", 240, 480, 5535, 615, Face::CourierNew, 12.75, false, false, Black, true, " "},
    {"Label20", "Frame6", 240, 1440, 5535, 840, Face::CourierNew, 12.75, false, false, Black, true,
     " If you find any flaws in the         program, please do write to me at:"},
    {"Label22", "Frame6", 240, 3240, 5535, 855, Face::CourierNew, 12.75, false, false, Black, true,
     " Any suggestions to improve this      program are most welcome."},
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

}  // namespace

QWidget* WindowWidgets::widgetFor(const Control* control) const {
    if (control == nullptr) return nullptr;
    for (FieldEdit* f : fields)
        if (&f->box() == control) return f;
    if (notes && &notes->box() == control) return notes;
    for (CommandButton* b : buttons)
        if (&b->button() == control) return b;
    if (modes && &modes->combo() == control) return modes;
    return nullptr;
}

PanelFrame* WindowWidgets::frameFor(const Frame* frame) const {
    for (PanelFrame* f : frames)
        if (&f->frame() == frame) return f;
    return nullptr;
}

WindowWidgets buildWindow(EMI& emi, UserInput& input, QWidget* parent) {
    WindowWidgets w;
    w.client = new ClientArea(input, parent);
    w.client->setFixedSize(px(6225), px(6540));

    for (Frame* frame : emi.frames()) {
        auto* panel = new PanelFrame(*frame, backOf(frame->name), rulesOf(frame->name), w.client);
        panel->setGeometry(pxRect(frame->rect));
        w.frames.push_back(panel);
    }

    // Core places are in the client area's coordinates; a widget's are its container's.
    auto host = [&](const Control& c) -> QWidget* {
        return c.container ? static_cast<QWidget*>(w.frameFor(c.container)) : w.client;
    };
    auto place = [&](QWidget& widget, const Control& c) {
        QRect r = pxRect(c.rect);
        if (c.container) r.translate(-px(c.container->rect.left), -px(c.container->rect.top));
        widget.setGeometry(r);
    };

    for (TextBox* box : emi.textBoxes()) {
        const BoxLook& look = boxLook(box->name());
        QWidget* widget = nullptr;
        if (box->multiLine) {
            w.notes = new NotesEdit(*box, input, host(*box));
            setColor(*w.notes, QPalette::Text, Qt::black);
            widget = w.notes;
        } else {
            auto* field = new FieldEdit(*box, input, host(*box));
            field->setAlignment(look.alignment);
            w.fields.push_back(field);
            widget = field;
        }
        widget->setFont(layoutFont(look.face, look.points));
        place(*widget, *box);
    }

    w.modes = new ModeList(emi.Combo1, input, host(emi.Combo1));
    w.modes->setFont(layoutFont(Face::Verdana, 11.25));
    place(*w.modes, emi.Combo1);

    for (Button* button : emi.buttons()) {
        auto* widget = new CommandButton(*button, input, host(*button));
        const bool about = button == &emi.Command4;
        widget->setFont(about ? layoutFont(Face::Verdana, 12) : layoutFont(Face::MsSerif, 12));
        setColor(*widget, QPalette::Button, qtColor(about ? AboutButtonBack : ButtonBack));
        place(*widget, *button);
        w.buttons.push_back(widget);
    }

    for (const LabelLook& look : Labels) {
        QWidget* container = w.client;
        int dx = 0;
        int dy = 0;
        if (look.frame) {
            const Frame* frame = emi.frame(look.frame);
            container = w.frameFor(frame);
            dx = frame->rect.left;
            dy = frame->rect.top;
        }
        auto* label = new QLabel(container);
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
        // caption that no longer fits its box stays on its line and runs on to the right.
        const QFontMetrics metrics(label->font());
        const int advance = metrics.horizontalAdvance(label->text()) + 2;
        if (r.height() < 2 * metrics.lineSpacing() && advance > r.width()) {
            label->setWordWrap(false);
            r.setWidth(std::min(advance, container->width() - r.left()));
        }
        label->setGeometry(r);
        // Labels are drawn on their container, beneath every control that stands on it.
        label->lower();
    }

    // Stacking of what stands on the client area, bottom first; Label7 stays beneath it all.
    std::vector<std::pair<int, QWidget*>> layers;
    for (PanelFrame* f : w.frames) layers.emplace_back(f->frame().stacking, f);
    for (CommandButton* b : w.buttons)
        if (b->button().container == nullptr) layers.emplace_back(b->button().stacking, b);
    if (QWidget* t15 = w.widgetFor(&emi.Text15)) layers.emplace_back(emi.Text15.stacking, t15);
    std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [stacking, widget] : layers) widget->raise();

    return w;
}

}  // namespace morvelin::ui
