#pragma once
// No plan is lost unasked. The schedule window's title marks a plan that differs from the one last
// saved or opened ("Repayment schedule*", through Qt's "[*]"); Ctrl+Z undoes the plan's last edit
// and Ctrl+Shift+Z (and the desktop's own Redo key) redoes it; and closing the window or the
// calculator, or ending the program, while the plan has changes that are not saved, asks first
// whether to save them: Save, Discard or Cancel. Ctrl+Q asks before the calculator ends; where the
// calculator has ended already (its END button, its Close menu, which end it at once), the program
// ends whatever the answer, and only Save and Discard are offered. The window draws and binds keys;
// the plan's edits, and whether it is modified, are the plan session's (loan/plan_session.h).
#include <QAction>
#include <QWidget>
#include <functional>

namespace morvelin::ui {

class PlanPanel;

struct PlanKeeping {
    QWidget& window;  // the schedule window, over the calculator
    PlanPanel& plan;
    // Saves the plan as Save plan does, asking where: true once it is saved.
    std::function<bool()> save;
    // The calculator's Close, whose Ctrl+Q ends the program from every window; nullptr for none.
    QAction* quit = nullptr;
    // Whether the calculator has ended: the program ends, whatever the answer.
    std::function<bool()> ended;
};

void keepThePlan(const PlanKeeping& keeping);

// The words of the question.
QString unsavedPlanQuestion();

// The title of `window` as it reads, without the place of the mark of a modified plan.
inline QString plainTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.remove(QStringLiteral("[*]"));
}

}  // namespace morvelin::ui
