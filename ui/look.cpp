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
QPalette makeWindowPalette() {
    // Fusion's light colours, which the layout's own colours stand out on as drawn.
    const QColor back(239, 239, 239);
    const QColor dark = back.darker(150);
    const QColor shadow = dark.darker(135);
    QPalette palette(Qt::black, back, back.lighter(150), dark, back.darker(130), Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, back.darker(130).lighter(110));
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::NoRole, Qt::black);
    // Disabled text stays readable on the grey buttons (192) and the light backs: grey, not pale.
    const QColor disabledText(128, 128, 128);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, back);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    // Every role of every group counts as set, so that none is taken from a palette beneath.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}
}  // namespace

const QPalette& windowPalette() {
    static const QPalette palette = makeWindowPalette();
    return palette;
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
