#include "ui/look.h"

#include <cmath>

namespace morvelin::ui {

int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect pxRect(int left, int top, int width, int height) {
    // Edges are converted, not sizes, so that neighbouring controls keep meeting where they meet.
    const int x = px(left);
    const int y = px(top);
    return QRect(x, y, px(left + width) - x, px(top + height) - y);
}

QRect pxRect(const Rect& twips) { return pxRect(twips.left, twips.top, twips.width, twips.height); }

QColor qtColor(Color c, const QColor& system) {
    if (c == SystemWindowColor) return system;
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

namespace {
const char* familyName(Face face) {
    switch (face) {
        case Face::MsSerif:
            return "MS Serif";
        case Face::MsSansSerif:
            return "MS Sans Serif";
        case Face::Verdana:
            return "Verdana";
        case Face::BookAntiqua:
            return "Book Antiqua";
        case Face::CourierNew:
            return "Courier New";
    }
    return "MS Sans Serif";
}
}  // namespace

QFont layoutFont(Face face, double points, bool bold, bool italic) {
    QFont font(QString::fromLatin1(familyName(face)));
    // Pixel sizes at 96 dpi keep the text in proportion to the twip-sized boxes on any screen.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void installFontSubstitutes() {
    // Debian's fonts-liberation2, fonts-urw-base35 and fonts-dejavu-core.
    QFont::insertSubstitution(QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Book Antiqua"), QStringLiteral("P052"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

}  // namespace morvelin::ui
