// No plan is lost unasked: the schedule window marks a plan with changes not saved, Ctrl+Z and
// Ctrl+Shift+Z undo and redo its edits, and closing the window or ending the program with changes
// not saved asks whether to save them.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "calc/plan_loan.h"
#include "loan/plan_file.h"
#include "plan_fixture.h"
#include "schedule/plan_keeping.h"
#include "schedule/schedule_model.h"

using morvelin::ChangeKind;
using morvelin::Keep;
using morvelin::Plan;
using morvelin::PlanChange;

namespace {

const PlanChange Prepaid{ChangeKind::Prepayment, 12, std::nullopt, u"50000", Keep::Instalment};
const PlanChange Raised{ChangeKind::Rate, 36, std::nullopt, u"9.5", Keep::Instalment};
const Plan Two{std::nullopt, {Prepaid, Raised}};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PlanKeepingTest : public PlanFixture {
    Q_OBJECT

private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void titleMarksAModifiedPlan();
    void closingAsks_data();
    void closingAsks();

private:
    // The schedule window with the plan Two, entered in the Changes part.
    bool twoChanges();
    // Answers the next question about a plan not saved with the button `answer`, keeping the
    // buttons it offered in `offered`.
    void answerQuestion(QMessageBox::StandardButton answer, QStringList* offered);
};

bool PlanKeepingTest::twoChanges() {
    play(Mortgage);
    if (openSchedule() == nullptr) return false;
    add("addPrepayment", {"12", {}, "50000"});
    add("addRateChange", {"36", {}, "9.5"});
    return plan() == Two;
}

void PlanKeepingTest::answerQuestion(QMessageBox::StandardButton answer, QStringList* offered) {
    dialogs_.expect<QMessageBox>([answer, offered](QMessageBox& box) {
        QCOMPARE(box.text(), morvelin::ui::unsavedPlanQuestion());
        QCOMPARE(box.windowTitle(), QStringLiteral("Repayment schedule"));
        for (QAbstractButton* b : box.buttons()) *offered << b->text().remove(u'&');
        offered->sort();
        box.button(answer)->click();
    });
}

void PlanKeepingTest::undoAndRedo_data() {
    QTest::addColumn<QStringList>("keys");  // in the list of changes, the last change added selected
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<QString>("told");  // the status line's sentence, its beginning
    QTest::newRow("a removal undone") << QStringList{"Delete", "Ctrl+Z"} << Two << "Undone: ";
    QTest::newRow("and redone") << QStringList{"Delete", "Ctrl+Z", "Ctrl+Shift+Z"} << Plan{std::nullopt, {Prepaid}}
                                << "Redone: ";
    QTest::newRow("two removals undone") << QStringList{"Delete", "Delete", "Ctrl+Z", "Ctrl+Z"} << Two << "Undone: ";
    QTest::newRow("the additions undone")
        << QStringList{"Ctrl+Z", "Ctrl+Z"} << Plan{} << "Undone: no changes and no dates";
    QTest::newRow("nothing more to undo")
        << QStringList{"Ctrl+Z", "Ctrl+Z", "Ctrl+Z"} << Plan{} << "Undone: no changes and no dates";
    QTest::newRow("nothing to redo") << QStringList{"Delete", "Ctrl+Shift+Z"} << Plan{std::nullopt, {Prepaid}}
                                     << "Change 2 removed: ";
}

// In the list, Delete removes the selected change; Ctrl+Z brings it back, Ctrl+Shift+Z removes it
// again: the table, the summary and the list follow, and the status line says what was done.
void PlanKeepingTest::undoAndRedo() {
    QFETCH(QStringList, keys);
    QFETCH(Plan, plan);
    QFETCH(QString, told);
    QVERIFY(twoChanges());
    panel().list()->setFocus();
    for (const QString& key : keys) {
        if (key == u"Delete") press(Qt::Key_Delete);
        if (key == u"Ctrl+Z") press(Qt::Key_Z, Qt::ControlModifier);
        if (key == u"Ctrl+Shift+Z") press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(this->plan(), plan);
    QCOMPARE(panel().list()->model()->rowCount(), static_cast<int>(plan.changes.size()));
    const int rows =
        plan.changes.empty() ? opened()->model().rowCount() : static_cast<int>(coreReport().rowCount(false));
    QCOMPARE(table().rowCount(), rows);
    const QString status = opened()->status()->text();
    QVERIFY2(status.startsWith(told), qPrintable(status));
    QCOMPARE(opened()->isWindowModified(), plan != Plan{});
    QVERIFY(boxes_.empty());
}

// The title marks a plan with changes since it was saved or opened, as desktop programs do; saving
// it, or undoing back to it, takes the mark away.
void PlanKeepingTest::titleMarksAModifiedPlan() {
    play(Mortgage);
    morvelin::ui::ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QVERIFY(!schedule->isWindowModified());
    QCOMPARE(schedule->windowTitle(), QStringLiteral("Repayment schedule"));
    add("addPrepayment", {"12", {}, "50000"});
    QVERIFY(schedule->isWindowModified());
    QCOMPARE(schedule->windowTitle(), QStringLiteral("Repayment schedule[*]"));
    QVERIFY(schedule->windowHandle()->title().contains(QStringLiteral("Repayment schedule")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    answerFileDialog(dir.filePath(QStringLiteral("plan.morvelin")));
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!schedule->isWindowModified());
    QCOMPARE(schedule->windowTitle(), QStringLiteral("Repayment schedule"));
    panel().list()->setFocus();
    press(Qt::Key_Delete);
    QVERIFY(schedule->isWindowModified());
    press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!schedule->isWindowModified());
    // A plan opened is as its file has it.
    panel().list()->setFocus();
    press(Qt::Key_Delete);
    answerFileDialog(dir.filePath(QStringLiteral("plan.morvelin")));
    press(Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(plan().changes.size(), size_t(1));
    QVERIFY(!schedule->isWindowModified());
    QVERIFY(boxes_.empty());
}

void PlanKeepingTest::closingAsks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");  // the button pressed; 0: no question
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("windowOpen");  // the schedule window, after
    QTest::addColumn<bool>("ended");       // the program
    QTest::addColumn<bool>("saved");       // the plan, in a file
    QTest::addColumn<bool>("kept");        // the plan's changes, in the window
    const QStringList all{"Cancel", "Discard", "Save"};
    const int save = QMessageBox::Save, discard = QMessageBox::Discard, cancel = QMessageBox::Cancel;
    QTest::newRow("Escape, Cancel") << "Escape" << cancel << all << true << false << false << true;
    QTest::newRow("Escape, Discard") << "Escape" << discard << all << false << false << false << false;
    QTest::newRow("Escape, Save") << "Escape" << save << all << false << false << true << true;
    QTest::newRow("Ctrl+W, Cancel") << "Ctrl+W" << cancel << all << true << false << false << true;
    QTest::newRow("Ctrl+Q, Cancel") << "Ctrl+Q" << cancel << all << true << false << false << true;
    QTest::newRow("Ctrl+Q, Discard") << "Ctrl+Q" << discard << all << true << true << false << true;
    QTest::newRow("Ctrl+Q, Save") << "Ctrl+Q" << save << all << true << true << true << true;
    QTest::newRow("the calculator closed, Cancel") << "calculator" << cancel << all << true << false << false << true;
    QTest::newRow("the calculator closed, Discard") << "calculator" << discard << all << true << false << false << true;
    // The calculator's Close ends it at once: the plan can be saved, the end not put off.
    QTest::newRow("the Close menu: Save or Discard")
        << "menu" << discard << QStringList{"Discard", "Save"} << true << true << false << true;
    QTest::newRow("the Close menu, Save")
        << "menu" << save << QStringList{"Discard", "Save"} << true << true << true << true;
}

// Each way of closing the window or ending the program, with changes not saved: the question, and
// what its answer does.
void PlanKeepingTest::closingAsks() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QStringList, offered);
    QFETCH(bool, windowOpen);
    QFETCH(bool, ended);
    QFETCH(bool, saved);
    QFETCH(bool, kept);
    QVERIFY(twoChanges());
    morvelin::ui::ScheduleWindow* schedule = opened();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.morvelin"));
    QStringList buttons;
    answerQuestion(static_cast<QMessageBox::StandardButton>(answer), &buttons);
    if (answer == QMessageBox::Save) answerFileDialog(path);
    if (how == u"Escape") press(Qt::Key_Escape);
    if (how == u"Ctrl+W") press(Qt::Key_W, Qt::ControlModifier);
    if (how == u"Ctrl+Q") press(Qt::Key_Q, Qt::ControlModifier);
    if (how == u"calculator") QCOMPARE(window().close(), answer != QMessageBox::Cancel);
    if (how == u"menu") step("menu Close");
    dialogs_.failIfAny();
    QCOMPARE(buttons, offered);
    QCOMPARE(core().ended(), ended);
    if (how != u"calculator") QCOMPARE(window().isVisible(), !ended);
    QCOMPARE(schedule->isVisible(), windowOpen);
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        QCOMPARE(contents(path),
                 QByteArray::fromStdString(morvelin::writePlanFile({morvelin::planLoanOnScreen(core()), Two})));
        QVERIFY(!schedule->isWindowModified());
    }
    QCOMPARE(plan(), kept ? Two : Plan{});
    QCOMPARE(schedule->isWindowModified(), kept && !saved);
    QVERIFY(boxes_.empty());
}

QTEST_MAIN(PlanKeepingTest)
#include "plan_keeping_test.moc"
