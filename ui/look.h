#pragma once
// How the window's measures, colours and fonts become Qt's: 15 twips to a pixel, &H00BBGGRR colours,
// and the five font names of the layout mapped to free fonts that are the same on every machine.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "form/controls.h"

namespace morvelin::ui {

// Twips to device-independent pixels (96 dpi); Qt's high-DPI scaling does the rest.
int px(int twips);
QRect pxRect(int left, int top, int width, int height);
QRect pxRect(const Rect& twips);

// &H00BBGGRR to a Qt colour; the system window colour gives `system` instead.
QColor qtColor(Color c, const QColor& system = QColor());

// The window's own palette: every colour role of every colour group, dark text on light grounds.
// Each of the program's windows (the main window, its menus, lists and message boxes) takes it
// whole, so that no role comes from the desktop's theme (a dark one would give light text on the
// layout's light backs). Made once: the window's surfaces ask it for each colour they paint.
const QPalette& windowPalette();

// The fonts of the layout, by the name the layout gives them; each is the free font that stands in
// for it (DejaVu Sans for Verdana, ...).
enum class Face { MsSerif, MsSansSerif, Verdana, BookAntiqua, CourierNew };
QFont layoutFont(Face face, double points, bool bold = false, bool italic = false);

// The focus ring: a 2-pixel rounded frame in the highlight colour along the edges of `surface`,
// painted over what the style drew there. The style shows the focus of a box, a list or a button
// only after a Tab pressed in Qt's own focus chain; here the core moves the focus, so each control
// draws its own ring whenever it holds the focus.
void paintFocusRing(QWidget& surface);

// Registers the free substitutes for the layout's font names with Qt's font matching, for text that
// names a font of the layout itself.
void installFontSubstitutes();

// Colours of the layout that no control state holds.
inline constexpr Color WindowBack = 0x00E4EBEBu;
inline constexpr Color FrameBack = 0x00DFE1E6u;
inline constexpr Color BusyBack = 0x00D5D9DFu;
inline constexpr Color LabelText = 0x00404040u;
inline constexpr Color ButtonBack = 0x00C0C0C0u;
inline constexpr Color AboutButtonBack = 0x00C8C7C7u;
inline constexpr Color RuleBrown = 0x00396C93u;
inline constexpr Color RuleGrey = 0x00404040u;
inline constexpr Color Black = 0x00000000u;

}  // namespace morvelin::ui
