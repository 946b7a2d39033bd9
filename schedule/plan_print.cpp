/*
 * Draws a plan from top to bottom through one painter: text and tables first, a page of charts
 * next, the rows last. Tables from two sources, finished text cells and the window's model, are
 * turned into one form that fetches each cell as it is painted, so one routine breaks both across
 * pages. A cursor shared by the drawing calls moves down with each of them, which makes the order
 * of calls the layout. A page that cannot be started is remembered until the end, when the result
 * is decided.
 */
#include "schedule/plan_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <numeric>

#include "schedule/plan_text.h"
#include "schedule/schedule_model.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// A table to be painted across pages: its header, a text as wide as each column's widest cell,
// and its cells, read one at a time.
struct PrintedTable {
    QStringList header;
    // Kept as text rather than as a width, because a table too wide for the page is measured again
    // in smaller type.
    QStringList widest;
    int rows = 0;
    std::function<QString(int row, int column)> cell;
    std::function<Qt::Alignment(int column)> alignment;
    std::function<bool(int row)> bold;
};

// The functions stored here refer to `table` itself, so it must outlive the result: pass a named
// variable, not a temporary. The locale is copied.
PrintedTable printed(const TextTable& table, const QLocale& locale) {
    PrintedTable t;
    for (const ColumnCaption& c : table.columns) {
        t.header << qtText(c.title);
        t.widest << QString();
    }
    // Widest is judged by the number of characters, and the first of equals stays. A column
    // without text keeps the empty string and takes its width from its header. No row may have
    // more cells than there are columns.
    for (const std::vector<Cell>& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            if (shownCell(row[c], locale).size() > t.widest[static_cast<qsizetype>(c)].size())
                t.widest[static_cast<qsizetype>(c)] = shownCell(row[c], locale);
    t.rows = static_cast<int>(table.rows.size());
    t.cell = [&table, locale](int r, int c) {
        return shownCell(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], locale);
    };
    // A column of words stands at the left, one with figures at the right.
    t.alignment = [&table](int c) {
        // One cell that is not words puts the whole column at the right; a table without rows has
        // its columns at the left. Money stands here for every kind of figure, since the alignment
        // only tells words from the rest.
        const bool figures = std::any_of(table.rows.begin(), table.rows.end(), [c](const std::vector<Cell>& row) {
            return row[static_cast<std::size_t>(c)].kind != CellKind::Words;
        });
        return cellAlignment(figures ? CellKind::Money : CellKind::Words);
    };
    t.bold = [](int) { return false; };
    return t;
}

// Cells are read from the model while painting, so it must stay alive and unchanged until the
// table is done.
PrintedTable printed(const PlanModel& model) {
    PrintedTable t;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QStringList texts = model.widestTexts(c);
        t.header << texts.front();
        t.widest << texts.back();
    }
    t.rows = model.rowCount();
    t.cell = [&model](int r, int c) { return model.data(model.index(r, c)).toString(); };
    t.alignment = [&model](int c) {
        return model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // A row is bold when the model gives its first cell a font at all; which font it is does not
    // matter here.
    t.bold = [&model](int r) { return model.data(model.index(r, 0), Qt::FontRole).isValid(); };
    return t;
}

