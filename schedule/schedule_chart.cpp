#include "schedule/schedule_chart.h"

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
#include <span>

#include "runtime/conversions.h"
#include "schedule/money.h"
#include "ui/qt_text.h"

namespace morvelin::ui {

// From 0 to `highest` or a little above, a label at each of a few round steps (1, 2 or 5 times a
// power of ten, a cent at least), written as the locale writes amounts.
void labelAmounts(QCategoryAxis& axis, double highest, const QLocale& locale) {
    constexpr int MostSteps = 5;
    // The rows drawn hold the loan's own figures, far below this; a guard for the arithmetic.
    if (!(highest >= 0 && highest < 1e300)) highest = 0;
    long long factor = 1;
    int power = -2;
    while (highest > MostSteps * static_cast<double>(factor) * std::pow(10.0, power)) {
        factor = factor == 1 ? 2 : factor == 2 ? 5 : 1;
        if (factor == 1) ++power;
    }
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double step = static_cast<double>(factor) * std::pow(10.0, power);
    const long long steps = std::max(1LL, static_cast<long long>(std::ceil(highest / step)));
    // Each label from the exact text of its value, "15E4": no rounding on the way.
    for (long long i = 0; i <= steps; ++i)
        axis.append(moneyText(WholeText(i * factor) + u'E' + WholeText(power), locale), static_cast<double>(i) * step);
    axis.setRange(0, static_cast<double>(steps) * step);
}

namespace {

constexpr size_t MostPoints = 1000;

double amount(const Text& text) { return text.empty() ? 0.0 : LenientNumber(text); }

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
    view->setMinimumSize(280, 150);
    return view;
}

// A step of 1, 2 or 5 times a power of ten that puts at most `most` labels on `count` values.
int labelStep(int count, int most) {
    for (int power = 1;; power *= 10)
        for (int factor : {1, 2, 5})
            if (count <= most * factor * power) return factor * power;
}

QCategoryAxis* amountAxis(double highest, const QLocale& locale) {
    auto* axis = new QCategoryAxis;
    labelAmounts(*axis, highest, locale);
    return axis;
}

void showBalance(QChart& chart, std::span<const ScheduleRow> drawn, const QLocale& locale) {
    // The balance falls smoothly: a point every few instalments draws the same line on any
    // screen as one for each, and the first and last instalments are always among them.
    const size_t rows = drawn.size();
    const size_t step = (rows + MostPoints - 1) / MostPoints;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(rows / step + 2));
    for (size_t k = 0; k < rows; k += step) {
        const ScheduleRow& row = drawn[k];
        points.append(QPointF(row.k, amount(row.outstanding.principal)));
    }
    if ((rows - 1) % step != 0) points.append(QPointF(drawn.back().k, amount(drawn.back().outstanding.principal)));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Outstanding principal"));
    line->replace(points);
    chart.addSeries(line);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Installment"));
    const int count = std::max(1, drawn.back().k);
    x->setRange(0, count);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(labelStep(count, 5));
    QCategoryAxis* y = amountAxis(amount(drawn.front().outstanding.principal), locale);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    chart.legend()->hide();
}

void showYears(QChart& chart, std::span<const ScheduleYear> years, const QLocale& locale) {
    QList<qreal> principal, interest;
    principal.reserve(static_cast<qsizetype>(years.size()));
    interest.reserve(static_cast<qsizetype>(years.size()));
    double highest = 0;
    for (const ScheduleYear& year : years) {
        principal.append(amount(year.principal));
        interest.append(amount(year.interest));
        highest = std::max(highest, principal.back() + interest.back());
    }
    auto* principalSet = new QBarSet(QStringLiteral("Principal"));
    principalSet->append(principal);
    auto* interestSet = new QBarSet(QStringLiteral("Interest"));
    interestSet->append(interest);
    auto* bars = new QStackedBarSeries;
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
    const int step = labelStep(years.empty() ? 1 : years.back().year, 10);
    for (size_t i = 0; i < years.size(); ++i)
        if (years[i].year % step == 0 || (i == 0 && step > 2))
            x->append(QString::number(years[i].year), static_cast<double>(i));
    QCategoryAxis* y = amountAxis(highest, locale);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->show();
}

// What a reader needs of the bars: the span of years and the year that paid the most interest.
QString yearsDescription(std::span<const ScheduleYear> years, const QLocale& locale) {
    if (years.empty()) return {};
    const auto most = std::max_element(years.begin(), years.end(), [](const ScheduleYear& a, const ScheduleYear& b) {
        return amount(a.interest) < amount(b.interest);
    });
    return QStringLiteral(
               "Principal and interest paid in each year, stacked, from year %1 to year %2; the most "
               "interest, %3, in year %4")
        .arg(years.front().year)
        .arg(years.back().year)
        .arg(moneyText(most->interest, locale))
        .arg(most->year);
}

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

void ScheduleCharts::show(const Schedule* schedule, const std::vector<ScheduleYear>& years, const QLocale& locale) {
    clear(*balance_->chart());
    clear(*years_->chart());
    if (schedule == nullptr || schedule->rows.empty()) {
        balance_->setAccessibleDescription({});
        years_->setAccessibleDescription({});
        return;
    }
    // The charts stop where the figures stop making sense: before the first marked instalment, and
    // after the last year that holds none.
    const auto rows = std::span(schedule->rows).first(drawnRows(*schedule));
    const auto drawnYears = std::span(years).first(static_cast<size_t>(
        std::find_if(years.begin(), years.end(), [&](const ScheduleYear& y) { return schedule->marked(y.lastK); }) -
        years.begin()));
    showBalance(*balance_->chart(), rows, locale);
    showYears(*years_->chart(), drawnYears, locale);
    balance_->setAccessibleDescription(QStringLiteral("From %1 before the first installment to %2 after installment %3")
                                           .arg(moneyText(rows.front().outstanding.principal, locale),
                                                moneyText(rows.back().outstanding.principal, locale))
                                           .arg(rows.back().k));
    years_->setAccessibleDescription(yearsDescription(drawnYears, locale));
}

size_t ScheduleCharts::drawnRows(const Schedule& schedule) {
    if (!schedule.note) return schedule.rows.size();
    return std::clamp(static_cast<size_t>(schedule.note->firstK), size_t{1}, schedule.rows.size());
}

void ScheduleCharts::render(QPainter& painter, const QRectF& target) const {
    const qreal gap = target.height() * 0.03;
    const qreal each = (target.height() - gap) / 2;
    const QRectF top(target.left(), target.top(), target.width(), each);
    const QRectF bottom(target.left(), target.top() + each + gap, target.width(), each);
    // As the window shows them, scaled to the page as vectors.
    balance_->render(&painter, top, QRect(), Qt::KeepAspectRatio);
    years_->render(&painter, bottom, QRect(), Qt::KeepAspectRatio);
}

}  // namespace morvelin::ui
