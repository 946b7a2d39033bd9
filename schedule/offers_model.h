#pragma once
// What the offers window's tables show: the offers compared, a column an offer and a row a figure as
// a plan's summary stands, the cheapest marked; and one offer's discounted flows. Every cell is the
// core's text, written as the locale writes figures.
#include <QAbstractTableModel>
#include <QLocale>
#include <vector>

#include "loan/offer_report.h"

namespace morvelin::ui {

// A cell as the locale writes it: amounts with its grouping; a rate, a factor or a time with the
// digits the core gives it (an APR of "10.00" keeps its decimals), with `unit` a rate with " %".
QString offerCellText(const Cell& cell, const QLocale& locale, bool unit);

class OffersModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit OffersModel(QObject* parent = nullptr);

    // Shows `comparison`, its figures written as `locale` writes them.
    void show(const OfferComparison& comparison, const QLocale& locale);
    const std::vector<OfferColumn>& columns() const { return columns_; }
    // The cell at `row` of offer `column` as the table shows it.
    QString text(int row, int column) const { return data(index(row, column)).toString(); }
    // Whether the cell at `row` of offer `column` is a cheapest figure (the lowest APR or total cost).
    bool marked(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<OfferColumn> columns_;
    QLocale locale_;
};

// A small table of the core (an offer's flows), whole.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextTableModel(QObject* parent = nullptr);

    void show(TextTable table, const QLocale& locale);
    const TextTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TextTable table_;
    QLocale locale_;
};

}  // namespace morvelin::ui
