#pragma once
// What assistive technology (a screen reader) is told about the window EMI. The states come from the
// core, as the window shows them: a control is focusable when the core would give it the focus, and
// not showing while a panel above it covers it. Children are given in reading order, top to bottom and
// then left to right, and labels without text are left out. A button's access key is its key binding.

namespace morvelin::ui {

// Installs the interfaces for the window's widgets; harmless when called again.
void installAccessibility();

}  // namespace morvelin::ui
