#include "plan_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QRadioButton>
#include <QTest>
#include <variant>

#include "calc/loan_on_screen.h"
#include "schedule/plan_change_dialog.h"

using morvelin::ui::PlanChangeDialog;
using morvelin::ui::ScheduleWindow;

const QStringList Mortgage = loanSteps("250000", "240", "12", "9");

ScheduleWindow* PlanFixture::openSchedule() {
    step("alt S");
    ScheduleWindow* schedule = opened();
    if (schedule == nullptr || !QTest::qWaitFor([schedule] { return QApplication::activeWindow() == schedule; }))
        return nullptr;
    return schedule;
}

QString PlanFixture::summaryCell(const QString& caption, int column) {
    for (int r = 0; r < summary().rowCount(); ++r)
        if (summary().verticalHeaderItem(r)->text() == caption) return summary().item(r, column)->text();
    qWarning("no summary row %s", qPrintable(caption));
    return {};
}

QAbstractButton* PlanFixture::button(const char* name) {
    return window().scheduleWindow()->findChild<QAbstractButton*>(QLatin1String(name));
}

void PlanFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Back from a dialog, as the window manager gives the window back its activation.
    ScheduleWindow* schedule = opened();
    if (QApplication::activeWindow() != schedule) {
        schedule->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), schedule);
    }
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && focus->window() == window().scheduleWindow());
    QTest::keyClick(focus, key, modifiers);
}

void PlanFixture::answerChange(const Typed& typed) {
    dialogs_.expect<PlanChangeDialog>([typed](PlanChangeDialog& dialog) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == &dialog);
        // The dialog opens in its first field; Tab walks the others in their order.
        auto type = [](const QString& text) {
            QWidget* field = QApplication::focusWidget();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        };
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("changeAfter"));
        type(typed.after);
        if (QApplication::focusWidget()->objectName() == u"changeTo") {
            if (typed.to.isEmpty())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                type(typed.to);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("changeFigure"));
        type(typed.figure);
        if (typed.keepTerm) {
            // An access key clicks its button after a short delay.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("keepTerm"))->isChecked());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}

void PlanFixture::cancelChange() {
    dialogs_.expect<PlanChangeDialog>([](PlanChangeDialog& dialog) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == &dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

void PlanFixture::answerFileDialog(const QString& path) {
    dialogs_.expect<QFileDialog>([path](QFileDialog& dialog) { chooseFile(dialog, path); });
}

void PlanFixture::add(const char* name, const Typed& typed) {
    answerChange(typed);
    pressButton(name);
}

void PlanFixture::pressButton(const char* name) {
    QAbstractButton* b = button(name);
    QVERIFY2(b != nullptr && b->isEnabled(), name);
    b->setFocus();
    press(Qt::Key_Space);
    dialogs_.failIfAny();
}

morvelin::PlanReport PlanFixture::coreReport() {
    const morvelin::LoanFigures loanShown = morvelin::loanOnScreen(core());
    auto compared = morvelin::comparePlan(loanShown, plan());
    if (!std::holds_alternative<morvelin::PlanComparison>(compared)) qFatal("the plan shown cannot be computed");
    return morvelin::PlanReport(loanShown, plan(), std::get<morvelin::PlanComparison>(std::move(compared)));
}
