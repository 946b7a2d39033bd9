#pragma once
// What assistive technology (a screen reader) is told about the window EMI. The states come from the
// core, as the window shows them: a control is focusable when the core would give it the focus, and
// not showing while a panel above it covers it. Children are given in reading order, top to bottom and
// then left to right, and labels without text are left out. A button's access key is its key binding.

#include <QAccessible>
#include <QList>
#include <QWidget>
#include <utility>

namespace morvelin::ui {

class CoreNotifier;

// Installs the interfaces for the widgets of the window that `notifier` serves, and tells assistive
// technology of their changes of state each time the notifier says the core changed.
void installAccessibility(const CoreNotifier& notifier);

// The widgets on `window` that became showing or not, focusable or not, since assistive technology
// last learnt their state (panels cover and uncover controls without hiding them), each with what
// changed; from now on they count as told. Only widgets it has asked about are counted.
QList<std::pair<QWidget*, QAccessible::State>> untoldStateChanges(QWidget& window);

// Tells assistive technology, while it listens, of those changes.
void announceStateChanges(QWidget& window);

}  // namespace morvelin::ui
