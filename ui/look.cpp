#include "ui/look.h"

#include <QPainter>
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
struct FaceNames {
    Face face;
    const char* layout;  // the name the layout gives
    const char* free;    // Debian's fonts-liberation2, fonts-urw-base35 and fonts-dejavu-core
};
constexpr FaceNames Faces[] = {
    {Face::MsSerif, "MS Serif", "Liberation Serif"},
    {Face::MsSansSerif, "MS Sans Serif", "Liberation Sans"},
    {Face::Verdana, "Verdana", "DejaVu Sans"},
    {Face::BookAntiqua, "Book Antiqua", "P052"},
    {Face::CourierNew, "Courier New", "Liberation Mono"},
};

const FaceNames& namesOf(Face face) {
    for (const FaceNames& names : Faces)
        if (names.face == face) return names;
    return Faces[1];
}
}  // namespace

QFont layoutFont(Face face, double points, bool bold, bool italic) {
    // The free font is asked for by its own name alone. For a family that is not installed (the
    // layout's), or a font with more than one family, Qt runs a fontconfig fallback search each
    // time it loads the font for a script: together longer than the rest of the window's start.
    const FaceNames& names = namesOf(face);
    QFont font(QString::fromLatin1(names.free));
    // Pixel sizes at 96 dpi keep the text in proportion to the twip-sized boxes on any screen.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void paintFocusRing(QWidget& surface) {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(surface.palette().color(QPalette::Active, QPalette::Highlight), 2));
    // A 2-pixel pen on the pixel edge one pixel in covers the two outermost rows and columns.
    painter.drawRoundedRect(QRectF(surface.rect()).adjusted(1, 1, -1, -1), 2, 2);
}

void installFontSubstitutes() {
    for (const FaceNames& names : Faces)
        QFont::insertSubstitution(QString::fromLatin1(names.layout), QString::fromLatin1(names.free));
}

}  // namespace morvelin::ui
