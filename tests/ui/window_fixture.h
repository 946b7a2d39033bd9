#pragma once
// The fixture of the window tests: a fresh window for each test, driven by real mouse and key events,
// and a watchdog that records every modal message box and closes it with its OK button.
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "ui/main_window.h"

struct ShownBox {
    QString text;
    QString title;
    bool okOnly = false;
};

class WindowFixture : public QObject {
    Q_OBJECT

protected:
    morvelin::ui::MainWindow& window() { return *window_; }
    morvelin::EMI& core() { return window_->core(); }
    // The widget named so; a panel never shown yet has none (MainWindow::buildAllPanels builds it).
    QWidget* widget(const char* name);
    QString textOf(const char* name);
    // Whether the widget named so is on the screen; false for one not built.
    bool shows(const char* name);

    // Steps of a user, each with real events:
    //   click NAME | type TEXT | key Tab|Backtab|Enter|Backspace|Escape|Down|Up|F10|Alt
    //   alt LETTER | pick N (the mode list's item N, by mouse) | menu Close|Info|Thanks (by mouse)
    // After a step that raised a message box the window is activated again.
    void play(const QStringList& steps);
    void step(const QString& step);
    // Activates the window, as the user's return to it after a message box does.
    void reactivate();

    std::vector<ShownBox> boxes_;

private slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    void watch();
    std::unique_ptr<morvelin::ui::MainWindow> window_;
    QTimer watchdog_;
};
