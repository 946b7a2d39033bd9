#include "ui/application.h"

#include <QStyle>
#include <QStyleFactory>

#include "ui/look.h"
#include "ui/style.h"

namespace morvelin::ui {

void prepareApplication(QApplication&) {
    // One style and its own palette on every desktop, so the window looks as laid out everywhere;
    // Fusion also paints buttons in their back colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        auto* style = new WindowStyle(fusion);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("morvelin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvelin.Morvelin"));
    // The window's caption already is the program's name; nothing is appended to it.
    QApplication::setApplicationDisplayName(QStringLiteral("Morvelin"));
}

}  // namespace morvelin::ui