// The cursor y_ is where the next item starts. Only table() moves to a new page by itself; titles
// and figures are drawn wherever the cursor stands.
class Pages {
public:
    Pages(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {
        page_ = QRectF(0, 0, device.width(), device.height());
        body_ = painter.font();
        body_.setPointSizeF(7.5);
        bold_ = body_;
        bold_.setBold(true);
        title_ = body_;
        title_.setPointSizeF(14);
        title_.setBold(true);
        heading_ = bold_;
        heading_.setPointSizeF(10);
        y_ = page_.top();
    }

    const QRectF& page() const { return page_; }
    qreal y() const { return y_; }
    bool ok() const { return ok_; }

    bool newPage() {
        // Once a page has failed, the device is not asked again and ok() stays false. The count
        // still goes up, so it means something only while ok() is true.
        ok_ = ok_ && device_.newPage();
        y_ = page_.top();
        ++pages_;
        return ok_;
    }
    int pages() const { return pages_; }

    void title(const QString& text, const QFont& font) {
        painter_.setFont(font);
        const qreal height = QFontMetricsF(font, &device_).height();
        painter_.drawText(QRectF(page_.left(), y_, page_.width(), height), Qt::AlignLeft, text);
        y_ += height * 1.4;
    }
    void title(const QString& text) { title(text, title_); }
    void heading(const QString& text) { title(text, heading_); }

    // Caption and value lines, as the window's figures stand.
    void figures(const std::vector<std::pair<QString, QString>>& lines) {
        painter_.setFont(body_);
        // Measured on the device, so that the point size becomes a height in its own units.
        const qreal line = QFontMetricsF(body_, &device_).height() * 1.3;
        for (const auto& [caption, value] : lines) {
            painter_.drawText(QRectF(page_.left(), y_, page_.width() * 0.45, line), Qt::AlignLeft | Qt::AlignVCenter,
                              caption);
            painter_.drawText(QRectF(page_.left() + page_.width() * 0.45, y_, page_.width() * 0.2, line),
                              Qt::AlignRight | Qt::AlignVCenter, value);
            y_ += line;
        }
        y_ += line;
    }

    // The table from here down, onto new pages where it does not fit, its header on each; `stretch`
    // widens its columns to the page's width.
    void table(const PrintedTable& t, bool stretch) {
        QFont cells = body_, header = bold_;
        QList<qreal> widths = columnWidths(t, cells, header);
        if (const qreal natural = sum(widths); natural > page_.width()) {
            // The type shrinks in proportion: on a page 1000 wide, a table of 1250 goes from 7.5
            // to 6 points, and one of 2000 would need 3.75 but stops at 5. Widths are then
            // measured anew, as text does not scale exactly with its point size.
            cells.setPointSizeF(std::max(5.0, cells.pointSizeF() * page_.width() / natural));
            header.setPointSizeF(cells.pointSizeF());
            widths = columnWidths(t, cells, header);
        }
        if (stretch || sum(widths) > page_.width()) {
            // A factor for both directions: 1.25 widens 800 to a page of 1000, and a value below 1
            // squeezes columns still too wide at the smallest type.
            const qreal spare = page_.width() / sum(widths);
            for (qreal& w : widths) w *= spare;
        }
        QFont marked = cells;
        marked.setBold(true);
        const QFontMetricsF metrics(cells, &device_);
        const qreal line = metrics.height() * 1.3, pad = metrics.averageCharWidth();
        const qreal headerHeight = QFontMetricsF(header, &device_).height() * 2.4;
        int row = 0;
        // The body runs at least once, so a table without rows still shows its header.
        do {
            // Room for two lines below the header is asked for: the rule and its gaps take 0.3 of
            // a line, so at least one row follows the header instead of leaving it alone at the
            // foot of the page.
            if (y_ + headerHeight + line * 2 > page_.bottom() && !newPage()) return;
            painter_.setFont(header);
            paintLine(t, -1, widths, headerHeight, pad);
            const qreal rule = y_ + line * 0.1;
            painter_.drawLine(QPointF(page_.left(), rule), QPointF(page_.left() + sum(widths), rule));
            y_ = rule + line * 0.2;
            // `row` carries on from the page before and is never reset.
            for (; row < t.rows && y_ + line <= page_.bottom(); ++row) {
                painter_.setFont(t.bold(row) ? marked : cells);
                paintLine(t, row, widths, line, pad);
            }
            if (row < t.rows && !newPage()) return;
        } while (row < t.rows);
        y_ += line;
    }

private:
    QList<qreal> columnWidths(const PrintedTable& t, const QFont& cells, const QFont& header) const {
        const QFontMetricsF c(cells, &device_), h(header, &device_);
        QList<qreal> widths;
        for (qsizetype i = 0; i < t.header.size(); ++i) {
            qreal widest = c.horizontalAdvance(t.widest[i]);
            // A header wraps at its spaces, so its longest word sets the least width, not the
            // whole caption.
            for (const QString& word : t.header[i].split(u' ')) widest = std::max(widest, h.horizontalAdvance(word));
            // Two average characters are added, of which paintLine keeps one as the gap between
            // columns; the other gives bold rows some room, since widths are measured in the
            // regular type.
            widths.append(widest + c.averageCharWidth() * 2);
        }
        return widths;
    }

    static qreal sum(const QList<qreal>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

    // One line at y: the header (row -1, wrapped within its cells) or a row.
    void paintLine(const PrintedTable& t, int row, const QList<qreal>& widths, qreal height, qreal pad) {
        qreal x = page_.left();
        for (int c = 0; c < static_cast<int>(t.header.size()); ++c) {
            // Row text a little wider than its cell is drawn whole rather than cut off.
            const int flags = static_cast<int>(t.alignment(c)) | (row < 0 ? Qt::TextWordWrap : Qt::TextDontClip);
            const QRectF cell(x + pad / 2, y_, widths[c] - pad, height);
            painter_.drawText(cell, flags, row < 0 ? t.header[c] : t.cell(row, c));
            x += widths[c];
        }
        y_ += height;
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    QRectF page_;
    QFont body_, bold_, title_, heading_;
    qreal y_ = 0;
    bool ok_ = true;
    int pages_ = 1;
};

}  // namespace

std::optional<int> printPlan(QPagedPaintDevice& device, const PlanReport& report, const PlanModel& model,
                             const ScheduleCharts& charts) {
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    // Made after begin(), because it takes its base font from the active painter.
    Pages pages(painter, device);

    pages.title(QStringLiteral("Repayment schedule"));
    std::vector<std::pair<QString, QString>> figures = loanFigureTexts(report.loan(), model.locale());
    if (report.plan().firstInstalment)
        figures.emplace_back(QStringLiteral("First installment"),
                             QString::fromStdString(dateText(*report.plan().firstInstalment)));
    pages.figures(figures);
    // Held in a variable because the printed form refers to it; the same goes for the summary
    // below.
    const TextTable changes = report.changes();
    if (!changes.rows.empty()) {
        pages.heading(QStringLiteral("Changes"));
        pages.table(printed(changes, model.locale()), true);
    }
    const TextTable summary = report.summary();
    pages.heading(QStringLiteral("Summary"));
    pages.table(printed(summary, model.locale()), false);

    if (!pages.newPage()) return std::nullopt;
    charts.render(painter, pages.page());
    if (!pages.newPage()) return std::nullopt;
    pages.table(printed(model), true);
    // table() returns early without a word when a page fails, so ok() is asked here. Ending the
    // painter can fail too, and then no page count is given.
    if (!pages.ok() || !painter.end()) return std::nullopt;
    return pages.pages();
}

}  // namespace morvelin::ui
