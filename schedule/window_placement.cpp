#include "schedule/window_placement.h"

#include <algorithm>

namespace morvelin::ui {
namespace {

constexpr int Gap = 8;  // between the two frames

}  // namespace

QRect placeBeside(const Placement& p) {
    const QMargins& f = p.frame;
    const QSize most = p.available.size().shrunkBy(f);
    QSize size = p.wanted.boundedTo(most);
    const int right = p.available.right() - p.other.right() - Gap - f.left() - f.right();
    const int left = p.other.left() - p.available.left() - Gap - f.left() - f.right();
    const bool onRight = size.width() <= right || (size.width() > left && right >= left);
    const int room = onRight ? right : left;
    // Narrowed to the room beside, or where there is too little, to its smallest: over as little of
    // the other as it can be.
    if (size.width() > room) size.setWidth(std::min(size.width(), std::max(room, p.least.width())));

    int x = 0;  // of the frame
    if (size.width() <= room)
        x = onRight ? p.other.right() + 1 + Gap : p.other.left() - Gap - f.left() - f.right() - size.width();
    else
        x = onRight ? p.available.right() + 1 - f.left() - f.right() - size.width() : p.available.left();
    const int height = size.height() + f.top() + f.bottom();
    const int y =
        std::clamp(p.other.top(), p.available.top(), std::max(p.available.top(), p.available.bottom() + 1 - height));
    return {QPoint(x + f.left(), y + f.top()), size};
}

}  // namespace morvelin::ui
