#pragma once
// The fixture of the plan's window tests: the calculator with its schedule window, and the steps of
// a user in the Changes part and its dialogs, under real key and mouse events.
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>

#include "loan/plan_report.h"
#include "schedule/plan_panel.h"
#include "schedule/schedule_window.h"
#include "schedule/summary_view.h"
#include "window_fixture.h"

QT_BEGIN_NAMESPACE
class QAbstractButton;
QT_END_NAMESPACE

// 250000 over 20 years of monthly installments at 9 %.
extern const QStringList Mortgage;

// What a dialog's answer types: the installment, the last one of a regular payment (empty: left
// as it is), the figure, and whether the term is kept.
struct Typed {
    QString after;
    QString to;
    QString figure;
    bool keepTerm = false;
};
Q_DECLARE_METATYPE(Typed)

class PlanFixture : public WindowFixture {
protected:
    morvelin::ui::ScheduleWindow* openSchedule();
    // The schedule window that the calculator has opened; nullptr before.
    morvelin::ui::ScheduleWindow* opened() {
        return qobject_cast<morvelin::ui::ScheduleWindow*>(window().scheduleWindow());
    }
    morvelin::ui::PlanPanel& panel() { return *opened()->planPanel(); }
    const morvelin::Plan& plan() { return panel().plan(); }
    QAbstractItemModel& table() { return *opened()->table()->model(); }
    QTableWidget& summary() { return *panel().summary()->table(); }
    // The summary's cell at the row of `caption`, in column `column` ("Your plan" is 1).
    QString summaryCell(const QString& caption, int column);
    QAbstractButton* button(const char* name);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Answers the next change dialog as a user types it, then presses Enter.
    void answerChange(const Typed& typed);
    // Closes the next change dialog by Escape.
    void cancelChange();
    void answerFileDialog(const QString& path);
    // Presses the button named so by the keyboard, and fails on a dialog left over.
    void pressButton(const char* name);
    // Adds `typed` as a change of the kind that the button named so adds.
    void add(const char* button, const Typed& typed);
    // The core's comparison for the plan shown on the loan shown.
    morvelin::PlanReport coreReport();
};
