#pragma once
// The core of a window, and the notice that the window's widgets now show a change of it. The window
// gives the notice each time it has mirrored the core; what only follows the core (the schedule
// window, the accessibility layer) listens, and knows nothing of the window beyond it.
#include <QObject>
#include <QWidget>

#include "form/emi.h"

namespace morvelin::ui {

class CoreNotifier : public QObject {
    Q_OBJECT

public:
    // A child of `window`, which shows `core`.
    CoreNotifier(const EMI& core, QWidget& window);

    const EMI& core() const { return core_; }
    QWidget& window() const { return window_; }
    // The notifier of the window that `widget` is on; nullptr on any other window, and once the
    // notifier is gone while the window is taken down.
    static const CoreNotifier* of(const QWidget* widget);

signals:
    // The widgets show the core's state as the last user action, or the handler still running, has
    // left it.
    void changed();

private:
    const EMI& core_;
    QWidget& window_;
};

}  // namespace morvelin::ui
