// morvelin-screenshots DIR: opens the window, brings it into each state the README shows by real
// mouse and key events, and saves what the screen shows as PNG files in DIR.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "loan/plan.h"
#include "schedule/linked_schedule.h"
#include "schedule/plan_panel.h"
#include "schedule/schedule_window.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

using morvelin::ui::MainWindow;

// Lets the window and the X server finish painting before a picture is taken.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(40);
    }
}

bool save(QWidget& window, const QDir& dir, const char* name) {
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!shot.save(path)) {
        std::fprintf(stderr, "morvelin-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void click(MainWindow& window, const morvelin::Control& control) {
    QTest::mouseClick(window.widgetFor(control), Qt::LeftButton);
    settle();
}

void typeInto(MainWindow& window, const morvelin::Control& control, const char* text) {
    click(window, control);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
}

void pickMode(MainWindow& window, int index) {
    auto& emi = window.core();
    click(window, emi.Combo1);  // opens the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    while (emi.Combo1.listIndex() < index) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    while (emi.Combo1.listIndex() > index) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    settle();
}

// Shows the window and waits until it is on the screen and active.
bool showWindow(MainWindow& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.activateWindow();
    settle();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvelin-screenshots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    {
        MainWindow window(morvelin::ui::linkedSchedule());
        auto& emi = window.core();
        if (!showWindow(window)) return 1;

        // A typical request: the instalment for 100000 over 12 months at 12 %.
        typeInto(window, emi.Text2, "100000");
        typeInto(window, emi.Text3, "12");
        typeInto(window, emi.Text4, "12");
        typeInto(window, emi.Text5, "12");
        click(window, emi.Com);
        ok = save(window, dir, "main-panel") && ok;

        click(window, emi.Command2);
        typeInto(window, emi.Text1, "6");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ok = save(window, dir, "status-panel") && ok;

        click(window, emi.Command2);
        click(window, emi.Command3);
        ok = save(window, dir, "notes") && ok;

        click(window, emi.Command3);
        window.menus().info->trigger();
        settle();
        ok = save(window, dir, "about") && ok;
        click(window, emi.Command4);
    }
    {
        // The busy overlay is on the screen only while the rate search runs: the picture is taken
        // from inside the search, right after the overlay was painted.
        MainWindow window(morvelin::ui::linkedSchedule());
        auto& emi = window.core();
        if (!showWindow(window)) return 1;
        pickMode(window, 1);
        typeInto(window, emi.Text2, "100000");
        typeInto(window, emi.Text3, "12");
        typeInto(window, emi.Text4, "12");
        typeInto(window, emi.Text6, "9000");
        bool shot = false;
        QObject::connect(&window, &MainWindow::busyOverlayPainted, &window, [&] {
            if (!shot) shot = save(window, dir, "busy-overlay");
        });
        click(window, emi.Com);
        ok = shot && ok;
    }
    {
        // The repayment schedule of a longer loan, 250000 over 20 years of monthly instalments at
        // 9 %: opened by Alt+S, by instalment with a few rows selected, then by year.
        MainWindow window(morvelin::ui::linkedSchedule());
        auto& emi = window.core();
        if (!showWindow(window)) return 1;
        typeInto(window, emi.Text2, "250000");
        typeInto(window, emi.Text3, "240");
        typeInto(window, emi.Text4, "12");
        typeInto(window, emi.Text5, "9");
        click(window, emi.Com);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QWidget* schedule = window.scheduleWindow();
        if (schedule == nullptr || !QTest::qWaitForWindowExposed(schedule)) return 1;
        schedule->move(0, 0);
        settle();
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
        settle();
        ok = save(*schedule, dir, "schedule-by-instalment") && ok;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
        QTest::qWait(200);  // a button's access key clicks it after a short delay
        settle();
        ok = save(*schedule, dir, "schedule-by-year") && ok;

        // A plan on it: the first instalment's date typed, a prepayment of 50000 with instalment 12
        // and a new rate of 8 % from instalment 37, as the change dialog's OK hands them over.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTest::qWait(200);
        auto* panel = qobject_cast<morvelin::ui::ScheduleWindow*>(schedule)->planPanel();
        panel->dateField()->setFocus();
        QTest::keyClicks(panel->dateField(), QStringLiteral("2027-01-31"));
        QTest::keyClick(panel->dateField(), Qt::Key_Return);
        using morvelin::ChangeKind;
        using morvelin::Keep;
        ok = !panel->take({ChangeKind::Prepayment, 12, std::nullopt, u"50000", Keep::Instalment}, std::nullopt) && ok;
        ok = !panel->take({ChangeKind::Rate, 36, std::nullopt, u"8", Keep::Instalment}, std::nullopt) && ok;
        panel->completeOptions();
        settle();
        ok = save(*schedule, dir, "schedule-plan") && ok;
    }
    return ok ? 0 : 1;
}
