#pragma once
// What each offer has cost by each installment, or by each date when every offer has dates: a line
// an offer, from its upfront fee to its total cost of credit (Qt Charts, as the schedule's charts).
#include <QChartView>
#include <QList>
#include <QLocale>
#include <QPointer>

#include "loan/offer_list.h"

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QCategoryAxis;
class QLineSeries;
QT_END_NAMESPACE

namespace morvelin::ui {

class OffersChart : public QChartView {
    Q_OBJECT

public:
    explicit OffersChart(QWidget* parent = nullptr);

    // Draws the offers of `comparison` that have figures, in place of what it showed, the amounts
    // written as `locale` writes them. Series and axes are kept and given new points while the
    // offers and the kind of time axis stay: Qt Charts lays series that are added anew out slowly.
    void draw(const OfferComparison& comparison, const QLocale& locale);
    bool byDate() const { return byDate_; }
    const QList<QPointer<QLineSeries>>& lines() const { return lines_; }

private:
    void rebuild(qsizetype lines, bool byDate);

    QList<QPointer<QLineSeries>> lines_;
    QPointer<QAbstractAxis> time_;
    QPointer<QCategoryAxis> cost_;
    bool byDate_ = false;
};

}  // namespace morvelin::ui
