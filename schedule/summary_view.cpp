#include "schedule/summary_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "schedule/current_cell.h"
#include "schedule/plan_text.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// A long caption on two lines, broken at its middle space, so that the columns stay narrow.
QString twoLines(QString caption) {
    if (caption.size() <= 12) return caption;
    qsizetype best = -1;
    for (qsizetype i = caption.indexOf(u' '); i >= 0; i = caption.indexOf(u' ', i + 1))
        if (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)) best = i;
    if (best >= 0) caption[best] = u'\n';
    return caption;
}

}  // namespace

SummaryView::SummaryView(QWidget* parent)
    : QGroupBox(QStringLiteral("S&ummary"), parent), table_(new QTableWidget(this)), message_(new QLabel(this)) {
    setObjectName(QStringLiteral("planSummaryBox"));
    table_->setObjectName(QStringLiteral("planSummary"));
    keepCurrentWithFocus(*table_);
    table_->setAccessibleName(QStringLiteral("Summary"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    message_->setObjectName(QStringLiteral("planMessage"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(message_);
}

void SummaryView::showReport(const PlanReport* report, const QString& message) {
    table_->clear();
    message_->setText(message);
    message_->setAccessibleName(message);
    message_->setVisible(report == nullptr && !message.isEmpty());
    table_->setVisible(report != nullptr);
    if (report == nullptr) {
        table_->setRowCount(0);
        table_->setColumnCount(0);
        return;
    }
    const TextTable summary = report->summary();
    const QLocale locale;  // the default, which the schedule's figures are written in
    table_->setRowCount(static_cast<int>(summary.rows.size()));
    table_->setColumnCount(static_cast<int>(summary.columns.size()) - 1);
    for (std::size_t c = 1; c < summary.columns.size(); ++c) {
        auto* header = new QTableWidgetItem(twoLines(qtText(summary.columns[c].title)));
        header->setData(Qt::AccessibleTextRole, qtText(summary.columns[c].title));  // read on one line
        header->setToolTip(qtText(summary.columns[c].description));
        table_->setHorizontalHeaderItem(static_cast<int>(c) - 1, header);
    }
    for (std::size_t r = 0; r < summary.rows.size(); ++r) {
        const std::vector<Cell>& row = summary.rows[r];
        table_->setVerticalHeaderItem(static_cast<int>(r), new QTableWidgetItem(shownCell(row.front(), locale)));
        for (std::size_t c = 1; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(shownCell(row[c], locale));
            item->setTextAlignment(cellAlignment(row[c].kind == CellKind::Words ? CellKind::Money : row[c].kind));
            // A screen reader reads each figure with what it is and whose it is.
            item->setData(Qt::AccessibleDescriptionRole,
                          shownCell(row.front(), locale) + QStringLiteral(", ") + qtText(summary.columns[c].title));
            table_->setItem(static_cast<int>(r), static_cast<int>(c) - 1, item);
        }
    }
    // Each column as wide as its widest figure or the longer line of its caption.
    const QFontMetrics cells(table_->font()), header(table_->horizontalHeader()->font());
    const int pad = cells.averageCharWidth() * 2;
    for (int c = 0; c < table_->columnCount(); ++c) {
        int widest = 0;
        for (const QString& line : table_->horizontalHeaderItem(c)->text().split(u'\n'))
            widest = std::max(widest, header.horizontalAdvance(line));
        for (int r = 0; r < table_->rowCount(); ++r)
            widest = std::max(widest, cells.horizontalAdvance(table_->item(r, c)->text()));
        table_->setColumnWidth(c, widest + pad);
    }
    // As wide as the table, so that it shows whole and the Changes part beside it takes the rest.
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    setFixedWidth(table_->verticalHeader()->sizeHint().width() + table_->horizontalHeader()->length() +
                  table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth() + margins.left() +
                  margins.right());
}

}  // namespace morvelin::ui
