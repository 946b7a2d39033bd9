#pragma once
// The window's style: Fusion, with the window's own palette on every window of the program, and
// whose icons are read only when they are first drawn.
//
// Fusion's standard icons (and the window's own) come from image files that Qt reads through its
// image plugins, loading the plugins and the libraries behind them. A widget asks for its icon
// when it is built: the menu bar for the button that would show the items that no longer fit,
// which never shows in this window. So each icon is read when it is first painted or measured,
// not when it is asked for, and the window paints its first frame without the plugins.
#include <QIcon>
#include <QProxyStyle>
#include <functional>

namespace morvelin::ui {

// An icon read on first use: `read` runs when the icon is first painted, measured or turned into a
// pixmap, and never before.
QIcon deferredIcon(std::function<QIcon()> read);

class WindowStyle : public QProxyStyle {
public:
    // Takes `fusion` (Qt's Fusion style) as its base, and owns it.
    explicit WindowStyle(QStyle* fusion);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    // Gives each window (the main window, a menu, a list's popup, a message box) the window's
    // palette, which everything on it inherits whole: no colour comes from the desktop's theme.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    // The menu bar shows each item's shortcut after its caption ("Close  Ctrl+Q"), and highlights
    // the active item while the bar holds the keyboard (a lone Alt or F10), as the item under an
    // open menu is: Fusion alone highlights nothing until a menu opens.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace morvelin::ui
