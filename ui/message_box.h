#pragma once
// The program's message boxes, the core's and the schedule window's alike: modal over `parent`, plain
// text with an OK button only, titled by `title` or else by the window's caption, and with the
// program's own title bar under a Wayland compositor that leaves title bars to the program.
#include <QString>
#include <QWidget>
#include <optional>

namespace morvelin::ui {

// Returns when the user has closed the box.
void showMessageBox(QWidget& parent, const QString& text, const std::optional<QString>& title = std::nullopt);

}  // namespace morvelin::ui
