#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

void QtPlatform::showMessage(const Message& message) {
    // The box shows over the window as the handler has left it so far.
    mirror_();
    showMessageBox(window_, qtText(message.text), message.title ? std::optional(qtText(*message.title)) : std::nullopt);
}

void QtPlatform::endProgram() {
    window_.close();
    QCoreApplication::quit();
}

void QtPlatform::repaintNow() {
    mirror_();
    paintBusyOverlay_();
}

Text QtPlatform::clipboardText() { return coreText(QGuiApplication::clipboard()->text()); }

void QtPlatform::setClipboardText(const Text& text) { QGuiApplication::clipboard()->setText(qtText(text)); }

// Read at each key, so that a change of the default locale takes effect at once.
char16_t QtPlatform::decimalSign() const {
    const QString sign = QLocale().decimalPoint();
    return sign.size() == 1 ? sign.at(0).unicode() : u'.';
}

}  // namespace morvelin::ui
