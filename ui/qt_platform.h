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

private:
    MainWindow& window_;
};

}  // namespace morvelin::ui
