#pragma once
// The schedule's two charts (Qt Charts): the outstanding principal over the instalments, as a line,
// and the principal and interest paid in each year, as stacked bars.
#include <QLocale>
#include <QWidget>
#include <vector>

#include "loan/schedule.h"

QT_BEGIN_NAMESPACE
class QCategoryAxis;
class QChartView;
class QPainter;
QT_END_NAMESPACE

namespace morvelin::ui {

class ScheduleCharts : public QWidget {
    Q_OBJECT

public:
    explicit ScheduleCharts(QWidget* parent = nullptr);

    // Draws `schedule` and its years, their amounts written as `locale` writes them, up to where
    // its note says the figures stop making sense; nullptr empties both charts.
    void show(const Schedule* schedule, const std::vector<ScheduleYear>& years, const QLocale& locale);
    // How many of the schedule's rows the charts draw: those before its note's first instalment.
    static size_t drawnRows(const Schedule& schedule);

    // Paints both charts into `target` of a printer or PDF page, one above the other, as vectors.
    void render(QPainter& painter, const QRectF& target) const;

    // The two charts, for a plan drawn in them (schedule/plan_chart.h).
    QChartView* balanceView() const { return balance_; }
    QChartView* yearsView() const { return years_; }

private:
    QChartView* balance_;
    QChartView* years_;
};

// Labels `axis` with amounts from 0 to `highest` or a little above, at a few round steps, written as
// `locale` writes amounts, and sets its range to them; labels it had before are removed.
void labelAmounts(QCategoryAxis& axis, double highest, const QLocale& locale);

}  // namespace morvelin::ui
