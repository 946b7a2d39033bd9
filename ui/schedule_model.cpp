#include "ui/schedule_model.h"

#include <algorithm>
#include <array>

#include "loan/captions.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// The figure in `column`, for the columns that hold one (the others hold whole numbers).
const Text* figureOf(const ScheduleRow& row, int column) {
    const std::array<const Text*, 9> figures = {&row.payment,
                                                &row.interest,
                                                &row.principal,
                                                &row.outstanding.total,
                                                &row.outstanding.principal,
                                                &row.outstanding.interest,
                                                &row.paid.total,
                                                &row.paid.principal,
                                                &row.paid.interest};
    return column >= 3 && column < 12 ? figures[static_cast<size_t>(column - 3)] : nullptr;
}

const Text* figureOf(const ScheduleYear& year, int column) {
    const std::array<const Text*, 6> figures = {&year.payment,
                                                &year.interest,
                                                &year.principal,
                                                &year.outstanding.total,
                                                &year.outstanding.principal,
                                                &year.outstanding.interest};
    return column >= 3 && column < 9 ? figures[static_cast<size_t>(column - 3)] : nullptr;
}

// The whole number in `column`; none (-1) where row 0 has no year.
int wholeOf(const ScheduleRow& row, int column) {
    if (column == 0) return row.k;
    if (row.k == 0) return -1;
    return column == 1 ? row.year : row.period;
}

int wholeOf(const ScheduleYear& year, int column) {
    return column == 0 ? year.year : column == 1 ? year.firstK : year.lastK;
}

template <class Row>
QString textOf(const Row& row, int column) {
    if (const Text* figure = figureOf(row, column)) return qtText(*figure);
    const int whole = wholeOf(row, column);
    return whole < 0 ? QString() : QString::number(whole);
}

qsizetype digits(int whole) {
    qsizetype n = whole < 0 ? 0 : 1;
    for (; whole >= 10; whole /= 10) ++n;
    return n;
}

// The most characters a cell of `column` holds, over all `rows`: read from the core's texts
// without converting any.
template <class Row>
qsizetype longest(const std::vector<Row>& rows, int column) {
    qsizetype most = 0;
    for (const Row& row : rows) {
        const Text* figure = figureOf(row, column);
        const int whole = figure ? 0 : wholeOf(row, column);
        const qsizetype length = figure ? static_cast<qsizetype>(figure->size()) : digits(whole);
        most = std::max(most, length);
    }
    return most;
}

}  // namespace

std::vector<std::pair<QString, QString>> loanFigureTexts(const LoanFigures& loan) {
    std::vector<std::pair<QString, QString>> texts;
    const auto figures = loan.inOrder();
    for (size_t i = 0; i < figures.size(); ++i)
        texts.emplace_back(qtText(LoanFigureCaptions[i].name), qtText(*figures[i]));
    return texts;
}

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::setSchedule(std::shared_ptr<const Schedule> schedule) {
    beginResetModel();
    schedule_ = std::move(schedule);
    years_ = schedule_ ? yearTotals(*schedule_) : std::vector<ScheduleYear>{};
    endResetModel();
}

void ScheduleModel::setByYear(bool byYear) {
    if (byYear == byYear_) return;
    beginResetModel();
    byYear_ = byYear;
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !schedule_) return 0;
    return static_cast<int>(byYear_ ? years_.size() : schedule_->rows.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(byYear_ ? YearColumns.size() : InstalmentColumns.size());
}

QString ScheduleModel::text(int row, int column) const {
    if (byYear_) return textOf(years_[static_cast<size_t>(row)], column);
    return textOf(schedule_->rows[static_cast<size_t>(row)], column);
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return text(index.row(), index.column());
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ColumnCaption& column =
        byYear_ ? YearColumns[static_cast<size_t>(section)] : InstalmentColumns[static_cast<size_t>(section)];
    switch (role) {
        case Qt::DisplayRole: return qtText(column.title);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: return qtText(column.description);
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QStringList ScheduleModel::widestTexts(int column) const {
    QStringList texts = {headerData(column, Qt::Horizontal).toString()};
    if (!schedule_) return texts;
    // Digits are all of one width in the table's fonts, and wider than the point.
    texts << QString(byYear_ ? longest(years_, column) : longest(schedule_->rows, column), u'0');
    return texts;
}

}  // namespace morvelin::ui
