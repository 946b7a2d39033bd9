#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>

#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/title_bar.h"

namespace morvelin::ui {

void QtPlatform::showMessage(const Message& message) {
    // The box shows over the window as the handler has left it so far.
    window_.mirror();
    const QString title = message.title ? qtText(*message.title) : qtText(EMI::Caption);
    QMessageBox box(QMessageBox::NoIcon, title, qtText(message.text), QMessageBox::Ok, &window_);
    box.setTextFormat(Qt::PlainText);
    TitleBar::replaceQtsWhenShown(box);
    box.exec();
}

void QtPlatform::endProgram() {
    window_.close();
    QCoreApplication::quit();
}

void QtPlatform::repaintNow() {
    window_.mirror();
    window_.paintBusyOverlayNow();
}

Text QtPlatform::clipboardText() { return coreText(QGuiApplication::clipboard()->text()); }

void QtPlatform::setClipboardText(const Text& text) { QGuiApplication::clipboard()->setText(qtText(text)); }

// Read at each key, so that a change of the default locale takes effect at once.
char16_t QtPlatform::decimalSign() const {
    const QString sign = QLocale().decimalPoint();
    return sign.size() == 1 ? sign.at(0).unicode() : u'.';
}

}  // namespace morvelin::ui
