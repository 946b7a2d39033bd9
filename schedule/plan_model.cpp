/*
 * Serves a table view from one of two sources: the schedule model while report_ is null, the
 * plan's report otherwise. Each query tests report_ first and either passes the call on or reads a
 * single cell or column of the report. setReport() and setByYear() switch what is shown, inside a
 * model reset, because row and column counts can change with it.
 */
#include "schedule/plan_model.h"

#include <cstddef>
#include <utility>

#include "schedule/plan_text.h"
#include "schedule/schedule_model.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

PlanModel::PlanModel(const ScheduleModel& schedule, QObject* parent)
    : QAbstractTableModel(parent), schedule_(schedule) {
    marked_.setBold(true);
    // While the schedule is shown, its resets are this model's.
    connect(&schedule, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Both handlers test report_, so it must not change between the schedule's two signals: a
        // reset begun here would stay open, or one be ended that never began.
        if (!report_) beginResetModel();
    });
    connect(&schedule, &QAbstractItemModel::modelReset, this, [this] {
        if (!report_) endResetModel();
    });
}

const QLocale& PlanModel::locale() const { return schedule_.locale(); }

void PlanModel::setReport(std::shared_ptr<const PlanReport> report) {
    // A report with nothing planned is dropped here, so the other methods need only test for null.
    if (report && !report->planned()) report.reset();
    // From schedule to schedule nothing changes, and without a reset the view keeps its selection.
    if (!report && !report_) return;
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

void PlanModel::setByYear(bool byYear) {
    if (byYear == byYear_) return;
    // Without a plan the choice is not visible: it is kept for the next report, and no reset is
    // needed.
    if (!report_) {
        byYear_ = byYear;
        return;
    }
    beginResetModel();
    byYear_ = byYear;
    endResetModel();
}

int PlanModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (!report_) return schedule_.rowCount();
    return static_cast<int>(report_->rowCount(byYear_));
}

int PlanModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (!report_) return schedule_.columnCount();
    return static_cast<int>(report_->columns(byYear_).size());
}

QVariant PlanModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // A model takes only indexes of its own, so the cell is looked up again in the schedule at the
    // same row and column.
    if (!report_) return schedule_.data(schedule_.index(index.row(), index.column()), role);
    const auto row = static_cast<std::size_t>(index.row()), column = static_cast<std::size_t>(index.column());
    const CellKind kind = report_->columns(byYear_)[column].kind;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return shownCell(report_->cell(byYear_, row, column), kind, locale());
        case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlignment(kind));
        case Qt::FontRole: return report_->marked(byYear_, row) ? QVariant(marked_) : QVariant();
        case Qt::AccessibleDescriptionRole:
            // Bold type says nothing to a screen reader, so the mark is given in words too.
            return report_->marked(byYear_, row) ? QStringLiteral("changes applied") : QVariant();
        default: return {};
    }
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!report_) return schedule_.headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const PlanColumn& column = report_->columns(byYear_)[static_cast<std::size_t>(section)];
    switch (role) {
        case Qt::DisplayRole: return qtText(column.caption.title);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: return qtText(column.caption.description);
        case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlignment(column.kind));
        default: return {};
    }
}

// The report names the row of the widest cell, so one cell is formatted instead of thousands. With
// a plan shown, `column` must be one of its columns: it is not checked here.
QStringList PlanModel::widestTexts(int column) const {
    if (!report_) return schedule_.widestTexts(column);
    const auto c = static_cast<std::size_t>(column);
    const std::size_t row = report_->widestRow(byYear_, c);
    return {headerData(column, Qt::Horizontal).toString(),
            shownCell(report_->cell(byYear_, row, c), report_->columns(byYear_)[c].kind, locale())};
}

}  // namespace morvelin::ui
