#include "schedule/plan_chart.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPointer>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "schedule/money.h"

namespace morvelin::ui {
namespace {

constexpr std::size_t MostPoints = 500;

// A figure of the core (digits, a point, a sign) as a height on a chart, read the quick way: thousands
// of points are read for each plan, and a chart needs no more than the double nearest.
double amount(const Text& text) {
    std::array<char, 32> ascii{};
    const std::size_t size = std::min(text.size(), ascii.size());
    for (std::size_t i = 0; i < size; ++i) ascii[i] = static_cast<char>(text[i]);
    double value = 0;
    std::from_chars(ascii.data(), ascii.data() + size, value);
    return value;
}

// A step of 1, 2 or 5 times a power of ten that puts at most `most` labels on `count` values.
int labelStep(int count, int most) {
    for (int power = 1;; power *= 10)
        for (int factor : {1, 2, 5})
            if (count <= most * factor * power) return factor * power;
}

void clear(QChart& chart) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// The amounts' axis of `chart` for `series`, labelled from 0 to `highest`: made and added the first
// time, labelled in place after that (an axis added again makes Qt Charts lay its series out anew,
// slower than the plan itself). Its labels are never cut short: with the legend below, Qt Charts
// cuts the longest amounts down to "..." although the chart has the room to show them.
void setAmountAxis(QChart& chart, QPointer<QCategoryAxis>& axis, const QList<QAbstractSeries*>& series, double highest,
                   const QLocale& locale) {
    if (axis) {
        labelAmounts(*axis, highest, locale);
        return;
    }
    axis = new QCategoryAxis;
    axis->setTruncateLabels(false);
    labelAmounts(*axis, highest, locale);
    chart.addAxis(axis, Qt::AlignLeft);
    for (QAbstractSeries* s : series) s->attachAxis(axis);
}

// At most MostPoints of `count` points, the first and the last among them.
template <class Point>
QList<QPointF> points(std::size_t count, Point point) {
    const std::size_t step = std::max<std::size_t>(1, (count + MostPoints - 1) / MostPoints);
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(count / step + 2));
    for (std::size_t i = 0; i < count; i += step) out.append(point(i));
    if (count > 0 && (count - 1) % step != 0) out.append(point(count - 1));
    return out;
}

// The year axis: bar i stands at i, whatever its year; a label every few years of the plan's span.
void setYears(QCategoryAxis& x, const std::vector<PlanYear>& years) {
    for (const QString& label : x.categoriesLabels()) x.remove(label);
    x.setRange(-0.5, static_cast<double>(years.size()) - 0.5);
    const int step = labelStep(years.empty() ? 1 : years.back().year, 10);
    for (std::size_t i = 0; i < years.size(); ++i)
        if (years[i].year % step == 0 || (i == 0 && step > 2))
            x.append(QString::number(years[i].year), static_cast<double>(i));
}

const std::array<QString, 3> PartNames = {QStringLiteral("Principal"), QStringLiteral("Extra payment"),
                                          QStringLiteral("Interest")};

// With many years the bars stand edge to edge: the same picture is drawn as stacked areas in steps,
// three shapes instead of a bar for each year and part.
constexpr std::size_t MostBars = 60;

// The plan's series and axes in the two charts. Made once, then given new points, which Qt Charts
// takes far faster than series made anew; made again when the charts were emptied (the schedule
// drawn in them deletes them).
class PlanSeries : public QObject {
public:
    explicit PlanSeries(ScheduleCharts& charts) : QObject(&charts), charts_(charts) { setObjectName(Name); }

    static PlanSeries& of(ScheduleCharts& charts) {
        auto* series = charts.findChild<QObject*>(Name, Qt::FindDirectChildrenOnly);
        return series != nullptr ? *static_cast<PlanSeries*>(series) : *new PlanSeries(charts);
    }

