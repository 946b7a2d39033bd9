#include "schedule/schedule_model.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "loan/captions.h"
#include "runtime/exact_decimal.h"
#include "schedule/message_text.h"
#include "schedule/money.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// The figure in `column`, for the columns that hold one (the others hold whole numbers).
const Text* figureOf(const ScheduleRow& row, int column) {
    const std::array<const Text*, 9> figures = {&row.payment,
                                                &row.interest,
                                                &row.principal,
                                                &row.outstanding.total,
                                                &row.outstanding.principal,
                                                &row.outstanding.interest,
                                                &row.paid.total,
                                                &row.paid.principal,
                                                &row.paid.interest};
    return column >= 3 && column < 12 ? figures[static_cast<size_t>(column - 3)] : nullptr;
}

const Text* figureOf(const ScheduleYear& year, int column) {
    const std::array<const Text*, 6> figures = {&year.payment,
                                                &year.interest,
                                                &year.principal,
                                                &year.outstanding.total,
                                                &year.outstanding.principal,
                                                &year.outstanding.interest};
    return column >= 3 && column < 9 ? figures[static_cast<size_t>(column - 3)] : nullptr;
}

// The whole number in `column`; none (-1) where row 0 has no year.
int wholeOf(const ScheduleRow& row, int column) {
    if (column == 0) return row.k;
    if (row.k == 0) return -1;
    return column == 1 ? row.year : row.period;
}

int wholeOf(const ScheduleYear& year, int column) {
    return column == 0 ? year.year : column == 1 ? year.firstK : year.lastK;
}

template <class Row>
QString textOf(const Row& row, int column, const QLocale& locale) {
    if (const Text* figure = figureOf(row, column)) return moneyText(*figure, locale);
    const int whole = wholeOf(row, column);
    return whole < 0 ? QString() : QString::number(whole);
}

qsizetype digits(int whole) {
    qsizetype n = whole < 0 ? 0 : 1;
    for (; whole >= 10; whole /= 10) ++n;
    return n;
}

// How long an amount is written with two decimals: the digits before the point count twice, a minus
// once. Read from the exact figure without writing it.
int amountLength(const Text& figure) {
    const auto value = ExactDecimal::parse(figure);
    if (!value) return 0;
    const ExactDecimal cents = value->rounded(2);
    int digits = 0;
    for (ExactDecimal::Mantissa m = cents.mantissa(); m != 0; m /= 10) ++digits;
    return 2 * std::max(1, digits + cents.exponent()) + (cents.negative() ? 1 : 0);
}

// At least amountLength(figure), read from the text alone: rounding to cents adds a digit before the
// point only to one that holds nothing but nines. Unbounded for a figure in exponent notation.
int amountLengthBound(const Text& figure) {
    const char16_t* c = figure.data();
    const char16_t* const end = c + figure.size();
    const bool minus = c != end && *c == u'-';
    if (minus) ++c;
    int whole = 0;
    bool nines = true;
    for (; c != end && *c != u'.'; ++c, ++whole) {
        if (*c < u'0' || *c > u'9') return std::numeric_limits<int>::max();
        nines = nines && *c == u'9';
    }
    for (; c != end; ++c)
        if (*c == u'E' || *c == u'e') return std::numeric_limits<int>::max();
    return 2 * std::max(1, whole + (nines ? 1 : 0)) + (minus ? 1 : 0);
}

// The widest cell of `column` over `rows`: the longest amount, written once, or as many zeros as
// the longest whole number has digits (digits are all of one width in the table's fonts).
template <class Row>
QString widest(std::span<const Row> rows, int column, const QLocale& locale) {
    if (rows.empty()) return {};
    if (figureOf(rows.front(), column) == nullptr) {
        qsizetype most = 0;
        for (const Row& row : rows) most = std::max(most, digits(wholeOf(row, column)));
        return QString(most, u'0');
    }
    const Text* longest = figureOf(rows.front(), column);
    int length = amountLength(*longest);
    for (const Row& row : rows) {
        const Text* figure = figureOf(row, column);
        // Most rows cannot be longer, as their text shows without reading the figure.
        if (amountLengthBound(*figure) <= length) continue;
        if (const int l = amountLength(*figure); l > length) {
            longest = figure;
            length = l;
        }
    }
    return moneyText(*longest, locale);
}

}  // namespace

