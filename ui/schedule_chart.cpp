/*
 * A widget with two charts one above the other: the outstanding principal by installment, and the
 * principal and interest paid per year. The views are made once in the constructor; show empties
 * their charts and builds new series and axes for each schedule, together with the descriptions
 * for a screen reader. render paints the same two charts through another painter, so it gives
 * whatever they hold at that moment.
 */
#include "ui/schedule_chart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "runtime/conversions.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

constexpr size_t MostPoints = 1000;

// An empty text counts as zero and is not passed to the parser.
double amount(const Text& text) { return text.empty() ? 0.0 : LenientNumber(text); }

// The view takes ownership of the chart, and the parent owns the view. With animations off a chart
// reaches its final look at once, so a render straight after show does not catch bars still
// growing.
QChartView* chartView(const QString& title, const QString& name, QWidget* parent) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setObjectName(name);
    view->setAccessibleName(title);
    view->setFocusPolicy(Qt::NoFocus);
    // The drawing area inside is the chart itself to a reader: named as it, and never focused.
    view->viewport()->setAccessibleName(title);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setMinimumSize(280, 180);
    return view;
}

// A step of 1, 2 or 5 times a power of ten that puts at most `most` labels on `count` values.
int labelStep(int count, int most) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and returns the first that fits. A span of 30 years
    // with 10 labels gives 5, since 2 covers only 20 and 5 covers 50.
    for (int power = 1;; power *= 10)
        for (int factor : {1, 2, 5})
            if (count <= most * factor * power) return factor * power;
}

// Needs at least one row: with none, the step would be 0 and the division by it would fail. show
// returns before that.
void showBalance(QChart& chart, const Schedule& schedule) {
    // The balance falls smoothly: a point every few instalments draws the same line on any
    // screen as one for each, and the first and last instalments are always among them.
    const size_t rows = schedule.rows.size();
    // Rounded up, so up to 1,000 rows keep a step of 1, while 1,001 rows already give 2.
    const size_t step = (rows + MostPoints - 1) / MostPoints;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(rows / step + 2));
    for (size_t k = 0; k < rows; k += step) {
        const ScheduleRow& row = schedule.rows[k];
        points.append(QPointF(row.k, amount(row.outstanding.principal)));
    }
    // The loop misses the last row unless its index is a multiple of the step. With 1,500 rows and
    // a step of 2 it ends at index 1498, and row 1499 is added here.
    if ((rows - 1) % step != 0)
        points.append(QPointF(schedule.rows.back().k, amount(schedule.rows.back().outstanding.principal)));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Outstanding principal"));
    line->replace(points);
    chart.addSeries(line);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Installment"));
    const int count = std::max(1, schedule.rows.back().k);
    x->setRange(0, count);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    // For 360 installments the step is 100, as 5 labels 50 apart cover only 250; the ticks stand
    // at 0, 100, 200 and 300.
    x->setTickInterval(labelStep(count, 5));
    auto* y = new QValueAxis;
    // The first row's balance sets the top of the axis, and the floor of 1 keeps the range from
    // collapsing when that balance is zero.
    y->setRange(0, std::max(1.0, amount(schedule.rows.front().outstanding.principal)));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Works on the range already set, rounding it to even tick values, so it has to follow
    // setRange.
    y->applyNiceNumbers();
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    // The chart's title already names its only line.
    chart.legend()->hide();
}

