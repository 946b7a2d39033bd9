#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <vector>

#include "ui/core_notifier.h"
#include "ui/field_widgets.h"
#include "ui/qt_text.h"
#include "ui/surfaces.h"

namespace morvelin::ui {
namespace {

// The core of the window that `widget` is on; nullptr off the window, and while the window is taken
// down (its widgets then report what Qt knows of them).
const EMI* coreOf(const QWidget* widget) {
    const CoreNotifier* notifier = CoreNotifier::of(widget);
    return notifier ? &notifier->core() : nullptr;
}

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

// What assistive technology was last told of a widget's state, kept by the widget's interface. An
// interface exists once assistive technology has asked for it; it then hears of each change.
class AnnouncedState {
public:
    AnnouncedState() { all().push_back(this); }
    virtual ~AnnouncedState() { all().erase(std::find(all().begin(), all().end(), this)); }
    AnnouncedState(const AnnouncedState&) = delete;
    AnnouncedState& operator=(const AnnouncedState&) = delete;

    static std::vector<AnnouncedState*>& all() {
        // Never destroyed: Qt deletes the last interfaces late in the program's exit.
        static auto* interfaces = new std::vector<AnnouncedState*>;
        return *interfaces;
    }
    // Takes `now` as told; returns what changed since.
    QAccessible::State remember(const QAccessible::State& now) {
        QAccessible::State changed;
        changed.offscreen = bool(now.offscreen) != offscreen_;
        changed.focusable = bool(now.focusable) != focusable_;
        offscreen_ = now.offscreen;
        focusable_ = now.focusable;
        return changed;
    }

private:
    bool offscreen_ = false;
    bool focusable_ = false;
};

// A widget that holds others: the window, its client area, the frames.
class HolderAccess : public QAccessibleWidget, public AnnouncedState {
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
            state.offscreen = !frame_.visible || emi->covered(frame_);
        }
        return state;
    }

private:
    const Frame& frame_;
};

// The state of a control as the core holds it: shown, covered, enabled, able to take the focus.
void fromCore(QAccessible::State& state, const EMI& emi, const Control& control) {
    state.invisible = !emi.shown(control);
    state.offscreen = state.invisible || emi.covered(control);
    state.disabled = !control.enabled;
    state.focusable = emi.canTakeFocus(control, false);
}

class ButtonAccess : public QAccessibleWidget, public AnnouncedState {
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
        return QAccessibleWidget::text(t);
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
};

// A text box: its text, selection and caret as the core holds them. Only the user's keys and mouse
// edit it or move its caret, through the core.
class BoxAccess : public QAccessibleWidget, public QAccessibleTextInterface, public AnnouncedState {
public:
    BoxAccess(QWidget* widget, const TextBox& box) : QAccessibleWidget(widget, QAccessible::EditableText), box_(box) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const EMI* emi = coreOf(widget())) fromCore(state, *emi, box_);
        state.readOnly = box_.locked;
        state.editable = !box_.locked;
        state.multiLine = box_.multiLine;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return qtText(box_.text());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || box_.selLength() == 0) return;
        *start = box_.selStart();
        *end = box_.selStart() + box_.selLength();
    }
    int selectionCount() const override { return box_.selLength() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return box_.selStart() + box_.selLength(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const int length = box_.length();
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, start, length);
        return qtText(box_.text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
    int characterCount() const override { return box_.length(); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        if (auto* edit = qobject_cast<const QLineEdit*>(widget()))
            return const_cast<QLineEdit*>(edit)->cursorPositionAt(edit->mapFromGlobal(point));
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = box_.length();
        return {};
    }

private:
    const TextBox& box_;
};

class ListAccess : public QAccessibleWidget, public AnnouncedState {
public:
    explicit ListAccess(ModeList* list) : QAccessibleWidget(list, QAccessible::ComboBox), combo_(list->combo()) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const EMI* emi = coreOf(widget())) fromCore(state, *emi, combo_);
        state.expandable = true;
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
    QStringList actionNames() const override { return {showMenuAction()}; }
    // As the mouse does, and so not while a panel covers the list (the list may hold the focus then).
    void doAction(const QString& action) override {
        if (action == showMenuAction() && !state().offscreen) static_cast<ModeList*>(widget())->openList();
    }

private:
    const ComboBox& combo_;
};

class LabelAccess : public QAccessibleWidget, public AnnouncedState {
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
    // Covered as the box it names is, or else as its frame is.
    bool covered() const {
        const EMI* emi = coreOf(widget());
        if (emi == nullptr) return false;
        QWidget* buddy = label()->buddy();
        if (auto* button = dynamic_cast<CommandButton*>(buddy)) return emi->covered(button->button());
        if (auto* list = dynamic_cast<ModeList*>(buddy)) return emi->covered(list->combo());
        if (auto* field = dynamic_cast<FieldEdit*>(buddy)) return emi->covered(field->box());
        if (auto* frame = dynamic_cast<PanelFrame*>(widget()->parentWidget())) return emi->covered(frame->frame());
        return false;
    }
};

QAccessibleInterface* accessibleOf(QWidget* widget) {
    const CoreNotifier* notifier = CoreNotifier::of(widget);
    if (notifier == nullptr) return nullptr;  // the schedule window and the message boxes are Qt's own
    if (widget == &notifier->window()) return new HolderAccess(widget, QAccessible::Window);
    if (auto* button = dynamic_cast<CommandButton*>(widget)) return new ButtonAccess(button);
    if (auto* field = dynamic_cast<FieldEdit*>(widget)) return new BoxAccess(field, field->box());
    if (auto* notes = dynamic_cast<NotesEdit*>(widget)) return new BoxAccess(notes, notes->box());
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
    if (auto* announced = dynamic_cast<AnnouncedState*>(face)) announced->remember(face->state());
    return face;
}

}  // namespace

void installAccessibility(const CoreNotifier& notifier) {
    QAccessible::installFactory(accessibleFor);  // once: Qt keeps a factory only once
    QObject::connect(&notifier, &CoreNotifier::changed, &notifier,
                     [window = &notifier.window()] { announceStateChanges(*window); });
}

QList<std::pair<QWidget*, QAccessible::State>> untoldStateChanges(QWidget& window) {
    QList<std::pair<QWidget*, QAccessible::State>> changes;
    for (AnnouncedState* announced : AnnouncedState::all()) {
        auto* face = dynamic_cast<QAccessibleInterface*>(announced);
        auto* widget = face ? qobject_cast<QWidget*>(face->object()) : nullptr;
        if (widget == nullptr || widget->window() != &window) continue;
        const QAccessible::State changed = announced->remember(face->state());
        if (changed.offscreen || changed.focusable) changes.push_back({widget, changed});
    }
    return changes;
}

void announceStateChanges(QWidget& window) {
    if (!QAccessible::isActive()) return;
    for (const auto& [widget, changed] : untoldStateChanges(window)) {
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace morvelin::ui
