/*
 * Redraws the two chart views of a ScheduleCharts widget to compare a loan as it stands with a
 * repayment plan. drawPlan empties both charts, then puts two balance lines in one and stacked
 * yearly bars in the other, and last sets the descriptions a screen reader gets. Amounts arrive as
 * text and become doubles only to be plotted; the descriptions quote the text itself. Series and
 * axes are handed to the chart, so each redraw starts by removing the old ones.
 */
#include "ui/plan_chart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cstddef>

#include "runtime/conversions.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

constexpr std::size_t MostPoints = 1000;

double amount(const Text& text) { return text.empty() ? 0.0 : LenientNumber(text); }

// A step of 1, 2 or 5 times a power of ten that puts at most `most` labels on `count` values.
int labelStep(int count, int most) {
    // The candidates run 1, 2, 5, 10, 20, 50, 100 and so on, and the first that fits wins. For 240
    // installments and 5 labels, 20 covers only 100 and 50 covers 250, so the step is 50. `most`
    // must be positive, or the search does not end for a positive count.
    for (int power = 1;; power *= 10)
        for (int factor : {1, 2, 5})
            if (count <= most * factor * power) return factor * power;
}

void clear(QChart& chart) {
    // removeAllSeries deletes the series, but removeAxis gives the axis back to the caller, hence
    // the delete. axes() returns a list of its own, so removing axes does not disturb the loop.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// A line through at most MostPoints of `count` points (k, outstanding), the first and the last among them.
template <class Point>
QLineSeries* line(const QString& name, std::size_t count, Point point) {
    // Rounds up: 2,500 points give 3499 / 1000 = 3, so every third point is kept. The lower bound
    // of 1 matters for a count of 0, where a step of 0 would divide by zero below.
    const std::size_t step = std::max<std::size_t>(1, (count + MostPoints - 1) / MostPoints);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(count / step + 2));
    for (std::size_t i = 0; i < count; i += step) points.append(point(i));
    // For 1,002 points the step is 2 and the loop stops at index 1000, so index 1001 is added
    // here. The test for a positive count keeps the unsigned count - 1 from wrapping around.
    if (count > 0 && (count - 1) % step != 0) points.append(point(count - 1));
    auto* series = new QLineSeries;
    series->setName(name);
    series->replace(points);
    return series;
}

void showBalances(QChart& chart, const Schedule& asItStands, const PlanReport& plan) {
    // Reads the first row unchecked; drawPlan has already returned if there is none.
    const double principal = amount(asItStands.rows.front().outstanding.principal);
    QLineSeries* before = line(QStringLiteral("As it stands"), asItStands.rows.size(), [&](std::size_t i) {
        const ScheduleRow& row = asItStands.rows[i];
        return QPointF(row.k, amount(row.outstanding.principal));
    });
    // The plan's rows start after the first installment: the line starts at the principal.
    const std::vector<PlanRow>& rows = plan.result().rows;
    // One point more than there are rows, so point i comes from row i - 1. A plan without rows
    // leaves the single point at installment 0.
    QLineSeries* yours = line(QStringLiteral("Your plan"), rows.size() + 1, [&](std::size_t i) {
        return i == 0 ? QPointF(0, principal) : QPointF(rows[i - 1].k, amount(rows[i - 1].outstanding));
    });
    chart.addSeries(before);
    chart.addSeries(yours);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Installment"));
    // The axis reaches the later end of the two lines: 240 if the schedule ends at 240 and the
    // plan at 180. The 1 keeps the range from being empty.
    const int count = std::max({1, asItStands.rows.back().k, rows.empty() ? 0 : rows.back().k});
    x->setRange(0, count);
    x->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks are placed by anchor and interval, so the labels fall on multiples of the
    // step, counted from 0.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(labelStep(count, 5));
    auto* y = new QValueAxis;
    y->setRange(0, std::max(1.0, principal));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    // Qt attaches an axis only to a series of the same chart, so both series and axes are added
    // before attachAxis.
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : {before, yours}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->show();
}

void showYears(QChart& chart, const std::vector<PlanYear>& years) {
    QList<qreal> principal, extra, interest;
    // Starting at 1 gives the value axis some height even when there are no years or all amounts
    // are zero.
    double highest = 1.0;
    for (const PlanYear& year : years) {
        principal.append(amount(year.principal));
        extra.append(amount(year.extra));
        interest.append(amount(year.interest));
        highest = std::max(highest, principal.back() + extra.back() + interest.back());
    }
    auto* bars = new QStackedBarSeries;
    for (auto [name, values] :
         {std::pair{QStringLiteral("Principal"), &principal}, std::pair{QStringLiteral("Extra payment"), &extra},
          std::pair{QStringLiteral("Interest"), &interest}}) {
        auto* set = new QBarSet(name);
        set->append(*values);
        bars->append(set);
    }
    // Beyond 60 years the bars fill their whole slot, with no gap between neighbours.
    bars->setBarWidth(years.size() > 60 ? 1.0 : 0.7);
    chart.addSeries(bars);

    // Bar i stands at i: a label every few years of the plan's span, at the bar of that year.
    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("Year"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a slot on each side shows the first and last bars whole: 30 years run from -0.5 to
    // 29.5.
    x->setRange(-0.5, static_cast<double>(years.size()) - 0.5);
    const int step = labelStep(years.empty() ? 1 : years.back().year, 10);
    for (std::size_t i = 0; i < years.size(); ++i)
        if (years[i].year % step == 0 || (i == 0 && step > 2))
            x->append(QString::number(years[i].year), static_cast<double>(i));
    auto* y = new QValueAxis;
    y->setRange(0, highest);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->show();
}

}  // namespace

void drawPlan(ScheduleCharts& charts, const Schedule& asItStands, const PlanReport& plan) {
    QChartView& balance = *charts.balanceView();
    QChartView& years = *charts.yearsView();
    clear(*balance.chart());
    clear(*years.chart());
    // Both charts stay empty without a schedule, as showBalances needs a first and a last row.
    if (asItStands.rows.empty()) return;
    showBalances(*balance.chart(), asItStands, plan);
    showYears(*years.chart(), plan.years());
    const std::vector<PlanRow>& rows = plan.result().rows;
    balance.setAccessibleDescription(
        QStringLiteral("As it stands, from %1 to 0 after installment %2; your plan, to %3 after installment %4")
            .arg(qtText(asItStands.rows.front().outstanding.principal))
            .arg(asItStands.rows.back().k)
            .arg(rows.empty() ? QStringLiteral("0") : qtText(rows.back().outstanding))
            .arg(rows.empty() ? 0 : rows.back().k));
    years.setAccessibleDescription(
        QStringLiteral("Principal, extra payments and interest paid in each of %1 years of your plan, stacked")
            .arg(static_cast<qsizetype>(plan.years().size())));
}

}  // namespace morvelin::ui
