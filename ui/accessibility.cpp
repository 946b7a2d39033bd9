#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <vector>

#include <QHash>
#include <QScopedValueRollback>

#include "calc/results_sentence.h"
#include "ui/accessible_parts.h"
#include "ui/core_notifier.h"
#include "ui/field_widgets.h"
#include "ui/qt_text.h"
#include "ui/surfaces.h"

namespace morvelin::ui::accessible {
namespace {

bool speaking = false;  // a notice of this layer is on its way

std::function<void(QAccessibleEvent&)>& recorder() {
    static std::function<void(QAccessibleEvent&)> recording;
    return recording;
}

// Widgets kept quiet, with the number of QuietWidget objects that keep each.
QHash<const QObject*, int>& quietCounts() {
    static QHash<const QObject*, int> counts;
    return counts;
}

}  // namespace

const EMI* coreOf(const QWidget* widget) {
    const CoreNotifier* notifier = CoreNotifier::of(widget);
    return notifier ? &notifier->core() : nullptr;
}

void tell(QAccessibleEvent& event) {
    const QScopedValueRollback<bool> telling(speaking, true);
    QAccessible::updateAccessibility(&event);
    if (recorder()) recorder()(event);
}

bool quiet(const QObject* object) { return !speaking && quietCounts().contains(object); }

void fromCore(QAccessible::State& state, const EMI& emi, const Control& control) {
    state.invisible = !emi.shown(control);
    state.offscreen = state.invisible || emi.outOfSight(control);
    state.disabled = !control.enabled;
    state.focusable = emi.canTakeFocus(control, false);
}

Announced::Announced() { all().push_back(this); }

Announced::~Announced() { all().erase(std::find(all().begin(), all().end(), this)); }

std::vector<Announced*>& Announced::all() {
    // Never destroyed: Qt deletes the last interfaces late in the program's exit.
    static auto* interfaces = new std::vector<Announced*>;
    return *interfaces;
}

QAccessible::State Announced::remember(const QAccessible::State& now) {
    QAccessible::State changed;
    changed.offscreen = bool(now.offscreen) != offscreen_;
    changed.focusable = bool(now.focusable) != focusable_;
    changed.invisible = bool(now.invisible) != invisible_;
    offscreen_ = now.offscreen;
    focusable_ = now.focusable;
    invisible_ = now.invisible;
    return changed;
}

QString ResultsDescription::of(const EMI& emi) const {
    QStringList fields{emi.Frame3.visible ? QStringLiteral("status") : QStringLiteral("main")};
    for (const TextBox* box :
         {&emi.Text13, &emi.Text14, &emi.Text7, &emi.Text8, &emi.Text9, &emi.Text10, &emi.Text11, &emi.Text12})
        fields << qtText(box->text());
    if (fields != fields_) {
        fields_ = fields;
        sentence_ = qtText(resultsSentence(emi));
    }
    return sentence_;
}

}  // namespace morvelin::ui::accessible

