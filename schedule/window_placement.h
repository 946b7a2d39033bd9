#pragma once
// Where a window of the program opens beside another: on the screen, and over the other only where
// the screen leaves no room beside it.
#include <QMargins>
#include <QRect>
#include <QSize>

namespace morvelin::ui {

struct Placement {
    QRect other;      // the frame of the window to stay clear of
    QRect available;  // the screen's area for windows
    QMargins frame;   // the window manager's decoration around the window
    QSize wanted;     // the window's size without the frame, where there is room for it
    QSize least;      // the smallest size that the window can take
};

// The window's geometry (without its frame): beside `other`, on its right where there is room, else
// on its left, else on the side with more room, narrowed to fit when it can be; where neither side
// can take it, at its smallest at the screen's edge on that side, over as little of `other` as it
// can. Never larger than the available area, and aligned with the top of `other` as far as the
// screen allows.
QRect placeBeside(const Placement& p);

}  // namespace morvelin::ui
