#pragma once
// The current cell of the schedule window's tables as a screen reader hears of it. Qt tells of a
// table's current cell as the focus each time it is set, and reports it focused, whether the table
// has the keyboard focus or not: a window of three tables would have three objects focused at once.
// Here a table has a current cell only while it has the focus; otherwise its cell waits, selected,
// and becomes current when the table gets the focus (back).
#include <QAbstractItemView>
#include <QModelIndex>

namespace morvelin::ui {

// Keeps `view`'s current cell with the focus from now on.
void keepCurrentWithFocus(QAbstractItemView& view);

// Makes `index` the current cell of `view` now, when it has the focus, else the one it gets with the
// focus; either way its row (the cell, in a view that selects cells) is selected.
void setCurrentCell(QAbstractItemView& view, const QModelIndex& index);

// The current cell of `view`, or the one that waits for the focus.
QModelIndex currentCell(const QAbstractItemView& view);

}  // namespace morvelin::ui
