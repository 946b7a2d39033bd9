// morvelin-schedule-window: times the repayment schedule's window on a loan of 9999 instalments,
// the benchmark that bench/startup/schedule.sh runs many times for its medians. One run:
//   1. the calculator computes the loan (not timed);
//   2. open: from the Schedule command to the window's first painted frame, table and both charts
//      (the schedule computed, the model and charts filled, everything laid out and painted);
//   3. scroll: the table jumps to its last row and is painted again (no row is computed again);
//   4. follow: a new rate is calculated on the main panel, and the window shows the new loan.
// It checks what it shows before it reports: 10000 rows whose last one is instalment 9999.
// Prints "open MS", "scroll MS" and "follow MS" lines, or fails.
#include "schedule/schedule_window.h"

#include <QApplication>
#include <QChartView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

#include "schedule/linked_schedule.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_model.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

void type(morvelin::EMI& emi, morvelin::TextBox& box, const char* text) {
    emi.userFocus(box);
    for (const char* c = text; *c != '\0'; ++c) emi.userType(static_cast<char16_t>(*c));
}

// Calls `done` once `widget` has painted a frame and the pass that flushes it is over.
class NextPaint : public QObject {
public:
    NextPaint(QWidget& widget, std::function<void()> done) : done_(std::move(done)) { widget.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                auto done = std::move(done_);
                done();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> done_;
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool lastRowIs(const morvelin::ui::ScheduleWindow& schedule, int k) {
    const auto& model = schedule.model();
    return model.rowCount() == k + 1 && model.data(model.index(k, 0)).toString() == QString::number(k);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication();
    morvelin::ui::MainWindow window(morvelin::ui::linkedSchedule());
    morvelin::EMI& emi = window.core();
    type(emi, emi.Text2, "100000");
    type(emi, emi.Text3, "9999");
    type(emi, emi.Text4, "365");
    type(emi, emi.Text5, "10");
    emi.userClick(emi.Com);
    window.mirror();

    int status = 1;
    Clock::time_point start;
    morvelin::ui::ScheduleWindow* schedule = nullptr;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "morvelin-schedule-window: %s\n", what);
        QCoreApplication::exit(1);
    };
    auto follow = [&] {
        // A new rate, calculated: the window shows the new loan while it is open.
        type(emi, emi.Text5, "9");
        new NextPaint(*schedule->table()->viewport(), [&] {
            const double ms = since(start);
            const morvelin::Schedule* shown = schedule->model().schedule();
            if (!lastRowIs(*schedule, 9999) || shown == nullptr || shown->loan.rate != u"9")
                return fail("the new loan is not shown");
            std::printf("follow %.3f\n", ms);
            status = 0;
            QCoreApplication::exit(0);
        });
        start = Clock::now();
        emi.userClick(emi.Com);
        window.mirror();
    };
    auto scroll = [&] {
        new NextPaint(*schedule->table()->viewport(), [&] {
            std::printf("scroll %.3f\n", since(start));
            follow();
        });
        start = Clock::now();
        schedule->table()->scrollToBottom();
    };

    QTimer::singleShot(0, [&] {
        start = Clock::now();
        window.openSchedule();
        schedule = qobject_cast<morvelin::ui::ScheduleWindow*>(window.scheduleWindow());
        new NextPaint(*schedule, [&] {
            const double ms = since(start);
            if (!lastRowIs(*schedule, 9999)) return fail("the schedule has not 10000 rows");
            std::printf("open %.3f\n", ms);
            scroll();
        });
    });
    const int exited = QApplication::exec();
    return exited != 0 ? exited : status;
}
