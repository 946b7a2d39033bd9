#pragma once
// The platform of the real window: modal message boxes with an OK button only, ending the program,
// painting from inside a running handler, the system clipboard, and the decimal sign of the locale
// (QLocale's default, the system's unless a program sets another). It knows the window as a widget
// with two ways of showing the core's state at once, not as the main window.
#include <QWidget>
#include <functional>

#include "form/platform.h"

namespace morvelin::ui {

class QtPlatform : public Platform {
public:
    // `mirror` shows the core's state in the widgets of `window` as the running handler has left it so
    // far; `paintBusyOverlay` paints the busy overlay at once, when it is shown.
    QtPlatform(QWidget& window, std::function<void()> mirror, std::function<void()> paintBusyOverlay)
        : window_(window), mirror_(std::move(mirror)), paintBusyOverlay_(std::move(paintBusyOverlay)) {}

    void showMessage(const Message& message) override;
    void endProgram() override;
    void repaintNow() override;
    Text clipboardText() override;
    void setClipboardText(const Text& text) override;
    char16_t decimalSign() const override;

private:
    QWidget& window_;
    std::function<void()> mirror_;
    std::function<void()> paintBusyOverlay_;
};

}  // namespace morvelin::ui
