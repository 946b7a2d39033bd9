#include "ui/application.h"

#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "ui/look.h"

namespace morvelin::ui {

void prepareApplication(QApplication& app) {
    // One style and its own palette on every desktop, so the window looks as laid out everywhere;
    // Fusion also paints buttons in their back colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("morvelin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvelin.Morvelin"));
    // The window's caption already is the program's name; nothing is appended to it.
    QApplication::setApplicationDisplayName(QStringLiteral("Morvelin"));
    app.setWindowIcon(QIcon(QStringLiteral(":/morvelin/morvelin.svg")));
}

}  // namespace morvelin::ui
