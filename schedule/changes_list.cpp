#include "schedule/changes_list.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace morvelin::ui {

ChangesList::ChangesList(QWidget* parent) : QTableView(parent) {}

QString ChangesList::emptyText() {
    return QStringLiteral("No changes yet: add them with the buttons beside the list.");
}

bool ChangesList::empty() const { return model() == nullptr || model()->rowCount() == 0; }

void ChangesList::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!empty()) return;
    QPainter painter(viewport());
    const int margin = fontMetrics().averageCharWidth();
    const QRect area = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QRect text = painter.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptyText());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptyText());
    if (!hasFocus()) return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = text.adjusted(-margin / 2, -margin / 4, margin / 2, margin / 4);
    focus.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void ChangesList::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (empty()) viewport()->update();
}

void ChangesList::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (empty()) viewport()->update();
}

}  // namespace morvelin::ui
