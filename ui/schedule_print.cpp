#include "ui/schedule_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace morvelin::ui {
namespace {

// Column widths in proportion to their widest texts, filling `width`.
QList<qreal> columnWidths(const ScheduleModel& model, const QFontMetricsF& metrics, qreal width) {
    QList<qreal> widths;
    qreal total = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
        qreal widest = 0;
        for (const QString& text : model.widestTexts(c)) widest = std::max(widest, metrics.horizontalAdvance(text));
        widths.append(widest + metrics.averageCharWidth() * 2);
        total += widths.back();
    }
    for (qreal& w : widths) w *= width / total;
    return widths;
}

// One line of the table from `top`: the header (row -1) or a row of the model.
void paintRow(QPainter& painter, const ScheduleModel& model, int row, const QList<qreal>& widths, qreal left, qreal top,
              qreal height) {
    qreal x = left;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString text =
            row < 0 ? model.headerData(c, Qt::Horizontal).toString() : model.data(model.index(row, c)).toString();
        const QRectF cell(x, top, widths[c] - height * 0.3, height);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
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
    font.setPointSizeF(8.5);
    QFont bold = font;
    bold.setBold(true);
    QFont title = font;
    title.setPointSizeF(14);
    title.setBold(true);

    // The first page: title, the loan's figures, the charts.
    painter.setFont(title);
    qreal y = page.top();
    const qreal titleHeight = QFontMetricsF(title, &device).height();
    painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignLeft,
                     QStringLiteral("Repayment schedule"));
    y += titleHeight * 1.5;
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal line = metrics.height() * 1.3;
    for (const auto& [caption, value] : loanFigureTexts(schedule->loan)) {
        painter.drawText(QRectF(page.left(), y, page.width() * 0.45, line), Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.drawText(QRectF(page.left() + page.width() * 0.45, y, page.width() * 0.2, line),
                         Qt::AlignRight | Qt::AlignVCenter, value);
        y += line;
    }
    y += line;
    charts.render(painter, QRectF(page.left(), y, page.width(), page.bottom() - y));

    // The table, from the second page on.
    const QList<qreal> widths = columnWidths(model, QFontMetricsF(bold, &device), page.width());
    const int perPage = std::max(1, static_cast<int>(page.height() / line) - 2);
    for (int first = 0; first < model.rowCount(); first += perPage) {
        if (!device.newPage()) return false;
        painter.setFont(bold);
        paintRow(painter, model, -1, widths, page.left(), page.top(), line);
        painter.drawLine(QPointF(page.left(), page.top() + line * 1.1), QPointF(page.right(), page.top() + line * 1.1));
        painter.setFont(font);
        const int last = std::min(model.rowCount(), first + perPage);
        for (int row = first; row < last; ++row)
            paintRow(painter, model, row, widths, page.left(), page.top() + line * (row - first + 1.25), line);
    }
    return painter.end();
}

}  // namespace morvelin::ui
