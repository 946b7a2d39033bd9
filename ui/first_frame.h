#pragma once
// Work that waits for a window's first frame: what the window opens with is shown first, and what
// needs the window on the screen (its frame margins) is known by then.
#include <QWidget>
#include <functional>

namespace morvelin::ui {

// Runs `action` once, from the event loop, after `window` has painted its first frame; never when
// the window is gone by then.
void afterFirstFrame(QWidget& window, std::function<void()> action);

}  // namespace morvelin::ui