    void drawBalances(const Schedule& asItStands, const PlanReport& plan, const QLocale& locale);
    void drawYears(const std::vector<PlanYear>& years, const QLocale& locale);

private:
    static inline const QString Name = QStringLiteral("planSeries");
    ScheduleCharts& charts_;
    QPointer<QLineSeries> before_, yours_;
    QPointer<QValueAxis> instalments_;
    QPointer<QCategoryAxis> owed_;
    std::array<QPointer<QAreaSeries>, 3> areas_;
    QPointer<QCategoryAxis> years_;
    QPointer<QCategoryAxis> paid_;
};

void PlanSeries::drawBalances(const Schedule& asItStands, const PlanReport& plan, const QLocale& locale) {
    QChart& chart = *charts_.balanceView()->chart();
    if (!before_ || !yours_ || !instalments_) {
        clear(chart);
        before_ = new QLineSeries;
        before_->setName(QStringLiteral("As it stands"));
        yours_ = new QLineSeries;
        yours_->setName(QStringLiteral("Your plan"));
        instalments_ = new QValueAxis;
        instalments_->setTitleText(QStringLiteral("Installment"));
        instalments_->setLabelFormat(QStringLiteral("%d"));
        instalments_->setTickType(QValueAxis::TicksDynamic);
        instalments_->setTickAnchor(0);
        chart.addAxis(instalments_, Qt::AlignBottom);
        for (QLineSeries* s : {before_.data(), yours_.data()}) {
            chart.addSeries(s);
            s->attachAxis(instalments_);
        }
        chart.legend()->setAlignment(Qt::AlignBottom);
        chart.legend()->show();
    }
    const double principal = amount(asItStands.rows.front().outstanding.principal);
    before_->replace(points(asItStands.rows.size(), [&](std::size_t i) {
        const ScheduleRow& row = asItStands.rows[i];
        return QPointF(row.k, amount(row.outstanding.principal));
    }));
    // The plan's rows start after the first installment: the line starts at the principal.
    const std::vector<PlanRow>& rows = plan.result().rows;
    yours_->replace(points(rows.size() + 1, [&](std::size_t i) {
        return i == 0 ? QPointF(0, principal) : QPointF(rows[i - 1].k, amount(rows[i - 1].outstanding));
    }));
    const int count = std::max({1, asItStands.rows.back().k, rows.empty() ? 0 : rows.back().k});
    instalments_->setRange(0, count);
    instalments_->setTickInterval(labelStep(count, 5));
    setAmountAxis(chart, owed_, {before_.data(), yours_.data()}, principal, locale);
}

void PlanSeries::drawYears(const std::vector<PlanYear>& years, const QLocale& locale) {
    QChart& chart = *charts_.yearsView()->chart();
    std::array<QList<qreal>, 3> parts;
    double highest = 0;
    for (const PlanYear& year : years) {
        parts[0].append(amount(year.principal));
        parts[1].append(amount(year.extra));
        parts[2].append(amount(year.interest));
        highest = std::max(highest, parts[0].back() + parts[1].back() + parts[2].back());
    }
    const bool areas = years.size() > MostBars;
    const bool inPlace =
        areas && years_ && std::all_of(areas_.begin(), areas_.end(), [](const auto& a) { return !a.isNull(); });
    if (!inPlace) {
        clear(chart);
        years_ = new QCategoryAxis;
        years_->setTitleText(QStringLiteral("Year"));
        years_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        chart.addAxis(years_, Qt::AlignBottom);
        if (areas) {
            for (std::size_t p = 0; p < parts.size(); ++p) {
                auto* area = new QAreaSeries;
                area->setName(PartNames[p]);
                area->setPen(Qt::NoPen);
                area->setUpperSeries(new QLineSeries(area));
                if (p > 0) area->setLowerSeries(new QLineSeries(area));
                chart.addSeries(area);
                area->attachAxis(years_);
                areas_[p] = area;
            }
        } else {
            auto* bars = new QStackedBarSeries;
            for (std::size_t p = 0; p < parts.size(); ++p) {
                auto* set = new QBarSet(PartNames[p]);
                set->append(parts[p]);
                bars->append(set);
            }
            bars->setBarWidth(0.7);
            chart.addSeries(bars);
            bars->attachAxis(years_);
        }
        chart.legend()->setAlignment(Qt::AlignBottom);
        chart.legend()->show();
    }
    if (areas) {
        // Each part from the top of the one below to its own top, a step a year.
        QList<QPointF> below;
        QList<qreal> top(static_cast<qsizetype>(years.size()), 0.0);
        for (std::size_t p = 0; p < parts.size(); ++p) {
            QList<QPointF> steps;
            steps.reserve(top.size() * 2);
            for (qsizetype i = 0; i < top.size(); ++i) {
                top[i] += parts[p][i];
                steps << QPointF(static_cast<qreal>(i) - 0.5, top[i]) << QPointF(static_cast<qreal>(i) + 0.5, top[i]);
            }
            if (p > 0) areas_[p]->lowerSeries()->replace(below);
            areas_[p]->upperSeries()->replace(steps);
            below = std::move(steps);
        }
    }
    setYears(*years_, years);
    setAmountAxis(chart, paid_, chart.series(), highest, locale);
}

}  // namespace

void drawPlan(ScheduleCharts& charts, const Schedule& asItStands, const PlanReport& plan, const QLocale& locale) {
    QChartView& balance = *charts.balanceView();
    QChartView& years = *charts.yearsView();
    if (asItStands.rows.empty()) return;
    PlanSeries& series = PlanSeries::of(charts);
    series.drawBalances(asItStands, plan, locale);
    series.drawYears(plan.years(), locale);
    const std::vector<PlanRow>& rows = plan.result().rows;
    balance.setAccessibleDescription(
        QStringLiteral("As it stands, from %1 to 0 after installment %2; your plan, to %3 after installment %4")
            .arg(moneyText(asItStands.rows.front().outstanding.principal, locale))
            .arg(asItStands.rows.back().k)
            .arg(moneyText(rows.empty() ? Text(u"0") : rows.back().outstanding, locale))
            .arg(rows.empty() ? 0 : rows.back().k));
    years.setAccessibleDescription(
        QStringLiteral("Principal, extra payments and interest paid in each of %1 years of your plan, stacked")
            .arg(static_cast<qsizetype>(plan.years().size())));
}

}  // namespace morvelin::ui
