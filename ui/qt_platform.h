#pragma once
// The platform of the real window: modal QMessageBoxes with an OK button only, ending the program,
// painting the busy overlay from inside a running handler, and the system clipboard.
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

    // How many message boxes have been shown so far.
    int messagesShown() const { return shown_; }

private:
    MainWindow& window_;
    int shown_ = 0;
};

}  // namespace morvelin::ui