std::vector<std::pair<QString, QString>> loanFigureTexts(const LoanFigures& loan, const QLocale& locale) {
    // Principal, count, per year, rate, instalment, total payable, interest component.
    const auto figures = loan.inOrder();
    const std::array<QString, 7> shown = {
        moneyText(loan.principal, locale),        qtText(loan.count),
        figureText(loan.perYear, locale),         figureText(loan.rate, locale),
        moneyText(loan.instalment, locale),       moneyText(loan.totalPayable, locale),
        moneyText(loan.interestComponent, locale)};
    std::vector<std::pair<QString, QString>> texts;
    for (size_t i = 0; i < figures.size(); ++i) texts.emplace_back(qtText(LoanFigureCaptions[i].name), shown[i]);
    return texts;
}

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::setSchedule(std::shared_ptr<const Schedule> schedule) {
    beginResetModel();
    schedule_ = std::move(schedule);
    locale_ = QLocale();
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
    if (byYear_) return textOf(years_[static_cast<size_t>(row)], column, locale_);
    return textOf(schedule_->rows[static_cast<size_t>(row)], column, locale_);
}

bool ScheduleModel::marked(int row) const {
    if (!schedule_ || row < 0 || row >= rowCount()) return false;
    const size_t i = static_cast<size_t>(row);
    return schedule_->marked(byYear_ ? years_[i].lastK : schedule_->rows[i].k);
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return text(index.row(), index.column());
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default: break;
    }
    if (!marked(index.row())) return {};
    // A marked row: tinted (translucent, so on light and dark bases alike), a warning sign before
    // its number, and the note for a mouse over it or a screen reader in it.
    switch (role) {
        case Qt::BackgroundRole: return QBrush(QColor(255, 153, 0, 64));
        case Qt::DecorationRole:
            if (index.column() == 0) return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::ToolTipRole: return messageText(schedule_->note->message, locale_);
        case Qt::AccessibleDescriptionRole:
            return QStringLiteral("Marked: ") + messageText(schedule_->note->message, locale_);
        default: return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ColumnCaption& column =
        byYear_ ? YearColumns[static_cast<size_t>(section)] : InstalmentColumns[static_cast<size_t>(section)];
    switch (role) {
        case Qt::DisplayRole: return qtText(column.title);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: return qtText(column.description);
        // Wrapped at its spaces, so that a column is as wide as its figures.
        case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter) | Qt::TextWordWrap;
        default: return {};
    }
}

QStringList ScheduleModel::widestTexts(int column, bool markedToo) const {
    QStringList texts = {headerData(column, Qt::Horizontal).toString()};
    if (!schedule_) return texts;
    // The rows before the first marked one, or all where even the first is marked.
    int rows = rowCount();
    if (!markedToo) {
        while (rows > 0 && marked(rows - 1)) --rows;
        if (rows == 0) rows = rowCount();
    }
    const auto count = static_cast<size_t>(rows);
    texts << (byYear_ ? widest(std::span(years_).first(count), column, locale_)
                      : widest(std::span(schedule_->rows).first(count), column, locale_));
    return texts;
}

QStringList ScheduleModel::totals() const {
    QStringList cells(columnCount());
    if (!schedule_ || schedule_->rows.empty()) return cells;
    const ScheduleSplit& paid = schedule_->rows.back().paid;
    cells[0] = QStringLiteral("Total");
    // Payment, interest and principal stand in columns 3 to 5 in both views.
    cells[3] = moneyText(paid.total, locale_);
    cells[4] = moneyText(paid.interest, locale_);
    cells[5] = moneyText(paid.principal, locale_);
    return cells;
}

}  // namespace morvelin::ui
