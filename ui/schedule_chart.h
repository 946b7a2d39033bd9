#pragma once
// The schedule's two charts (Qt Charts): the outstanding principal over the instalments, as a line,
// and the principal and interest paid in each year, as stacked bars.
#include <QWidget>
#include <vector>

#include "loan/schedule.h"

QT_BEGIN_NAMESPACE
class QChartView;
class QPainter;
QT_END_NAMESPACE

namespace morvelin::ui {

class ScheduleCharts : public QWidget {
    Q_OBJECT

public:
    explicit ScheduleCharts(QWidget* parent = nullptr);

    // Draws `schedule` and its years; nullptr empties both charts.
    void show(const Schedule* schedule, const std::vector<ScheduleYear>& years);

    // Paints both charts into `target` of a printer or PDF page, one above the other, as vectors.
    void render(QPainter& painter, const QRectF& target) const;

private:
    QChartView* balance_;
    QChartView* years_;
};

}  // namespace morvelin::ui
