#pragma once
// The list of a plan's changes as the Changes part shows it: the core's table of them, each cell
// written only when the view asks for it, so a plan of thousands of changes costs what is shown.
#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <utility>

#include "loan/plan_report.h"

namespace morvelin::ui {

class ChangesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChangesModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The table in place of the one shown, written in the default locale, as the schedule's figures are.
    void setTable(TextTable table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the column's width must fit: its title, and its longest cell as written (found by the
    // length of the core's texts, without writing every cell).
    std::pair<QString, QString> widestTexts(int column) const;

private:
    TextTable table_;
    QLocale locale_;
};

}  // namespace morvelin::ui
