#include "schedule/current_cell.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace morvelin::ui {
namespace {

// The cell of a view without the focus, kept for when it gets it.
class WaitingCell : public QObject {
public:
    explicit WaitingCell(QAbstractItemView& view) : QObject(&view), view_(view) {
        setObjectName(QStringLiteral("waitingCell"));
        view.installEventFilter(this);
    }

    QPersistentModelIndex cell;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || view_.selectionModel() == nullptr) return false;
        // Before the view's own handler, which would make its first cell current.
        if (event->type() == QEvent::FocusIn && cell.isValid() && !view_.currentIndex().isValid())
            view_.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        if (event->type() == QEvent::FocusOut && view_.currentIndex().isValid()) {
            cell = view_.currentIndex();
            view_.selectionModel()->clearCurrentIndex();
        }
        return false;
    }

private:
    QAbstractItemView& view_;
};

WaitingCell* waitingCell(const QAbstractItemView& view) {
    return view.findChild<WaitingCell*>(QStringLiteral("waitingCell"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void keepCurrentWithFocus(QAbstractItemView& view) {
    if (waitingCell(view) == nullptr) new WaitingCell(view);
}

void setCurrentCell(QAbstractItemView& view, const QModelIndex& index) {
    WaitingCell* waiting = waitingCell(view);
    if (waiting == nullptr || view.hasFocus() || view.selectionModel() == nullptr) {
        view.setCurrentIndex(index);
        return;
    }
    waiting->cell = index;
    view.selectionModel()->clearCurrentIndex();
    const bool rows = view.selectionBehavior() == QAbstractItemView::SelectRows;
    view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                             (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

QModelIndex currentCell(const QAbstractItemView& view) {
    if (view.currentIndex().isValid()) return view.currentIndex();
    const WaitingCell* waiting = waitingCell(view);
    return waiting != nullptr ? QModelIndex(waiting->cell) : QModelIndex();
}

}  // namespace morvelin::ui
