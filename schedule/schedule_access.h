#pragma once
// What a screen reader finds of the schedule window's own parts, beyond Qt's own interfaces: each
// chart one object, a chart named and described by what it draws (not a filler in a filler of the
// same name); the status line a status bar, which says what it now says as each action ends; and a
// label with no text nothing at all (Qt would name it after its group box: "Changes", "Summary").
#include <QLabel>

namespace morvelin::ui {

// Installs those interfaces, once for the program.
void installScheduleAccess();

// Tells assistive technology that `status` now says what it shows, as a live region does.
void announceStatus(QLabel& status);

}  // namespace morvelin::ui
