#pragma once
// How the schedule window writes the cells of a plan's tables, on the screen and on its printed
// pages: sums of money as the locale writes amounts and rates with the locale's decimal sign (both
// by schedule/money.h, as the schedule's own figures are), dates, counts and words as the core gives them.
#include <QLocale>
#include <QString>

#include "loan/plan_report.h"
#include "schedule/message_text.h"
#include "schedule/money.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

// A cell of the rows, whose column says its unit.
inline QString shownCell(const Text& text, CellKind kind, const QLocale& locale) {
    switch (kind) {
        case CellKind::Money: return moneyText(text, locale);
        case CellKind::Percent: return figureText(text, locale);
        case CellKind::Words: return messageText(text, locale);  // a reason may quote a sum
        default: return qtText(text);
    }
}

// A cell of the list of changes or of the summary: a rate with its unit, words before a figure.
inline QString shownCell(const Cell& cell, const QLocale& locale) {
    QString text = qtText(cell.before) + shownCell(cell.text, cell.kind, locale);
    if (cell.kind == CellKind::Percent && !cell.text.empty()) text += QStringLiteral(" %");
    return text;
}

inline Qt::Alignment cellAlignment(CellKind kind) {
    return (kind == CellKind::Words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace morvelin::ui
