#include "schedule/offers_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace morvelin::ui {

std::optional<int> printOffers(QPagedPaintDevice& device, const OffersModel& model, const QString& words,
                               const QString& messages, OffersChart& chart) {
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    const QRectF page(0, 0, device.width(), device.height());
    QFont body = painter.font(), bold = body, title = body;
    body.setPointSizeF(8);
    bold.setPointSizeF(8);
    bold.setBold(true);
    title.setPointSizeF(14);
    title.setBold(true);
    int pages = 1;
    bool ok = true;
    qreal y = page.top();
    auto newPage = [&] {
        ok = ok && device.newPage();
        ++pages;
        y = page.top();
        return ok;
    };
    auto paragraph = [&](const QString& text, const QFont& font) {
        if (text.isEmpty()) return;
        painter.setFont(font);
        const QRectF bounds =
            painter.boundingRect(QRectF(page.left(), y, page.width(), page.height()), Qt::TextWordWrap, text);
        painter.drawText(QRectF(page.left(), y, page.width(), bounds.height()), Qt::TextWordWrap, text);
        y += bounds.height() + QFontMetricsF(font, &device).height() * 0.6;
    };
    paragraph(QStringLiteral("Compare offers"), title);
    paragraph(words, body);
    paragraph(messages, body);

    // The captions' column, then as many offers as fit beside it.
    const QFontMetricsF metrics(bold, &device);
    const qreal pad = metrics.averageCharWidth() * 2, line = metrics.height() * 1.4;
    qreal captions = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        captions = std::max(captions, metrics.horizontalAdvance(model.headerData(r, Qt::Vertical).toString()));
    captions += pad;
    qreal widest = metrics.horizontalAdvance(QStringLiteral("cannot be computed"));
    for (int c = 0; c < model.columnCount(); ++c) {
        widest = std::max(widest, metrics.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()));
        for (int r = 0; r < model.rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(model.data(model.index(r, c)).toString()));
    }
    const qreal column = widest + pad;
    const int across = std::max(1, static_cast<int>((page.width() - captions) / column));
    const qreal block = line * (model.rowCount() + 1.5);
    for (int first = 0; first < model.columnCount(); first += across) {
        if (y + block > page.bottom() && !newPage()) return std::nullopt;
        const int last = std::min(model.columnCount(), first + across);
        painter.setFont(bold);
        for (int c = first; c < last; ++c)
            painter.drawText(QRectF(page.left() + captions + (c - first) * column, y, column - pad / 2, line),
                             Qt::AlignRight | Qt::AlignVCenter, model.headerData(c, Qt::Horizontal).toString());
        y += line;
        painter.drawLine(QPointF(page.left(), y), QPointF(page.left() + captions + (last - first) * column, y));
        for (int r = 0; r < model.rowCount(); ++r) {
            painter.setFont(body);
            painter.drawText(QRectF(page.left(), y, captions, line), Qt::AlignLeft | Qt::AlignVCenter,
                             model.headerData(r, Qt::Vertical).toString());
            for (int c = first; c < last; ++c) {
                painter.setFont(model.marked(r, c) ? bold : body);
                painter.drawText(QRectF(page.left() + captions + (c - first) * column, y, column - pad / 2, line),
                                 Qt::AlignRight | Qt::AlignVCenter, model.data(model.index(r, c)).toString());
            }
            y += line;
        }
        y += line / 2;
    }
    if (!newPage()) return std::nullopt;
    chart.render(&painter, page, QRect(), Qt::KeepAspectRatio);
    if (!ok || !painter.end()) return std::nullopt;
    return pages;
}

}  // namespace morvelin::ui