void showYears(QChart& chart, const std::vector<ScheduleYear>& years) {
    QList<qreal> principal, interest;
    principal.reserve(static_cast<qsizetype>(years.size()));
    interest.reserve(static_cast<qsizetype>(years.size()));
    double highest = 1.0;
    for (const ScheduleYear& year : years) {
        principal.append(amount(year.principal));
        interest.append(amount(year.interest));
        // The axis must hold the whole stack, so the sum of both parts is compared, not each part
        // alone.
        highest = std::max(highest, principal.back() + interest.back());
    }
    auto* principalSet = new QBarSet(QStringLiteral("Principal"));
    principalSet->append(principal);
    auto* interestSet = new QBarSet(QStringLiteral("Interest"));
    interestSet->append(interest);
    auto* bars = new QStackedBarSeries;
    // Sets stack in the order they are appended: principal at the bottom, interest on top.
    bars->append(principalSet);
    bars->append(interestSet);
    bars->setBarWidth(years.size() > 60 ? 1.0 : 0.7);
    chart.addSeries(bars);

    // Bar i stands at i, whatever its year: with fewer than one installment a year, the years with
    // one run 10, 20, 30. A label every few years of the loan's span, at the bar of that year.
    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("Year"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, static_cast<double>(years.size()) - 0.5);
    // Measured by the last year's number, not by the count of bars. Three bars for years 10, 20
    // and 30 give a step of 5, and all three are labelled because each is a multiple of 5.
    const int step = labelStep(years.empty() ? 1 : years.back().year, 10);
    // With a step above 2 the first bar gets a label as well, so a loan of 30 years shows 1, 5, 10
    // and on to 30.
    for (size_t i = 0; i < years.size(); ++i)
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

// What a reader needs of the bars: the span of years and the year that paid the most interest.
QString yearsDescription(const std::vector<ScheduleYear>& years) {
    // max_element would return the end iterator for an empty list, and it is dereferenced below.
    if (years.empty()) return {};
    // Compares numbers, since as text "900" would rank above "1000". Among equal years the
    // earliest wins.
    const auto most = std::max_element(years.begin(), years.end(), [](const ScheduleYear& a, const ScheduleYear& b) {
        return amount(a.interest) < amount(b.interest);
    });
    return QStringLiteral(
               "Principal and interest paid in each year, stacked, from year %1 to year %2; the most "
               "interest, %3, in year %4")
        .arg(years.front().year)
        .arg(years.back().year)
        .arg(qtText(most->interest))
        .arg(most->year);
}

// The chart deletes its series itself, but an axis taken out of it belongs to the caller and must
// be deleted here.
void clear(QChart& chart) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

}  // namespace

ScheduleCharts::ScheduleCharts(QWidget* parent)
    : QWidget(parent),
      balance_(chartView(QStringLiteral("Outstanding principal"), QStringLiteral("balanceChart"), this)),
      years_(chartView(QStringLiteral("Principal and interest paid per year"), QStringLiteral("yearsChart"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(balance_);
    layout->addWidget(years_);
}

// A null schedule or one without rows leaves both charts blank. The descriptions are then emptied
// too, so that a reader does not hear the previous loan's figures.
void ScheduleCharts::show(const Schedule* schedule, const std::vector<ScheduleYear>& years) {
    clear(*balance_->chart());
    clear(*years_->chart());
    if (schedule == nullptr || schedule->rows.empty()) {
        balance_->setAccessibleDescription({});
        years_->setAccessibleDescription({});
        return;
    }
    showBalance(*balance_->chart(), *schedule);
    showYears(*years_->chart(), years);
    const ScheduleRow& first = schedule->rows.front();
    balance_->setAccessibleDescription(
        QStringLiteral("From %1 before the first installment to %2 after installment %3")
            .arg(qtText(first.outstanding.principal), qtText(schedule->rows.back().outstanding.principal))
            .arg(schedule->rows.back().k));
    years_->setAccessibleDescription(yearsDescription(years));
}

// Splits the target into two equal bands with a gap of 3 % of its height: a height of 1000 gives a
// gap of 30 and bands of 485, the lower one starting at 515.
void ScheduleCharts::render(QPainter& painter, const QRectF& target) const {
    const qreal gap = target.height() * 0.03;
    const qreal each = (target.height() - gap) / 2;
    const QRectF top(target.left(), target.top(), target.width(), each);
    const QRectF bottom(target.left(), target.top() + each + gap, target.width(), each);
    // As the window shows them, scaled to the page as vectors.
    balance_->render(&painter, top, QRect(), Qt::KeepAspectRatio);
    // The null source rectangle stands for the view's whole visible area. Keeping the aspect ratio
    // may leave part of the band unpainted, but does not stretch the chart.
    years_->render(&painter, bottom, QRect(), Qt::KeepAspectRatio);
}

}  // namespace morvelin::ui
