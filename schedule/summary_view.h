#pragma once
// The summary of a plan beside the schedule's table: one column a plan (as it stands, yours, and
// for a plan with changes the same changes keeping the installment or the term), one row a figure,
// each row headed by its caption; or, for a plan that cannot be computed, why.
#include <QGroupBox>

#include "loan/plan_report.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QTableWidget;
QT_END_NAMESPACE

namespace morvelin::ui {

class SummaryView : public QGroupBox {
    Q_OBJECT

public:
    explicit SummaryView(QWidget* parent);

    // Shows the summary of `report`, or when there is none `message` in its place (empty: nothing).
    void showReport(const PlanReport* report, const QString& message);

    QTableWidget* table() const { return table_; }
    QLabel* message() const { return message_; }

private:
    QTableWidget* table_;
    QLabel* message_;
};

}  // namespace morvelin::ui
