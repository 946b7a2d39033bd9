#include "schedule/changes_model.h"

#include <algorithm>
#include <utility>

#include "schedule/plan_text.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

void ChangesModel::setTable(TextTable table) {
    beginResetModel();
    table_ = std::move(table);
    locale_ = QLocale();
    endResetModel();
}

int ChangesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int ChangesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant ChangesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= table_.rows.size()) return {};
    const std::vector<Cell>& row = table_.rows[static_cast<std::size_t>(index.row())];
    if (static_cast<std::size_t>(index.column()) >= row.size()) return {};
    const Cell& cell = row[static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole) return shownCell(cell, locale_);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(cellAlignment(cell.kind));
    return {};
}

QVariant ChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || static_cast<std::size_t>(section) >= table_.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnCaption& column = table_.columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return qtText(column.title);
    if (role == Qt::ToolTipRole) return qtText(column.description);
    return {};
}

std::pair<QString, QString> ChangesModel::widestTexts(int column) const {
    const auto c = static_cast<std::size_t>(column);
    auto length = [c](const std::vector<Cell>& row) {
        return c < row.size() ? row[c].before.size() + row[c].text.size() : 0;
    };
    const auto widest = std::max_element(table_.rows.begin(), table_.rows.end(),
                                         [&](const auto& a, const auto& b) { return length(a) < length(b); });
    const bool any = widest != table_.rows.end() && c < widest->size();
    return {qtText(table_.columns[c].title), any ? shownCell((*widest)[c], locale_) : QString()};
}

}  // namespace morvelin::ui
