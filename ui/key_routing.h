#pragma once
// Keys that every control widget passes on the same way: Tab and Shift+Tab (the core picks the next
// control, never Qt's focus chain), Alt with a letter (access keys) and F10 (the menu bar).
#include <QKeyEvent>
#include <QString>
#include <optional>

#include "ui/user_input.h"

namespace morvelin::ui {

// For a widget's event(): true when the event was Tab or Shift+Tab and went to the core.
bool routeTab(QEvent* event, UserInput& input);
// For a widget's keyPressEvent(): true when the key was an access key or F10 and was taken.
bool routeWindowKey(QKeyEvent* event, UserInput& input);
// The core's key for a Qt key that edits or moves (Enter, Backspace, Delete, arrows, Home, End).
std::optional<Key> coreKey(int qtKey);
// The characters a key types, or an empty text for a key that types none (Ctrl combinations,
// function and movement keys).
QString typedText(const QKeyEvent* event);

}  // namespace morvelin::ui
