#include "schedule/schedule_print.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <numeric>

#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// Sizes in points: the table's type where its row fits the page, and the smallest it is given where
// the row does not; the loan's figures and the note, the title, the page numbers.
constexpr qreal TableSize = 9;
constexpr qreal SmallestTableSize = 6;
constexpr qreal FiguresSize = 10;
constexpr qreal TitleSize = 16;
constexpr qreal FooterSize = 8;

const QString Title = QStringLiteral("Repayment schedule");

QFont sized(const QFont& base, qreal points, bool bold = false) {
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QStringList headerTexts(const ScheduleModel& model) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.headerData(c, Qt::Horizontal).toString();
    return texts;
}

QStringList rowTexts(const ScheduleModel& model, int row) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.data(model.index(row, c)).toString();
    return texts;
}

// The natural widths of the columns: their widest figures (the marked rows' too: a page cannot be
// scrolled), their totals, or the longest word of their header (which wraps at its spaces).
QList<qreal> columnWidths(const ScheduleModel& model, const QFontMetricsF& cells, const QFontMetricsF& bold) {
    const QStringList totals = model.totals();
    QList<qreal> widths;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QStringList texts = model.widestTexts(c, true);
        qreal widest = bold.horizontalAdvance(totals[c]);
        for (const QString& word : texts.front().split(u' ')) widest = std::max(widest, bold.horizontalAdvance(word));
        for (qsizetype i = 1; i < texts.size(); ++i) widest = std::max(widest, cells.horizontalAdvance(texts[i]));
        widths.append(widest + cells.averageCharWidth() * 2);
    }
    return widths;
}

qreal sum(const QList<qreal>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// One line of the table at `top`, its cells right-aligned so that the decimal signs line up.
void paintRow(QPainter& painter, const QStringList& cells, const QList<qreal>& widths, qreal left, qreal top,
              qreal height, qreal pad, int flags) {
    qreal x = left;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        painter.drawText(QRectF(x, top, widths[c] - pad, height), Qt::AlignRight | Qt::AlignVCenter | flags, cells[c]);
        x += widths[c];
    }
}

// How the table fills the page: the type of its cells and of its header and totals, smaller where
// the natural widths of its columns would not fit, the widths stretched to the page, and the lines
// that a page holds under its header.
struct TableLayout {
    QFont cells;
    QFont bold;
    QList<qreal> widths;
    qreal line = 0;
    qreal pad = 0;
    qreal headerHeight = 0;
    int rowsPerPage = 1;
};

TableLayout layOutTable(const ScheduleModel& model, const QRectF& area, const QFont& base, QPaintDevice& device) {
    TableLayout table{sized(base, TableSize), sized(base, TableSize, true), {}};
    const qreal natural =
        sum(columnWidths(model, QFontMetricsF(table.cells, &device), QFontMetricsF(table.bold, &device)));
    if (natural > area.width()) {
        const qreal points = std::max(SmallestTableSize, TableSize * area.width() / natural);
        table.cells.setPointSizeF(points);
        table.bold.setPointSizeF(points);
    }
    const QFontMetricsF cells(table.cells, &device);
    const QFontMetricsF bold(table.bold, &device);
    table.widths = columnWidths(model, cells, bold);
    const qreal spare = area.width() / sum(table.widths);
    for (qreal& w : table.widths) w *= spare;
    table.line = cells.height() * 1.35;
    table.pad = cells.averageCharWidth();
    table.headerHeight = bold.height() * 2.4;
    table.rowsPerPage = std::max(1, static_cast<int>((area.height() - table.headerHeight) / table.line) - 1);
    return table;
}

// The width that the loan's figures take: the longest caption, a gap, the widest value.
qreal figuresWidth(const QFont& font, QPaintDevice& device, const ScheduleModel& model) {
    const QFontMetricsF metrics(font, &device);
    qreal caption = 0, value = 0;
    for (const auto& [name, figure] : loanFigureTexts(model.schedule()->loan, model.locale())) {
        caption = std::max(caption, metrics.horizontalAdvance(name + u':'));
        value = std::max(value, metrics.horizontalAdvance(figure));
    }
    return caption + metrics.averageCharWidth() * 3 + value;
}

// The loan's figures, caption and value, one a line; then the note, when the schedule has one.
// Returns where it ends.
qreal paintFigures(QPainter& painter, const QRectF& area, const QFont& font, const ScheduleModel& model) {
    const Schedule& schedule = *model.schedule();
    painter.setFont(font);
    const qreal line = QFontMetricsF(font, painter.device()).height() * 1.4;
    qreal y = area.top();
    for (const auto& [caption, value] : loanFigureTexts(schedule.loan, model.locale())) {
        painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, caption + u':');
        painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignRight | Qt::AlignVCenter, value);
        y += line;
    }
    if (!schedule.note) return y;
    y += line;
    const QString note = QStringLiteral("Note: ") + qtText(schedule.note->message);
    const QRectF room(area.left(), y, area.width(), area.bottom() - y);
    const QRectF used = painter.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note);
    painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note);
    return used.bottom();
}

