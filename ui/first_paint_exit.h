#pragma once
// The start-up benchmark's hook. With MORVELIN_EXIT_AFTER_FIRST_PAINT=1 in the environment, the
// program prints "first-paint SECONDS" (the wall clock, seconds since the epoch, to the
// nanosecond) once its window's first frame is painted and flushed, then quits with status 0.
// Without it, nothing changes. Header only, Qt Widgets only: the bare window and the morvelin
// program include the same code.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace morvelin::bench {

class FirstPaintExit final : public QObject {
public:
    explicit FirstPaintExit(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            seen_ = true;
            // The top-level window paints first; its children paint and the frame is flushed in
            // the same pass, before a queued call runs.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("first-paint %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// Call before the window is shown.
inline void exitAfterFirstPaint(QWidget& window) {
    if (qEnvironmentVariableIntValue("MORVELIN_EXIT_AFTER_FIRST_PAINT") == 1) new FirstPaintExit(window);
}

}  // namespace morvelin::bench
