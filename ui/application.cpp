#include "ui/application.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/look.h"
#include "ui/style.h"

namespace morvelin::ui {

void prepareApplication() {
    // One style and the window's own palette on every desktop, so the window looks as laid out
    // under any theme, light or dark; Fusion also paints buttons in their back colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new WindowStyle(fusion));
    QApplication::setPalette(windowPalette());
    installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("morvelin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvelin.Morvelin"));
    // No display name: Qt would append it to every window title but the one that ends with it
    // ("Thanks — Morvelin"), and each box's title is the program's own. The main window's caption
    // already is the program's name.
}

}  // namespace morvelin::ui