// The first page: the title, then the loan's figures and the note beside the charts on a page wider
// than tall, above them on an upright one.
void paintFirstPage(QPainter& painter, const QRectF& area, const QFont& base, const ScheduleModel& model,
                    const ScheduleCharts& charts) {
    const QFont title = sized(base, TitleSize, true);
    painter.setFont(title);
    const qreal titleHeight = QFontMetricsF(title, painter.device()).height();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft, Title);
    const qreal top = area.top() + titleHeight * 1.6;
    const QFont figures = sized(base, FiguresSize);
    const qreal column = std::min(area.width(), figuresWidth(figures, *painter.device(), model));
    if (area.width() > area.height()) {
        const qreal beside = std::min(column, area.width() / 2);
        paintFigures(painter, QRectF(area.left(), top, beside, area.bottom() - top), figures, model);
        const qreal gap = area.width() * 0.04;
        charts.render(painter,
                      QRectF(area.left() + beside + gap, top, area.width() - beside - gap, area.bottom() - top));
    } else {
        const qreal end = paintFigures(painter, QRectF(area.left(), top, column, area.bottom() - top), figures, model);
        const qreal chartsTop = end + titleHeight;
        charts.render(painter, QRectF(area.left(), chartsTop, area.width(), area.bottom() - chartsTop));
    }
}

// The page's number at its foot, and on a page with marked rows what their shade means.
void paintFooter(QPainter& painter, const QRectF& foot, const QFont& font, int page, int pages, bool marked) {
    painter.setFont(font);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("%1, page %2 of %3").arg(Title).arg(page).arg(pages));
    if (marked)
        painter.drawText(
            foot, Qt::AlignLeft | Qt::AlignBottom,
            QStringLiteral("Shaded rows: where the figures stop making sense, as the note on page 1 says."));
}

// One page of the table: its header, rows `first` to `last` (the rows the note marks shaded), and
// on the last page the totals under them.
void paintTablePage(QPainter& painter, const QRectF& area, const ScheduleModel& model, const TableLayout& table,
                    int first, int last) {
    painter.setFont(table.bold);
    paintRow(painter, headerTexts(model), table.widths, area.left(), area.top(), table.headerHeight, table.pad,
             Qt::TextWordWrap);
    qreal y = area.top() + table.headerHeight + table.line * 0.1;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    y += table.line * 0.2;
    painter.setFont(table.cells);
    for (int row = first; row < last; ++row, y += table.line) {
        if (model.marked(row))
            painter.fillRect(QRectF(area.left(), y, area.width(), table.line),
                             model.data(model.index(row, 0), Qt::BackgroundRole).value<QBrush>());
        paintRow(painter, rowTexts(model, row), table.widths, area.left(), y, table.line, table.pad, Qt::TextDontClip);
    }
    if (last < model.rowCount()) return;
    painter.drawLine(QPointF(area.left(), y + table.line * 0.1), QPointF(area.right(), y + table.line * 0.1));
    painter.setFont(table.bold);
    paintRow(painter, model.totals(), table.widths, area.left(), y + table.line * 0.2, table.line, table.pad,
             Qt::TextDontClip);
}

}  // namespace

std::optional<int> printSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const ScheduleCharts& charts) {
    return printSchedule(
        device, [&device] { return device.newPage(); }, model, charts);
}

std::optional<int> printSchedule(QPaintDevice& device, const std::function<bool()>& newPage, const ScheduleModel& model,
                                 const ScheduleCharts& charts) {
    if (model.schedule() == nullptr) return std::nullopt;
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    const QRectF page(0, 0, device.width(), device.height());
    const QFont base = painter.font();
    const QFont footer = sized(base, FooterSize);
    const qreal footHeight = QFontMetricsF(footer, &device).height() * 1.8;
    const QRectF area(page.left(), page.top(), page.width(), page.height() - footHeight);
    const QRectF foot(page.left(), area.bottom(), page.width(), footHeight);

    // The totals take a line of the last page, beside the rows.
    const TableLayout table = layOutTable(model, area, base, device);
    const int tablePages = (model.rowCount() + 1 + table.rowsPerPage - 1) / table.rowsPerPage;
    const int pages = 1 + tablePages;
    paintFirstPage(painter, area, base, model, charts);
    paintFooter(painter, foot, footer, 1, pages, false);
    for (int p = 0; p < tablePages; ++p) {
        if (!newPage()) return std::nullopt;
        const int first = p * table.rowsPerPage;
        const int last = std::min(model.rowCount(), first + table.rowsPerPage);
        paintTablePage(painter, area, model, table, first, last);
        paintFooter(painter, foot, footer, p + 2, pages, first < last && model.marked(last - 1));
    }
    if (!painter.end()) return std::nullopt;
    return pages;
}

}  // namespace morvelin::ui
