#pragma once
// What the schedule window's table shows: the schedule's rows (ScheduleModel), or, for a plan with
// changes or dates, the plan's rows with the extra payment and the rate in force, rows with changes
// marked. Cells are read from the core's tables when the view asks for them, so 9999 rows cost only
// those on the screen.
#include <QAbstractTableModel>
#include <QFont>
#include <memory>

#include "loan/plan_report.h"

namespace morvelin::ui {

class ScheduleModel;

class PlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Shows `schedule`'s rows while no plan is set, and follows its resets.
    explicit PlanModel(const ScheduleModel& schedule, QObject* parent = nullptr);

    // The plan to show in the schedule's place; nullptr, or one with nothing planned: the schedule.
    void setReport(std::shared_ptr<const PlanReport> report);
    void setByYear(bool byYear);

    // The plan shown, nullptr while the schedule is.
    const PlanReport* report() const { return report_.get(); }
    bool byYear() const { return byYear_; }
    // The locale that writes the figures: the schedule's.
    const QLocale& locale() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header of a column, then a run of zeros as long as its longest cell (ScheduleModel's).
    QStringList widestTexts(int column) const;

private:
    const ScheduleModel& schedule_;
    std::shared_ptr<const PlanReport> report_;
    bool byYear_ = false;
    QFont marked_;
};

}  // namespace morvelin::ui
