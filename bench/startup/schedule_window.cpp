// morvelin-schedule-window: times the repayment schedule's window on a loan of 9999 instalments,
// the benchmark that bench/startup/schedule.sh runs many times for its medians. One run:
//   1. the calculator computes the loan (not timed);
//   2. open: from the Schedule command to the window's first painted frame, table and both charts
//      (the program's module loaded, with Qt Charts and Qt Print Support, as the program loads it
//      the first time; the schedule computed, the model and charts filled, everything laid out and
//      painted);
//   3. scroll: the table jumps to its last row and is painted again (no row is computed again);
//   4. follow: a new rate is calculated on the main panel, and the window shows the new loan.
// It checks what it shows before it reports: 10000 rows whose last one is instalment 9999, and
// new figures once it has followed the new rate.
// Prints "open MS", "scroll MS" and "follow MS" lines, or fails.
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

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

bool lastRowIs(const QAbstractItemModel& model, int k) {
    return model.rowCount() == k + 1 && model.data(model.index(k, 0)).toString() == QString::number(k);
}

// The texts of a row, one cell after another.
QString rowText(const QAbstractItemModel& model, int row) {
    QString text;
    for (int c = 0; c < model.columnCount(); ++c) text += model.data(model.index(row, c)).toString() + u'\t';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication();
    morvelin::ui::MainWindow window(morvelin::ui::ScheduleOpener(QStringLiteral(MORVELIN_SCHEDULE_MODULE_FILE)));
    morvelin::EMI& emi = window.core();
    type(emi, emi.Text2, "100000");
    type(emi, emi.Text3, "9999");
    type(emi, emi.Text4, "365");
    type(emi, emi.Text5, "10");
    emi.userClick(emi.Com);
    window.mirror();

    int status = 1;
    Clock::time_point start;
    QWidget* schedule = nullptr;
    QTableView* table = nullptr;
    QString firstRow;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "morvelin-schedule-window: %s\n", what);
        QCoreApplication::exit(1);
    };
    auto follow = [&] {
        // A new rate, calculated: the window shows the new loan while it is open.
        type(emi, emi.Text5, "9");
        new NextPaint(*table->viewport(), [&] {
            const double ms = since(start);
            if (!lastRowIs(*table->model(), 9999) || rowText(*table->model(), 1) == firstRow)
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
        new NextPaint(*table->viewport(), [&] {
            std::printf("scroll %.3f\n", since(start));
            follow();
        });
        start = Clock::now();
        table->scrollToBottom();
    };

    QTimer::singleShot(0, [&] {
        start = Clock::now();
        window.openSchedule();
        schedule = window.scheduleWindow();
        if (schedule == nullptr) return fail("the schedule's module did not load");
        table = schedule->findChild<QTableView*>(QStringLiteral("scheduleTable"));
        if (table == nullptr) return fail("the schedule window has no table");
        new NextPaint(*schedule, [&] {
            const double ms = since(start);
            if (!lastRowIs(*table->model(), 9999)) return fail("the schedule has not 10000 rows");
            firstRow = rowText(*table->model(), 1);
            std::printf("open %.3f\n", ms);
            scroll();
        });
    });
    const int exited = QApplication::exec();
    return exited != 0 ? exited : status;
}
