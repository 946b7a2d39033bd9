#include "ui/schedule_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace morvelin::ui {
namespace {

// The natural widths of the columns: their widest figures, or the longest word of their header
// (which wraps at its spaces).
QList<qreal> columnWidths(const ScheduleModel& model, const QFontMetricsF& cells, const QFontMetricsF& header) {
    QList<qreal> widths;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QStringList texts = model.widestTexts(c);
        qreal widest = 0;
        for (const QString& word : texts.front().split(u' ')) widest = std::max(widest, header.horizontalAdvance(word));
        for (qsizetype i = 1; i < texts.size(); ++i) widest = std::max(widest, cells.horizontalAdvance(texts[i]));
        widths.append(widest + cells.averageCharWidth() * 2);
    }
    return widths;
}

qreal sum(const QList<qreal>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// One line of the table at `top`: the header (row -1, wrapped within its cell) or a row of the model.
void paintRow(QPainter& painter, const ScheduleModel& model, int row, const QList<qreal>& widths, qreal left, qreal top,
              qreal height, qreal pad) {
    qreal x = left;
    const int flags = Qt::AlignRight | Qt::AlignVCenter | (row < 0 ? Qt::TextWordWrap : Qt::TextDontClip);
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString text =
            row < 0 ? model.headerData(c, Qt::Horizontal).toString() : model.data(model.index(row, c)).toString();
        painter.drawText(QRectF(x, top, widths[c] - pad, height), flags, text);
        x += widths[c];
    }
}

// The type of the page: the body, its bold for the table's header, and the title.
struct Fonts {
    QFont body;
    QFont bold;
    QFont title;
};

Fonts printFonts(const QFont& base) {
    Fonts fonts{base, base, base};
    fonts.body.setPointSizeF(7.5);
    fonts.bold = fonts.body;
    fonts.bold.setBold(true);
    fonts.title.setPointSizeF(14);
    fonts.title.setBold(true);
    return fonts;
}

// The first page: the title, the loan's figures, and the charts in the rest of the page.
void paintFirstPage(QPainter& painter, const QRectF& page, const Fonts& fonts, const Schedule& schedule,
                    const ScheduleCharts& charts) {
    QPaintDevice& device = *painter.device();
    const qreal figureLine = QFontMetricsF(fonts.body, &device).height() * 1.3;
    painter.setFont(fonts.title);
    qreal y = page.top();
    const qreal titleHeight = QFontMetricsF(fonts.title, &device).height();
    painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignLeft,
                     QStringLiteral("Repayment schedule"));
    y += titleHeight * 1.5;
    painter.setFont(fonts.body);
    for (const auto& [caption, value] : loanFigureTexts(schedule.loan, QLocale())) {
        painter.drawText(QRectF(page.left(), y, page.width() * 0.45, figureLine), Qt::AlignLeft | Qt::AlignVCenter,
                         caption);
        painter.drawText(QRectF(page.left() + page.width() * 0.45, y, page.width() * 0.2, figureLine),
                         Qt::AlignRight | Qt::AlignVCenter, value);
        y += figureLine;
    }
    y += figureLine;
    charts.render(painter, QRectF(page.left(), y, page.width(), page.bottom() - y));
}

// How the table fills the page's width: the type of its cells and header, in a smaller size where
// the natural widths of its columns would not fit, and the widths stretched to the page.
struct TableLayout {
    QFont cells;
    QFont header;
    QList<qreal> widths;
    qreal line = 0;
    qreal pad = 0;
    qreal headerHeight = 0;
    int rowsPerPage = 1;
};

TableLayout layOutTable(const ScheduleModel& model, const QRectF& page, const Fonts& fonts, QPaintDevice& device) {
    TableLayout table{fonts.body, fonts.bold, {}};
    const qreal natural =
        sum(columnWidths(model, QFontMetricsF(table.cells, &device), QFontMetricsF(table.header, &device)));
    if (natural > page.width()) {
        table.cells.setPointSizeF(std::max(5.0, table.cells.pointSizeF() * page.width() / natural));
        table.header.setPointSizeF(table.cells.pointSizeF());
    }
    const QFontMetricsF cells(table.cells, &device);
    const QFontMetricsF headers(table.header, &device);
    table.widths = columnWidths(model, cells, headers);
    const qreal spare = page.width() / sum(table.widths);
    for (qreal& w : table.widths) w *= spare;
    table.line = cells.height() * 1.3;
    table.pad = cells.averageCharWidth();
    table.headerHeight = headers.height() * 2.4;
    table.rowsPerPage = std::max(1, static_cast<int>((page.height() - table.headerHeight) / table.line) - 1);
    return table;
}

// The table, a new page for each run of rows, its header on every page.
bool paintTablePages(QPainter& painter, QPagedPaintDevice& device, const QRectF& page, const ScheduleModel& model,
                     const TableLayout& table) {
    for (int first = 0; first < model.rowCount(); first += table.rowsPerPage) {
        if (!device.newPage()) return false;
        painter.setFont(table.header);
        paintRow(painter, model, -1, table.widths, page.left(), page.top(), table.headerHeight, table.pad);
        const qreal rule = page.top() + table.headerHeight + table.line * 0.1;
        painter.drawLine(QPointF(page.left(), rule), QPointF(page.right(), rule));
        painter.setFont(table.cells);
        const int last = std::min(model.rowCount(), first + table.rowsPerPage);
        for (int row = first; row < last; ++row)
            paintRow(painter, model, row, table.widths, page.left(), rule + table.line * (row - first + 0.2),
                     table.line, table.pad);
    }
    return true;
}

}  // namespace

bool printSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const ScheduleCharts& charts) {
    const Schedule* schedule = model.schedule();
    if (schedule == nullptr) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF page(0, 0, device.width(), device.height());
    const Fonts fonts = printFonts(painter.font());
    paintFirstPage(painter, page, fonts, *schedule, charts);
    if (!paintTablePages(painter, device, page, model, layOutTable(model, page, fonts, device))) return false;
    return painter.end();
}

}  // namespace morvelin::ui
