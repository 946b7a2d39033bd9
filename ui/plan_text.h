#pragma once
// How the schedule window writes the cells of a plan's tables: the one place where a sum of money,
// a rate or a date of the core becomes the text on the screen and on the printed pages.
#include <QString>

#include "loan/plan_report.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

inline QString shownCell(const Cell& cell) {
    if (cell.kind == CellKind::Percent && !cell.text.empty()) return qtText(cell.text) + QStringLiteral(" %");
    return qtText(cell.text);
}

// A cell of the rows, whose column says its unit.
inline QString shownCell(const Text& text, CellKind) { return qtText(text); }

inline Qt::Alignment cellAlignment(CellKind kind) {
    return (kind == CellKind::Words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace morvelin::ui
