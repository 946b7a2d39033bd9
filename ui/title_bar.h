#pragma once
// The window's own title bar, for a Wayland compositor that leaves the title bar to the program. Qt
// would draw its own there, and Qt's always offers to maximize, although the window has a fixed size.
// This one shows the window's icon and caption, and offers to minimize and to close only.
#include <QToolButton>
#include <QWidget>

namespace morvelin::ui {

class TitleBar : public QWidget {
public:
    // Stands at the top of `window`, which keeps room for it above its menu bar.
    explicit TitleBar(QWidget* window);

    // Whether Qt draws its own title bar around `window` (a Wayland compositor without title bars of
    // its own); `window` must be shown.
    static bool needed(const QWidget& window);

    QToolButton* minimizeButton() const { return minimize_; }
    QToolButton* closeButton() const { return close_; }
    // Where the icon is drawn.
    QRect iconRect() const;

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* minimize_;
    QToolButton* close_;
};

}  // namespace morvelin::ui
