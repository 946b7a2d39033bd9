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

}  // namespace

bool printSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const ScheduleCharts& charts) {
    const Schedule* schedule = model.schedule();
    if (schedule == nullptr) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;

    const QRectF page(0, 0, device.width(), device.height());
    QFont font = painter.font();
    font.setPointSizeF(7.5);
    QFont bold = font;
    bold.setBold(true);
    QFont title = font;
    title.setPointSizeF(14);
    title.setBold(true);
    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF boldMetrics(bold, &device);
    const qreal figureLine = metrics.height() * 1.3;

    // The first page: title, the loan's figures, the charts.
    painter.setFont(title);
    qreal y = page.top();
    const qreal titleHeight = QFontMetricsF(title, &device).height();
    painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignLeft,
                     QStringLiteral("Repayment schedule"));
    y += titleHeight * 1.5;
    painter.setFont(font);
    for (const auto& [caption, value] : loanFigureTexts(schedule->loan)) {
        painter.drawText(QRectF(page.left(), y, page.width() * 0.45, figureLine), Qt::AlignLeft | Qt::AlignVCenter,
                         caption);
        painter.drawText(QRectF(page.left() + page.width() * 0.45, y, page.width() * 0.2, figureLine),
                         Qt::AlignRight | Qt::AlignVCenter, value);
        y += figureLine;
    }
    y += figureLine;
    charts.render(painter, QRectF(page.left(), y, page.width(), page.bottom() - y));

    // The table, from the second page on, its header on every page, in a smaller type where its
    // columns would not fit the page's width.
    QList<qreal> widths = columnWidths(model, metrics, boldMetrics);
    if (const qreal natural = sum(widths); natural > page.width()) {
        font.setPointSizeF(std::max(5.0, font.pointSizeF() * page.width() / natural));
        bold.setPointSizeF(font.pointSizeF());
    }
    const QFontMetricsF cells(font, &device);
    const QFontMetricsF headers(bold, &device);
    widths = columnWidths(model, cells, headers);
    const qreal spare = page.width() / sum(widths);
    for (qreal& w : widths) w *= spare;
    const qreal line = cells.height() * 1.3;
    const qreal pad = cells.averageCharWidth();
    const qreal headerHeight = headers.height() * 2.4;
    const int perPage = std::max(1, static_cast<int>((page.height() - headerHeight) / line) - 1);
    for (int first = 0; first < model.rowCount(); first += perPage) {
        if (!device.newPage()) return false;
        painter.setFont(bold);
        paintRow(painter, model, -1, widths, page.left(), page.top(), headerHeight, pad);
        const qreal rule = page.top() + headerHeight + line * 0.1;
        painter.drawLine(QPointF(page.left(), rule), QPointF(page.right(), rule));
        painter.setFont(font);
        const int last = std::min(model.rowCount(), first + perPage);
        for (int row = first; row < last; ++row)
            paintRow(painter, model, row, widths, page.left(), rule + line * (row - first + 0.2), line, pad);
    }
    return painter.end();
}

}  // namespace morvelin::ui
