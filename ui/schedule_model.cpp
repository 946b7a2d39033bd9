#include "ui/schedule_model.h"

#include <array>

namespace morvelin::ui {
namespace {

QString qtText(const Text& text) { return QString::fromStdU16String(text); }

struct Column {
    const char* title;
    const char* tip;  // the status panel's caption of the same figure, where it has one
};

// The same titles as the header rows of the CSV and clipboard texts, so that all three agree.
const std::array<Column, 12> InstalmentColumns = {{
    {"Installment", "Installment number"},
    {"Year", "Year of the installment"},
    {"Period", "Installment within its year"},
    {"Payment", "This installment's payment"},
    {"Interest", "Interest part of this installment"},
    {"Principal", "Principal part of this installment"},
    {"Outstanding total", "Total Amount Payable (outstanding)"},
    {"Outstanding principal", "Total Principal Payable (outstanding)"},
    {"Outstanding interest", "Total Interest Payable (outstanding)"},
    {"Paid total", "Total Amount Paid"},
    {"Paid principal", "Total Principal Paid"},
    {"Paid interest", "Total Interest Paid"},
}};

const std::array<Column, 9> YearColumns = {{
    {"Year", "Year"},
    {"First installment", "First installment of the year"},
    {"Last installment", "Last installment of the year"},
    {"Payment", "Payments of the year"},
    {"Interest", "Interest paid in the year"},
    {"Principal", "Principal paid in the year"},
    {"Outstanding total", "Total Amount Payable (outstanding) at the end of the year"},
    {"Outstanding principal", "Total Principal Payable (outstanding) at the end of the year"},
    {"Outstanding interest", "Total Interest Payable (outstanding) at the end of the year"},
}};

QString instalmentText(const ScheduleRow& row, int column) {
    switch (column) {
        case 0:
            return QString::number(row.k);
        case 1:
            return row.k == 0 ? QString() : QString::number(row.year);
        case 2:
            return row.k == 0 ? QString() : QString::number(row.period);
        case 3:
            return qtText(row.payment);
        case 4:
            return qtText(row.interest);
        case 5:
            return qtText(row.principal);
        case 6:
            return qtText(row.outstanding.total);
        case 7:
            return qtText(row.outstanding.principal);
        case 8:
            return qtText(row.outstanding.interest);
        case 9:
            return qtText(row.paid.total);
        case 10:
            return qtText(row.paid.principal);
        case 11:
            return qtText(row.paid.interest);
        default:
            return {};
    }
}

QString yearText(const ScheduleYear& year, int column) {
    switch (column) {
        case 0:
            return QString::number(year.year);
        case 1:
            return QString::number(year.firstK);
        case 2:
            return QString::number(year.lastK);
        case 3:
            return qtText(year.payment);
        case 4:
            return qtText(year.interest);
        case 5:
            return qtText(year.principal);
        case 6:
            return qtText(year.outstanding.total);
        case 7:
            return qtText(year.outstanding.principal);
        case 8:
            return qtText(year.outstanding.interest);
        default:
            return {};
    }
}

}  // namespace

std::vector<std::pair<QString, QString>> loanFigureTexts(const LoanFigures& loan) {
    return {
        {QStringLiteral("Principal"), qtText(loan.principal)},
        {QStringLiteral("Total No. of Installments"), qtText(loan.count)},
        {QStringLiteral("Number of Installments in One Year"), qtText(loan.perYear)},
        {QStringLiteral("Interest In Percent (%)"), qtText(loan.rate)},
        {QStringLiteral("Equated installment"), qtText(loan.instalment)},
        {QStringLiteral("Total Amount payable"), qtText(loan.totalPayable)},
        {QStringLiteral("Interest Component in Total Amount payable"), qtText(loan.interestComponent)},
    };
}

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::setSchedule(std::shared_ptr<const Schedule> schedule) {
    beginResetModel();
    schedule_ = std::move(schedule);
    years_ = schedule_ ? yearTotals(*schedule_) : std::vector<ScheduleYear>{};
    endResetModel();
}

void ScheduleModel::setByYear(bool byYear) {
    if (byYear == byYear_) return;
    beginResetModel();
    byYear_ = byYear;
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !schedule_) return 0;
    return static_cast<int>(byYear_ ? years_.size() : schedule_->rows.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(byYear_ ? YearColumns.size() : InstalmentColumns.size());
}

QString ScheduleModel::text(int row, int column) const {
    if (byYear_) return yearText(years_[static_cast<size_t>(row)], column);
    return instalmentText(schedule_->rows[static_cast<size_t>(row)], column);
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const Column& column =
        byYear_ ? YearColumns[static_cast<size_t>(section)] : InstalmentColumns[static_cast<size_t>(section)];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromLatin1(column.title);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return QString::fromLatin1(column.tip);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QStringList ScheduleModel::widestTexts(int column) const {
    QStringList texts = {headerData(column, Qt::Horizontal).toString()};
    const int rows = rowCount();
    for (int row : {0, 1, rows - 1})
        if (row >= 0 && row < rows) texts << text(row, column);
    return texts;
}

}  // namespace morvelin::ui
