/*
 * Replaces the title bar Qt draws on Wayland with a child widget along the window's top edge.
 * replaceQtsWhenShown waits for the first frame, because the check in needed reads the frame
 * margins; replaceQts then makes the window frameless, adds the bar and grows the window by the
 * bar's height, so the content keeps its room. The buttons call the window's own slots, a left
 * press hands the move to the compositor, and painting reads icon, title and active state afresh
 * from the window.
 */
#include "ui/title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "ui/first_frame.h"

namespace morvelin::ui {
namespace {

constexpr int Margin = 4;

QToolButton* titleButton(QWidget* bar, QStyle::StandardPixmap glyph, const QString& name) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setIcon(bar->style()->standardIcon(glyph, nullptr, button));
    button->setAutoRaise(true);
    // The core decides where the keyboard focus is; the title bar never takes it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("TitleBar"));
    setFocusPolicy(Qt::NoFocus);
    QFont caption = font();
    caption.setBold(true);
    setFont(caption);
    // Measured after the bold font is set, since the metrics follow it: a text height of 20 gives
    // 32, one of 15 would give 27 and is raised to 28.
    setFixedHeight(std::max(fontMetrics().height() + 2 * Margin + 4, 28));
    minimize_ = titleButton(this, QStyle::SP_TitleBarMinButton, QStringLiteral("Minimize"));
    close_ = titleButton(this, QStyle::SP_TitleBarCloseButton, QStringLiteral("Close"));
    connect(minimize_, &QToolButton::clicked, window, &QWidget::showMinimized);
    connect(close_, &QToolButton::clicked, window, &QWidget::close);
    minimize_->setVisible(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // replaceQts later changes only the window's height, so this width still fits.
    setGeometry(0, 0, window->width(), height());
}

TitleBar* TitleBar::replaceQts(QWidget& window) {
    // Passing this check also means windowHandle() is not null below.
    if (!needed(window)) return nullptr;
    // Qt's title bar goes with the frame.
    window.windowHandle()->setFlags(window.windowHandle()->flags() | Qt::FramelessWindowHint);
    auto* bar = new TitleBar(&window);
    const QSize grown = window.size() + QSize(0, bar->height());
    window.setContentsMargins(0, bar->height(), 0, 0);
    // Equal limits mean a fixed size, which a plain resize could not exceed; setFixedSize moves
    // both limits.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(grown);
    else
        window.resize(grown);
    // A child added to a window already on screen stays hidden until shown.
    bar->show();
    return bar;
}

void TitleBar::replaceQtsWhenShown(QWidget& window) {
    // Its frame margins are known once its first frame is out.
    if (QGuiApplication::platformName() == u"wayland") afterFirstFrame(window, [w = &window] { replaceQts(*w); });
}

bool TitleBar::needed(const QWidget& window) {
    // Qt's own title bar shows as a frame margin around the window; a compositor's title bar does not.
    const QWindow* handle = window.windowHandle();
    return QGuiApplication::platformName() == u"wayland" && handle != nullptr && handle->frameMargins().top() > 0;
}

QRect TitleBar::iconRect() const {
    const int side = height() - 2 * Margin - 2;
    return {Margin + 2, Margin, side, side};
}

void TitleBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowIconChange || event->type() == QEvent::WindowTitleChange ||
        event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The compositor moves the window while the button is held.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(112));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    const QRect icon = iconRect();
    window()->windowIcon().paint(&painter, icon);
    // The caption ends before the leftmost visible button. In a bar 400 wide and 28 high, the icon
    // spans 6 to 23 and minimize starts at 352, so the text starts at 32 and is 317 wide, stopping
    // 3 pixels short of the button.
    const int buttons = minimize_->isVisible() ? minimize_->x() : close_->x();
    const QRect text(icon.right() + 1 + 2 * Margin, 0, buttons - icon.right() - 3 * Margin, height() - 1);
    painter.setPen(
        palette().color(window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::resizeEvent(QResizeEvent*) {
    // At 400 by 28 the side is 20, which puts close at 376 and minimize at 352.
    const int side = height() - 2 * Margin;
    close_->setGeometry(width() - Margin - side, Margin, side, side);
    minimize_->setGeometry(close_->x() - Margin - side, Margin, side, side);
}

}  // namespace morvelin::ui
