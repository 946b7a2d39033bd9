#pragma once
// What the interfaces of ui/accessibility.cpp and ui/accessible_box.cpp share: the core behind a
// widget, the one path of every notice, and what assistive technology was last told of each widget.
#include <QAccessible>
#include <QStringList>
#include <vector>

#include "form/emi.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace morvelin::ui::accessible {

// The core of the window that `widget` is on; nullptr off the window, and while the window is taken
// down (its widgets then report what Qt knows of them).
const EMI* coreOf(const QWidget* widget);

// Gives `event` to assistive technology and to the recorder, if one is set. Quiet widgets speak
// while it runs.
void tell(QAccessibleEvent& event);
// True while a QuietWidget keeps what `object` tells of itself from assistive technology.
bool quiet(const QObject* object);

// The state of a control as the core holds it: shown, out of sight, enabled, able to take the focus.
void fromCore(QAccessible::State& state, const EMI& emi, const Control& control);

// What assistive technology was last told of a widget, kept by the widget's interface. An
// interface exists once assistive technology has asked for it; it then hears of each change.
class Announced {
public:
    Announced();
    virtual ~Announced();
    Announced(const Announced&) = delete;
    Announced& operator=(const Announced&) = delete;

    static std::vector<Announced*>& all();
    // Takes `now` as told; returns what changed since of showing, focusable and visible.
    QAccessible::State remember(const QAccessible::State& now);
    // Takes what the widget shows beyond its state (texts, caret, description) as told, silently:
    // assistive technology learns it by asking.
    virtual void rememberShown() {}
    // Tells what changed of it since it was last told, and takes that as told.
    virtual void tellShown() {}

private:
    bool offscreen_ = false;
    bool focusable_ = false;
    bool invisible_ = false;
};

// The results of the last calculation, as the description of the controls it is run from. The
// sentence is taken anew only when the result fields change: a mode picked afterwards does not
// reword it.
class ResultsDescription {
public:
    QString of(const EMI& emi) const;

private:
    mutable QStringList fields_;
    mutable QString sentence_;
};

}  // namespace morvelin::ui::accessible

namespace morvelin::ui::accessible {

// The interface of a text box of the window (a field, the notes, the contact address); nullptr for
// any other widget.
QAccessibleInterface* textBoxAccess(QWidget* widget);

}  // namespace morvelin::ui::accessible
