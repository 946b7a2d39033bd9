#pragma once
// Figures typed as the user's locale writes numbers, and the core's figures shown that way for
// editing. The core takes figures in the plain form "1234.56"; a German user types "1.234,56".
#include <QLocale>
#include <QString>

namespace morvelin::ui {

// What was typed, read as `locale` reads a number (its digits, group separators where it puts them,
// decimal sign and minus sign), in the plain form. A text that is no number there comes back
// trimmed but as typed: the core takes it in the plain form, and refuses anything else naming its
// field. Nothing is read through a double: no digit changes.
QString plainFigure(const QString& typed, const QLocale& locale);

// A plain figure of the core as `locale` writes it for typing: its decimal sign, no grouping.
QString typedFigure(const QString& plain, const QLocale& locale);

}  // namespace morvelin::ui
