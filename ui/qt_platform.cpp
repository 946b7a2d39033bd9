#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>

#include "ui/main_window.h"
#include "ui/title_bar.h"

namespace morvelin::ui {

void QtPlatform::showMessage(const Message& message) {
    // The box shows over the window as the handler has left it so far.
    window_.mirror();
    const QString title = message.title ? QString::fromStdU16String(*message.title)
                                        : QString::fromLatin1(EMI::Caption.data(), EMI::Caption.size());
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdU16String(message.text), QMessageBox::Ok, &window_);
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

Text QtPlatform::clipboardText() { return QGuiApplication::clipboard()->text().toStdU16String(); }

void QtPlatform::setClipboardText(const Text& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

// Read at each key, so that a change of the default locale takes effect at once.
char16_t QtPlatform::decimalSign() const {
    const QString sign = QLocale().decimalPoint();
    return sign.size() == 1 ? sign.at(0).unicode() : u'.';
}

}  // namespace morvelin::ui
