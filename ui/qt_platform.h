#pragma once
// The platform of the real window: modal QMessageBoxes with an OK button only, ending the program,
// painting the busy overlay from inside a running handler, the system clipboard, and the decimal sign
// of the locale (QLocale's default, the system's unless a program sets another).
#include "form/platform.h"

namespace morvelin::ui {

class MainWindow;

class QtPlatform : public Platform {
public:
    explicit QtPlatform(MainWindow& window) : window_(window) {}

    void showMessage(const Message& message) override;
    void endProgram() override;
    void repaintNow() override;
    Text clipboardText() override;
    void setClipboardText(const Text& text) override;
    char16_t decimalSign() const override;

private:
    MainWindow& window_;
};

}  // namespace morvelin::ui
