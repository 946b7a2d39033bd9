#pragma once
// The window's own title bar, for a Wayland compositor that leaves the title bar to the program. Qt
// would draw its own there, and Qt's always offers to maximize, although the window has a fixed size.
// This one shows the window's icon and caption, and offers to minimize (where the window has that
// button) and to close only.
#include <QToolButton>
#include <QWidget>

namespace morvelin::ui {

class TitleBar : public QWidget {
public:
    // Stands at the top of `window`, which keeps room for it above its menu bar.
    explicit TitleBar(QWidget* window);

    // Puts a title bar of its own in place of Qt's on `window`, shown, where Qt draws one (a Wayland
    // compositor without title bars of its own); the window keeps room for it above what it shows.
    // Returns it, or nullptr where Qt draws none.
    static TitleBar* replaceQts(QWidget& window);
    // Does so once `window` has painted its first frame.
    static void replaceQtsWhenShown(QWidget& window);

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
    static bool needed(const QWidget& window);
    QToolButton* minimize_;
    QToolButton* close_;
};

}  // namespace morvelin::ui