namespace morvelin::ui {
namespace {

using namespace accessible;

// Labels without text say nothing: they are left out of the tree, as windows and menus are.
bool leftOut(const QWidget* widget) {
    if (widget->isWindow() || qobject_cast<const QMenu*>(widget)) return true;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().trimmed().isEmpty();
    return false;
}

// The children of `parent` in reading order: line by line from the top, each line from the left. A
// child whose top lies above the middle of a line's first child stands on that line (a label beside
// its box). Of children at one place, the one in view (the topmost) comes first.
QWidgetList readingOrder(const QWidget* parent) {
    QWidgetList kids;
    const QObjectList& objects = parent->children();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (auto* w = qobject_cast<QWidget*>(*it); w != nullptr && !leftOut(w)) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QWidgetList ordered;
    for (qsizetype first = 0; first < kids.size();) {
        const QRect line = kids.at(first)->geometry();
        qsizetype end = first + 1;
        while (end < kids.size() && kids.at(end)->y() < line.top() + line.height() / 2) ++end;
        QWidgetList row = kids.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        ordered += row;
        first = end;
    }
    return ordered;
}

// A widget that holds others: the window, its client area, the frames.
class HolderAccess : public QAccessibleWidget, public Announced {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(readingOrder(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList kids = readingOrder(widget());
        return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(readingOrder(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
    // The child in view at a point on the screen: the topmost there.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QObjectList& objects = widget()->children();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            auto* w = qobject_cast<QWidget*>(*it);
            if (w == nullptr || leftOut(w) || !w->isVisible()) continue;
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }
    // The core gives the focus; assistive technology does not move it behind the core's back.
    QStringList actionNames() const override { return {}; }
};

class FrameAccess : public HolderAccess {
public:
    explicit FrameAccess(PanelFrame* frame) : HolderAccess(frame, QAccessible::Grouping), frame_(frame->frame()) {}

    QAccessible::State state() const override {
        QAccessible::State state = HolderAccess::state();
        if (const EMI* emi = coreOf(widget())) {
            state.invisible = !frame_.visible;
            state.offscreen = !frame_.visible || emi->outOfSight(frame_);
        }
        return state;
    }

private:
    const Frame& frame_;
};

class ButtonAccess : public QAccessibleWidget, public Announced {
public:
    explicit ButtonAccess(CommandButton* button)
        : QAccessibleWidget(button, QAccessible::Button), button_(button->button()) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const EMI* emi = coreOf(widget())) fromCore(state, *emi, button_);
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator) return binding();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return qtText(button_.caption).remove(u'&');
        // CALCULATE keeps the focus after a calculation: the results it has shown are what it says.
        if (t == QAccessible::Description && button_.name() == "Com") {
            const EMI* emi = coreOf(widget());
            return emi ? results_.of(*emi) : QString();
        }
        return QAccessibleWidget::text(t);
    }
    void rememberShown() override { told_ = text(QAccessible::Description); }
    void tellShown() override {
        const QString description = text(QAccessible::Description);
        if (description == told_) return;
        told_ = description;
        QAccessibleEvent event(widget(), QAccessible::DescriptionChanged);
        tell(event);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<CommandButton*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction() || binding().isEmpty()) return {};
        return {binding()};
    }

private:
    // Alt with the letter that the caption marks.
    QString binding() const {
        const char16_t letter = button_.accessKey();
        if (letter == 0) return {};
        return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(letter)))
            .toString(QKeySequence::PortableText);
    }
    const Button& button_;
    ResultsDescription results_;
    QString told_;
};

// The mode list as Qt's own combo box interface gives it: named by its mode, expandable, expanded
// while open, with its list (the items, each with its name and selected state) as its child, open or
// closed, so that a reader can tell "2 of 4" and list the modes.
class ListAccess : public QAccessibleWidget, public Announced {
public:
    explicit ListAccess(ModeList* list) : QAccessibleWidget(list, QAccessible::ComboBox), combo_(list->combo()) {}

