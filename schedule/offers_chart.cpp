#include "schedule/offers_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "loan/offer_flows.h"
#include "runtime/conversions.h"
#include "schedule/money.h"
#include "schedule/schedule_chart.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

constexpr int MostPoints = 400;

// A step of 1, 2 or 5 times a power of ten that puts at most `most` labels on `count` values.
int labelStep(int count, int most) {
    for (int power = 1;; power *= 10)
        for (int factor : {1, 2, 5})
            if (count <= most * factor * power) return factor * power;
}

double msecsOf(const Date& date) {
    const QDate day(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())));
    return static_cast<double>(QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
}

}  // namespace

OffersChart::OffersChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("offersChart"));
    const QString title = QStringLiteral("Cost of credit so far");
    chart()->setTitle(title);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(title);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAccessibleName(title);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setMinimumSize(320, 220);
}

void OffersChart::rebuild(qsizetype lines, bool byDate) {
    QChart& c = *chart();
    c.removeAllSeries();
    for (QAbstractAxis* axis : c.axes()) {
        c.removeAxis(axis);
        delete axis;
    }
    lines_.clear();
    if (byDate) {
        auto* axis = new QDateTimeAxis;
        axis->setFormat(QStringLiteral("yyyy"));
        axis->setTitleText(QStringLiteral("Date"));
        time_ = axis;
    } else {
        auto* axis = new QValueAxis;
        axis->setTitleText(QStringLiteral("Installment"));
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        time_ = axis;
    }
    cost_ = new QCategoryAxis;
    cost_->setTruncateLabels(false);
    c.addAxis(time_, Qt::AlignBottom);
    c.addAxis(cost_, Qt::AlignLeft);
    for (qsizetype i = 0; i < lines; ++i) {
        auto* line = new QLineSeries;
        c.addSeries(line);
        line->attachAxis(time_);
        line->attachAxis(cost_);
        lines_.append(line);
    }
    byDate_ = byDate;
}

void OffersChart::draw(const OfferComparison& comparison, const QLocale& locale) {
    std::vector<std::size_t> drawn;
    bool dated = true;
    for (std::size_t n = 0; n < comparison.rows.size(); ++n) {
        const OfferRow& row = comparison.rows[n];
        if (!std::holds_alternative<OfferFigures>(row.figures)) continue;
        drawn.push_back(n);
        dated = dated && row.offer.costs.dates.has_value();
    }
    dated = dated && !drawn.empty();
    const bool inPlace = time_ && cost_ && byDate_ == dated && lines_.size() == static_cast<qsizetype>(drawn.size()) &&
                         std::all_of(lines_.begin(), lines_.end(), [](const auto& l) { return !l.isNull(); });
    if (!inPlace) rebuild(static_cast<qsizetype>(drawn.size()), dated);

    double highest = 0, start = 0, end = 1;
    bool first = true;
    int most = 1;
    QStringList described;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const OfferRow& row = comparison.rows[drawn[i]];
        const OfferFigures& f = std::get<OfferFigures>(row.figures);
        const std::vector<Cents> cost = costByInstalment(f, row.offer.costs);
        const Text perYear = WholeText(f.perYear);
        auto x = [&](int k) {
            if (!dated) return static_cast<double>(k);
            const OfferDates& d = *row.offer.costs.dates;
            return msecsOf(k == 0 ? d.payout : instalmentDate(d.first, perYear, k).value_or(d.first));
        };
        const int step = std::max(1, (f.count + MostPoints - 1) / MostPoints);
        QList<QPointF> points;
        points.reserve(f.count / step + 2);
        for (int k = 0; k <= f.count; k += step) points.append({x(k), static_cast<double>(cost[k]) / 100});
        if (f.count % step != 0) points.append({x(f.count), static_cast<double>(cost.back()) / 100});
        lines_[static_cast<qsizetype>(i)]->replace(points);
        lines_[static_cast<qsizetype>(i)]->setName(qtText(row.offer.label));
        highest = std::max(highest, points.back().y());
        start = first ? points.front().x() : std::min(start, points.front().x());
        end = first ? points.back().x() : std::max(end, points.back().x());
        first = false;
        most = std::max(most, f.count);
        described << QStringLiteral("%1, %2 after %3")
                         .arg(qtText(row.offer.label), moneyText(morvelin::moneyText(f.costOfCredit), locale),
                              f.count == 1 ? QStringLiteral("1 installment")
                                           : QStringLiteral("%1 installments").arg(f.count));
    }
    if (dated) {
        auto* axis = static_cast<QDateTimeAxis*>(time_.data());
        axis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(start), Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(end), Qt::UTC));
        axis->setTickCount(5);
    } else {
        auto* axis = static_cast<QValueAxis*>(time_.data());
        axis->setRange(0, most);
        axis->setTickInterval(labelStep(most, 5));
    }
    labelAmounts(*cost_, highest, locale);
    chart()->legend()->setVisible(!drawn.empty());
    setAccessibleDescription(drawn.empty() ? QStringLiteral("No offer can be drawn")
                                           : QStringLiteral("The cost of credit so far of each offer: ") +
                                                 described.join(QStringLiteral("; ")));
}

}  // namespace morvelin::ui
