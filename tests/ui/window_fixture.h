#pragma once
// The fixture of the window tests: a fresh window for each test, driven by real mouse and key events,
// and a watchdog over the modal dialogs. It records every message box and closes it with its OK
// button, and a box that the test did not expect fails it; any other dialog (file, print, colour)
// that the test did not announce with dialogs_.expect() is closed at once and fails the test. The
// tests run offscreen unless QT_QPA_PLATFORM names a platform, and under an English locale (en-US)
// unless a test sets another. The program's settings (the folders its file dialogs open in) live in
// a folder of the suite's own, and each test starts with none.
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "dialog_watchdog.h"
#include "schedule/linked_schedule.h"
#include "ui/main_window.h"

// The steps of a calculated loan: principal, count, per year and rate typed, then CALCULATE.
QStringList loanSteps(const char* principal, const char* count, const char* perYear, const char* rate);

struct ShownBox {
    QString text;
    QString title;
    bool okOnly = false;
};

// The message boxes shown during a test, in order. A test that looks at them (size, empty, an
// element) expects those shown so far; a box it never looked at fails the test when it ends.
class ShownBoxes {
public:
    bool empty() const { return seen(items_.empty()); }
    size_t size() const { return seen(items_.size()); }
    const ShownBox& operator[](size_t i) const { return seen(items_)[i]; }
    std::vector<ShownBox>::const_iterator begin() const { return seen(items_).begin(); }
    std::vector<ShownBox>::const_iterator end() const { return items_.end(); }
    void clear() { items_.clear(), expected_ = 0; }

    void record(ShownBox box) { items_.push_back(std::move(box)); }
    // The boxes shown after the test last looked; the raw count, which marks nothing as seen.
    std::vector<ShownBox> unexpected() const { return {items_.begin() + static_cast<long>(expected_), items_.end()}; }
    size_t count() const { return items_.size(); }

private:
    template <class T>
    const T& seen(const T& value) const {
        expected_ = items_.size();
        return value;
    }
    std::vector<ShownBox> items_;
    mutable size_t expected_ = 0;
};

class WindowFixture : public QObject {
    Q_OBJECT

protected:
    // Each test's window takes its schedule window from `schedules`: linked in, unless a suite loads
    // the program's module instead.
    explicit WindowFixture(morvelin::ui::ScheduleOpener schedules = morvelin::ui::linkedSchedule())
        : schedules_(std::move(schedules)) {}

    morvelin::ui::MainWindow& window() { return *window_; }
    morvelin::EMI& core() { return window_->core(); }
    // The widget named so; a panel never shown yet has none (MainWindow::buildAllPanels builds it).
    QWidget* widget(const char* name);
    QString textOf(const char* name);
    // Whether the widget named so is on the screen; false for one not built.
    bool shows(const char* name);

    // Steps of a user, each with real events:
    //   click NAME | type TEXT | key Tab|Backtab|Enter|Backspace|Escape|Down|Up|F10|Alt|Home|End
    //   shift KEY (one of those keys with Shift) | alt LETTER | ctrl LETTER
    //   pick N (the mode list's item N, by mouse) | menu Close|Info|Thanks (by mouse)
    // After a step that raised a message box the window is activated again.
    void play(const QStringList& steps);
    void step(const QString& step);
    // Activates the window, as the user's return to it after a message box does.
    void reactivate();

    ShownBoxes boxes_;
    DialogWatchdog dialogs_;

private slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    morvelin::ui::ScheduleOpener schedules_;
    std::unique_ptr<morvelin::ui::MainWindow> window_;
    QTemporaryDir settings_;
};