    // Quiet while the widget follows the core and while its list closes: the mode it would tell then
    // is the one it shows before the core has taken the pick.
    bool isValid() const override { return QAccessibleWidget::isValid() && !quiet(object()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const EMI* emi = coreOf(widget())) fromCore(state, *emi, combo_);
        state.expandable = true;
        state.expanded = list()->listOpen();
        return state;
    }
    QString text(QAccessible::Text t) const override {
#ifdef Q_OS_UNIX
        // Named by its current item, as Qt names a list on these desktops; its label is the relation.
        if (t == QAccessible::Name) t = QAccessible::Value;
#endif
        if (t == QAccessible::Value) return qtText(combo_.text());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->itemList()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->itemList() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    // As the mouse does, and so not while a panel covers the list (the list may hold the focus then).
    void doAction(const QString& action) override {
        const EMI* emi = coreOf(widget());
        if (action == showMenuAction() && emi != nullptr && !emi->covered(combo_)) list()->openList();
    }

    void rememberShown() override { told_ = text(QAccessible::Value); }
    void tellShown() override {
        const QString mode = text(QAccessible::Value);
        if (mode == told_) return;
        told_ = mode;
        QAccessibleValueChangeEvent event(widget(), mode);
        tell(event);
    }

private:
    ModeList* list() const { return static_cast<ModeList*>(widget()); }
    const ComboBox& combo_;
    QString told_;
};

class LabelAccess : public QAccessibleWidget, public Announced {
public:
    explicit LabelAccess(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || leftOut(widget());
        state.offscreen = state.invisible || covered();
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return label()->text();
        return QAccessibleWidget::text(t);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy() != nullptr)
            relations.push_back({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return relations;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    // Out of sight as the box it names is, or else as its frame is.
    bool covered() const {
        const EMI* emi = coreOf(widget());
        if (emi == nullptr) return false;
        QWidget* buddy = label()->buddy();
        if (auto* button = dynamic_cast<CommandButton*>(buddy)) return emi->outOfSight(button->button());
        if (auto* list = dynamic_cast<ModeList*>(buddy)) return emi->outOfSight(list->combo());
        if (auto* field = dynamic_cast<FieldEdit*>(buddy)) return emi->outOfSight(field->box());
        if (auto* frame = dynamic_cast<PanelFrame*>(widget()->parentWidget())) return emi->outOfSight(frame->frame());
        return false;
    }
};

QAccessibleInterface* accessibleOf(QWidget* widget) {
    // A window of its own beside the calculator, which Qt would give as a filler. (Its class is
    // schedule/'s, known here by name: this layer does not link it.)
    if (widget->inherits("morvelin::ui::ScheduleWindow") || widget->inherits("morvelin::ui::OffersWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    const CoreNotifier* notifier = CoreNotifier::of(widget);
    if (notifier == nullptr) return nullptr;  // the schedule window's parts and the message boxes are Qt's own
    if (widget == &notifier->window()) return new HolderAccess(widget, QAccessible::Window);
    if (auto* button = dynamic_cast<CommandButton*>(widget)) return new ButtonAccess(button);
    if (QAccessibleInterface* box = textBoxAccess(widget)) return box;
    if (auto* list = dynamic_cast<ModeList*>(widget)) return new ListAccess(list);
    if (auto* frame = dynamic_cast<PanelFrame*>(widget)) return new FrameAccess(frame);
    if (dynamic_cast<ClientArea*>(widget)) return new HolderAccess(widget, QAccessible::Client);
    if (auto* label = qobject_cast<QLabel*>(widget)) return new LabelAccess(label);
    return nullptr;
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    QAccessibleInterface* face = widget ? accessibleOf(widget) : nullptr;
    // What it is asked for now is what assistive technology learns first.
    if (auto* announced = dynamic_cast<Announced*>(face)) {
        announced->remember(face->state());
        announced->rememberShown();
    }
    return face;
}

}  // namespace

void installAccessibility(const CoreNotifier& notifier) {
    QAccessible::installFactory(accessibleFor);  // once: Qt keeps a factory only once
    QObject::connect(&notifier, &CoreNotifier::changed, &notifier,
                     [window = &notifier.window()] { announceChanges(*window); });
}

QList<std::pair<QWidget*, QAccessible::State>> untoldStateChanges(QWidget& window) {
    QList<std::pair<QWidget*, QAccessible::State>> changes;
    for (Announced* announced : Announced::all()) {
        auto* face = dynamic_cast<QAccessibleInterface*>(announced);
        auto* widget = face ? qobject_cast<QWidget*>(face->object()) : nullptr;
        if (widget == nullptr || widget->window() != &window) continue;
        const QAccessible::State changed = announced->remember(face->state());
        if (changed.offscreen || changed.focusable || changed.invisible) changes.push_back({widget, changed});
    }
    return changes;
}

void announceChanges(QWidget& window) {
    if (!QAccessible::isActive() && !recorder()) return;
    for (const auto& [widget, changed] : untoldStateChanges(window)) {
        QAccessibleStateChangeEvent event(widget, changed);
        tell(event);
        // A panel that comes into view or leaves it, which Qt tells of a widget shown or hidden.
        if (changed.invisible && dynamic_cast<PanelFrame*>(widget)) {
            QAccessibleEvent shown(widget, widget->isVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            tell(shown);
        }
    }
    // A copy: assistive technology may ask for new interfaces while it is told.
    const std::vector<Announced*> interfaces = Announced::all();
    for (Announced* announced : interfaces) {
        auto* face = dynamic_cast<QAccessibleInterface*>(announced);
        auto* widget = face ? qobject_cast<QWidget*>(face->object()) : nullptr;
        if (widget != nullptr && widget->window() == &window) announced->tellShown();
    }
}

void announceListClosed(QWidget& list) {
    const EMI* emi = coreOf(&list);
    auto* modes = dynamic_cast<ModeList*>(&list);
    if (emi == nullptr || modes == nullptr || emi->focus() != &modes->combo()) return;
    if (!QAccessible::isActive() && !recorder()) return;
    QAccessibleEvent event(&list, QAccessible::Focus);
    tell(event);
}

void recordNotices(std::function<void(QAccessibleEvent&)> recorder) { accessible::recorder() = std::move(recorder); }

QuietWidget::QuietWidget(const QWidget& widget) : widget_(widget) { ++accessible::quietCounts()[&widget_]; }

QuietWidget::~QuietWidget() {
    auto& counts = accessible::quietCounts();
    if (--counts[&widget_] <= 0) counts.remove(&widget_);
}

}  // namespace morvelin::ui
