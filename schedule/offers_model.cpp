#include "schedule/offers_model.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

#include "schedule/locale_figure.h"
#include "schedule/plan_text.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

QString offerCellText(const Cell& cell, const QLocale& locale, bool unit) {
    if (cell.kind != CellKind::Percent) return shownCell(cell.text, cell.kind, locale);
    return typedFigure(qtText(cell.text), locale) + (unit ? QStringLiteral(" %") : QString());
}

namespace {

QString mark(const OfferColumn& c, std::size_t row) {
    if (row == AprRow && c.lowestApr) return QStringLiteral("lowest APR");
    if (row == CostRow && c.lowestCost) return QStringLiteral("lowest total cost of credit");
    return {};
}

}  // namespace

OffersModel::OffersModel(QObject* parent) : QAbstractTableModel(parent) {}

void OffersModel::show(const OfferComparison& comparison, const QLocale& locale) {
    std::vector<OfferColumn> columns = offerColumns(comparison);
    const bool sameShape = columns.size() == columns_.size();
    if (!sameShape) beginResetModel();
    columns_ = std::move(columns);
    locale_ = locale;
    if (!sameShape) {
        endResetModel();
        return;
    }
    if (columns_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool OffersModel::marked(int row, int column) const {
    if (row < 0 || column < 0 || column >= columnCount()) return false;
    return !mark(columns_[static_cast<std::size_t>(column)], static_cast<std::size_t>(row)).isEmpty();
}

int OffersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(OfferFigureRows.size());
}

int OffersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant OffersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) return {};
    const OfferColumn& c = columns_[static_cast<std::size_t>(index.column())];
    const auto row = static_cast<std::size_t>(index.row());
    const Cell& cell = c.cells[row];
    const QString marking = mark(c, row);
    switch (role) {
        case Qt::DisplayRole: return offerCellText(cell, locale_, true);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cellAlignment(cell.kind == CellKind::Words ? CellKind::Money : cell.kind));
        case Qt::FontRole: {
            if (marking.isEmpty()) return {};
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        case Qt::BackgroundRole:
            return marking.isEmpty() ? QVariant()
                                     : QVariant(QPalette().brush(QPalette::Highlight).color().lighter(170));
        case Qt::ToolTipRole:
            if (c.message && row == 0) return qtText(*c.message);
            if (c.aprMessage && (row == AprRow || row == AprRow + 1) && cell.kind == CellKind::Words)
                return qtText(*c.aprMessage);
            return marking.isEmpty() ? QVariant() : QVariant(QStringLiteral("The ") + marking);
        case Qt::AccessibleDescriptionRole: {
            // A screen reader reads each figure with what it is, whose it is, and a mark.
            QString text = QString::fromLatin1(OfferFigureRows[row].title) + QStringLiteral(", ") + qtText(c.title);
            if (!marking.isEmpty()) text += QStringLiteral(", ") + marking;
            if (c.message && row == 0) text += QStringLiteral(": ") + qtText(*c.message);
            return text;
        }
        default: return {};
    }
}

QVariant OffersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const ColumnCaption& caption = OfferFigureRows[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return QString::fromLatin1(caption.title);
        if (role == Qt::ToolTipRole) return QString::fromLatin1(caption.description);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const OfferColumn& c = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return qtText(c.title);
    if (role == Qt::ToolTipRole) return qtText(c.who);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::show(TextTable table, const QLocale& locale) {
    beginResetModel();
    table_ = std::move(table);
    locale_ = locale;
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Cell& cell = table_.rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    // A figure with the decimals it has, no unit: the discount factors and periods are no percents.
    if (role == Qt::DisplayRole) return offerCellText(cell, locale_, false);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(cellAlignment(cell.kind));
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ColumnCaption& c = table_.columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return qtText(c.title);
    if (role == Qt::ToolTipRole) return qtText(c.description);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

}  // namespace morvelin::ui
