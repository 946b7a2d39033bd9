#pragma once
// The start-up benchmark's probe, built into its programs only (morvelin-probe and the bare window,
// never the installed morvelin): once the window's first frame is painted and flushed, the program
// prints "first-paint SECONDS" (the wall clock, seconds since the epoch, to the nanosecond) and quits
// with status 0. Header only, Qt Widgets only: both programs include the same code.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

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
inline void exitAfterFirstPaint(QWidget& window) { new FirstPaintExit(window); }

}  // namespace morvelin::bench
