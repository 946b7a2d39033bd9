/*
 * An event filter on the window waits for its first paint event, then queues the action and
 * removes itself.
 */
#include "ui/first_frame.h"

#include <QEvent>

namespace morvelin::ui {
namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The filter sees the paint before the window does, so the action is queued to run
            // after it; Qt drops the call if the window is destroyed first.
            QMetaObject::invokeMethod(watched, std::move(action_), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> action) { new FirstFrameWatch(window, std::move(action)); }

}  // namespace morvelin::ui
