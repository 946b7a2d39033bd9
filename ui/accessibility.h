#pragma once
// What assistive technology (a screen reader) is told about the window EMI. The states come from the
// core, as the window shows them: a control is focusable when the core would give it the focus, and
// not showing while the panels above it hide it. Children are given in reading order, top to bottom
// and then left to right, and labels without text are left out. A button's access key is its key
// binding.
//
// The window's widgets follow the core: what Qt's own widgets would tell of themselves meanwhile (a
// box's whole text rewritten at each key, a caret moved before the core has it, a mode shown before
// the core has taken it) is not what happened. Each time the window has mirrored the core, this layer
// tells what changed in view instead: states, the edit made in a box and then its caret, the mode
// picked, the results of a calculation as the description of the control it was run from.

#include <QAccessible>
#include <QList>
#include <QWidget>
#include <functional>
#include <utility>

namespace morvelin::ui {

class CoreNotifier;

// Installs the interfaces for the widgets of the window that `notifier` serves, and tells assistive
// technology what changed each time the notifier says the core changed.
void installAccessibility(const CoreNotifier& notifier);

// The widgets on `window` that became showing or not, focusable or not, visible or not, since
// assistive technology last learnt their state (panels cover and uncover controls without hiding
// them), each with what changed; from now on they count as told. Only widgets it has asked about are
// counted.
QList<std::pair<QWidget*, QAccessible::State>> untoldStateChanges(QWidget& window);

// Tells assistive technology, while it listens, of those changes and of what else changed in view.
void announceChanges(QWidget& window);

// The open mode list has closed and given the focus back to the list: tells of the list focused
// again, now with the mode the core has taken.
void announceListClosed(QWidget& list);

// Every notice this layer gives also goes to `recorder` while one is set; an empty one stops it.
// Offscreen, where Qt passes notices to no one, the tests read them there.
void recordNotices(std::function<void(QAccessibleEvent&)> recorder);

// While it lives, what Qt's widget tells of itself is kept from assistive technology: the window
// holds one while a widget follows the core, and while a box moves its own caret before the core
// has it. This layer still speaks for the widget meanwhile.
class QuietWidget {
public:
    explicit QuietWidget(const QWidget& widget);
    ~QuietWidget();
    QuietWidget(const QuietWidget&) = delete;
    QuietWidget& operator=(const QuietWidget&) = delete;

private:
    const QWidget& widget_;
};

}  // namespace morvelin::ui
