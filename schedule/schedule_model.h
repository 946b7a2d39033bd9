#pragma once
// The repayment schedule as a table for a QTableView: one row an instalment (row 0 the loan before
// the first one), or one row a year. The rows are the core's, computed once; the model only reads
// them, so scrolling and painting never compute anything.
#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "loan/schedule.h"

namespace morvelin::ui {

// The loan's figures as the window and the printed pages show them: the main panel's caption of
// each figure and its text as `locale` writes it (amounts with two decimals, the count whole).
std::vector<std::pair<QString, QString>> loanFigureTexts(const LoanFigures& loan, const QLocale& locale);

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ScheduleModel(QObject* parent = nullptr);

    // Shows `schedule` (nullptr: no rows at all) in the view chosen by setByYear, its amounts as the
    // default locale writes them.
    void setSchedule(std::shared_ptr<const Schedule> schedule);
    void setByYear(bool byYear);

    bool byYear() const { return byYear_; }
    const Schedule* schedule() const { return schedule_.get(); }
    const std::vector<ScheduleYear>& years() const { return years_; }
    const QLocale& locale() const { return locale_; }
    // Whether `row` of the view lies where the figures stop making sense (the schedule's note):
    // an instalment from the note's on, or a year that holds one.
    bool marked(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header of a column, then its widest cell: what it takes to show the column whole. Only the
    // rows before the marked ones count unless `markedToo`: their runaway figures, of 30 digits and
    // more, would push the rest of the row out of the window.
    QStringList widestTexts(int column, bool markedToo = false) const;
    // A line under the rows: "Total", then the sums of the payments, interest and principal parts
    // (the last row's paid figures, to which they add up) in their columns, the other cells empty.
    QStringList totals() const;

private:
    QString text(int row, int column) const;

    std::shared_ptr<const Schedule> schedule_;
    std::vector<ScheduleYear> years_;
    QLocale locale_;
    bool byYear_ = false;
};

}  // namespace morvelin::ui
