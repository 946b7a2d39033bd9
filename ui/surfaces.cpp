#include "ui/surfaces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/key_routing.h"
#include "ui/look.h"

namespace morvelin::ui {
namespace {
// Fills the whole device pixels that lie inside `logical` (a rule one pixel high at 96 dpi): on a
// screen scaled by a fraction the rule's edges fall between device pixels, where a line drawn
// on them lands half outside the widget (and is cut off) or smears over a row more. At least one
// row is always inside, since the scale is never below 1.
void drawRule(QPainter& painter, const QRect& logical, const QColor& color) {
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(QRectF(logical));
    const int top = static_cast<int>(std::ceil(device.top() - 0.001));
    const int bottom = std::max(top + 1, static_cast<int>(std::floor(device.bottom() + 0.001)));
    const int left = static_cast<int>(std::lround(device.left()));
    const int right = static_cast<int>(std::lround(device.right()));
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * world);
    painter.fillRect(QRect(left, top, right - left, bottom - top), color);
    painter.restore();
}

// The system's window-text colour, as the window's own palette gives it.
QColor windowText() { return windowPalette().color(QPalette::Active, QPalette::WindowText); }
}  // namespace

PanelFrame::PanelFrame(Frame& frame, Color back, std::vector<Rule> rules, QWidget* parent)
    : QWidget(parent), frame_(frame), back_(qtColor(back)), rules_(std::move(rules)) {
    setObjectName(QString::fromStdString(frame.name));
    setFocusPolicy(Qt::NoFocus);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);

    // A frame without caption still leaves room for one: its etched border starts at half the
    // height of its caption font, MS Sans Serif 8 pt, whose free substitute (Liberation Sans, 11 px)
    // is 12 px high. A measure, not a font: loading that font only to measure it would cost the
    // first frame more than the frames' own painting.
    constexpr int CaptionHeight = 12;
    const int top = CaptionHeight / 2;
    const QRect border = rect().adjusted(0, top, -2, -2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border);
    painter.setPen(Qt::white);
    painter.drawRect(border.translated(1, 1));

    for (const Rule& rule : rules_) {
        painter.setCompositionMode(rule.maskPen ? QPainter::RasterOp_SourceAndDestination
                                                : QPainter::CompositionMode_SourceOver);
        drawRule(painter, QRect(0, px(rule.y), px(6000), 1), qtColor(rule.color, windowText()));
    }
}

ClientArea::ClientArea(UserInput& input, QWidget* parent) : QWidget(parent), input_(input) {
    setObjectName(QStringLiteral("ClientArea"));
    setFocusPolicy(Qt::NoFocus);
}

bool ClientArea::event(QEvent* event) {
    if (routeTab(event, input_)) return true;
    return QWidget::event(event);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    if (!routeWindowKey(event, input_)) QWidget::keyPressEvent(event);
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qtColor(WindowBack));
    // Line14: the rule along the top edge, under the menu bar.
    drawRule(painter, QRect(px(-120), 0, px(6520) - px(-120), 1), windowText());
}

}  // namespace morvelin::ui
