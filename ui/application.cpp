#include "ui/application.h"

#include <QStyle>
#include <QStyleFactory>

#include "ui/look.h"
#include "ui/style.h"

namespace morvelin::ui {

void prepareApplication(QApplication&) {
    // One style and the window's own palette on every desktop, so the window looks as laid out
    // under any theme, light or dark; Fusion also paints buttons in their back colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new WindowStyle(fusion));
    QApplication::setPalette(windowPalette());
    installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("morvelin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvelin.Morvelin"));
    // The window's caption already is the program's name; nothing is appended to it.
    QApplication::setApplicationDisplayName(QStringLiteral("Morvelin"));
}

}  // namespace morvelin::ui
