// The plan in the repayment schedule's window under real key and mouse events: changes added,
// edited and removed through the Changes part and its dialog, refused ones said and left out, the
// first installment's date, the table, summary, charts and exports of the plan, plan files saved
// and opened, and a file given on the command line.
#include <QAbstractButton>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <variant>

#include <sys/stat.h>

#include "calc/loan_on_screen.h"
#include "calc/plan_loan.h"
#include "file_size_limit.h"
#include "loan/plan_export.h"
#include "loan/plan_file.h"
#include "loan/schedule_export.h"
#include "plan_fixture.h"
#include "schedule/money.h"
#include "schedule/plan_change_dialog.h"
#include "schedule/plan_model.h"
#include "schedule/plan_panel.h"
#include "schedule/plan_text.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_window.h"
#include "schedule/summary_view.h"

using morvelin::ChangeKind;
using morvelin::Keep;
using morvelin::Plan;
using morvelin::PlanChange;
using morvelin::ui::PlanChangeDialog;
using morvelin::ui::ScheduleWindow;

namespace {

PlanChange prepay(int after, const char16_t* amount, Keep keep = Keep::Instalment) {
    return {ChangeKind::Prepayment, after, std::nullopt, amount, keep};
}
PlanChange rate(int after, const char16_t* percent, Keep keep = Keep::Instalment) {
    return {ChangeKind::Rate, after, std::nullopt, percent, keep};
}

QString tableText(const QAbstractItemModel& model) {
    QString text;
    auto line = [&text](const QStringList& cells) { text += cells.join(u'\t') + u'\n'; };
    QStringList header;
    for (int c = 0; c < model.columnCount(); ++c) header << model.headerData(c, Qt::Horizontal).toString();
    line(header);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.data(model.index(r, c)).toString();
        line(cells);
    }
    return text;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString plansDir() { return QStringLiteral(MORVELIN_PLANS_DIR); }

// A cell of the core's rows as the window writes it: amounts and rates as the locale writes them.
QString shown(const morvelin::PlanReport& report, bool byYear, int row, int column) {
    const auto r = static_cast<size_t>(row), c = static_cast<size_t>(column);
    return morvelin::ui::shownCell(report.cell(byYear, r, c), report.columns(byYear)[c].kind, QLocale());
}

// The table's header and rows, every cell the core's.
QString planRowsText(const morvelin::PlanReport& report) {
    QString text;
    QStringList header;
    for (const morvelin::PlanColumn& c : report.columns(false)) header << QString::fromLatin1(c.caption.title);
    text += header.join(u'\t') + u'\n';
    for (int r = 0; r < static_cast<int>(report.rowCount(false)); ++r) {
        QStringList cells;
        for (int c = 0; c < static_cast<int>(report.columns(false).size()); ++c) cells << shown(report, false, r, c);
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

}  // namespace

Q_DECLARE_METATYPE(PlanChange)

class PlanWindowTest : public PlanFixture {
    Q_OBJECT

private slots:
    void addEditAndRemoveByKeys();
    void everyKindOfChange_data();
    void everyKindOfChange();
    void refusedChangesAreNotAdded_data();
    void refusedChangesAreNotAdded();
    void fieldsTakeOnlyFigures_data();
    void fieldsTakeOnlyFigures();
    void firstInstallment_data();
    void firstInstallment();
    void byYearSumsThePlan();
    void chartsDrawBothLoans();
    void followsTheLoan();
    void exportsCarryThePlan_data();
    void exportsCarryThePlan();
    void copyCarriesThePlan();
    void printsThePlan();
    void savesAndOpensPlans();
    void refusedFiles_data();
    void refusedFiles();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void fileFromTheCommandLine();
    void tabWalksThePlan();
};

// A change added by its button's access key, edited by Enter in the list and removed by Delete:
// the table, the summary and the list follow each step, and the last removal brings the schedule
// back as it was.
void PlanWindowTest::addEditAndRemoveByKeys() {
    play(Mortgage);
    QVERIFY(openSchedule());
    const QString schedule = tableText(table());
    QVERIFY(!button("editChange")->isEnabled());

    answerChange({"12", {}, "50000"});
    press(Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(plan().changes.size(), size_t(1));
    dialogs_.failIfAny();
    QCOMPARE(plan().changes[0], prepay(12, u"50000"));
    QCOMPARE(tableText(table()), planRowsText(coreReport()));
    QCOMPARE(table().rowCount(), 153);
    QCOMPARE(table().data(table().index(11, 4)).toString(), QStringLiteral("50,000.00"));
    QVERIFY(table().data(table().index(11, 0), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(summaryCell("Number of installments", 0), QStringLiteral("240"));
    QCOMPARE(summaryCell("Number of installments", 1), QStringLiteral("153"));
    QCOMPARE(summary().columnCount(), 4);
    // The other options follow once the window has painted the plan.
    QTRY_COMPARE(summaryCell("Number of installments", 2), QStringLiteral("153"));
    QCOMPARE(summaryCell("Number of installments", 3), QStringLiteral("240"));
    QCOMPARE(panel().list()->model()->data(panel().list()->model()->index(0, 5)).toString(), QStringLiteral("yes"));

    // Enter in the list edits the change selected there.
    panel().list()->setFocus();
    answerChange({"12", {}, "20000", true});
    press(Qt::Key_Return);
    QTRY_COMPARE(plan().changes[0], prepay(12, u"20000", Keep::Term));
    dialogs_.failIfAny();
    QCOMPARE(table().rowCount(), 240);
    QCOMPARE(summaryCell("Number of installments", 1), QStringLiteral("240"));
    QCOMPARE(plan().changes.size(), size_t(1));

    press(Qt::Key_Delete);
    QVERIFY(plan().changes.empty());
    QCOMPARE(tableText(table()), schedule);
    QCOMPARE(summary().columnCount(), 2);
    QVERIFY(!button("removeChange")->isEnabled());
    QVERIFY(boxes_.empty());
}

void PlanWindowTest::everyKindOfChange_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<PlanChange>("change");
    QTest::addColumn<int>("last");
    QTest::newRow("prepayment keeping the installment")
        << "addPrepayment" << Typed{"12", {}, "50000"} << prepay(12, u"50000") << 153;
    QTest::newRow("regular payment to the end")
        << "addRegularPayment" << Typed{"1", {}, "1000"}
        << PlanChange{ChangeKind::Extra, 1, std::nullopt, u"1000", Keep::Instalment} << 116;
    QTest::newRow("regular payment for two years, keeping the term")
        << "addRegularPayment" << Typed{"1", "24", "1000", true}
        << PlanChange{ChangeKind::Extra, 1, 24, u"1000", Keep::Term} << 240;
    QTest::newRow("rate rise keeping the installment")
        << "addRateChange" << Typed{"36", {}, "9.5"} << rate(36, u"9.5") << 258;
}

// Each kind from its own button: the change taken as typed, the rows as the core computes them.
void PlanWindowTest::everyKindOfChange() {
    QFETCH(QString, button);
    QFETCH(Typed, typed);
    QFETCH(PlanChange, change);
    QFETCH(int, last);
    play(Mortgage);
    QVERIFY(openSchedule());
    add(button.toLatin1().constData(), typed);
    QCOMPARE(plan().changes, std::vector<PlanChange>{change});
    QCOMPARE(table().rowCount(), last);
    QCOMPARE(table().data(table().index(last - 1, 0)).toString(), QString::number(last));
    const morvelin::PlanReport report = coreReport();
    for (int r : {0, last / 2, last - 1})
        for (int c = 0; c < table().columnCount(); ++c)
            QCOMPARE(table().data(table().index(r, c)).toString(), shown(report, false, r, c));
    QVERIFY(boxes_.empty());
}

void PlanWindowTest::refusedChangesAreNotAdded_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no amount") << "addPrepayment" << Typed{"12", {}, "0"}
                               << "The amount must be a sum of money above 0, with at most 2 decimals.";
    QTest::newRow("a rate of 0")
        << "addRateChange" << Typed{"12", {}, "0"}
        << "The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals.";
    QTest::newRow("beyond the end") << "addPrepayment" << Typed{"240", {}, "10"}
                                    << "It lies beyond the end of the plan, whose last installment is 240.";
    QTest::newRow("more than is owed") << "addPrepayment" << Typed{"1", {}, "300000"}
                                       << "It is more than the principal still owed after installment 1 (249,625.69).";
    QTest::newRow("a regular payment that ends before it starts")
        << "addRegularPayment" << Typed{"12", "6", "100"}
        << "A regular payment must end at a later installment than the one it starts with.";
    QTest::newRow("a rise the installment no longer covers")
        << "addRateChange" << Typed{"120", {}, "30"}
        << "After installment 120 no number of installments up to 9999 repays the 177,565.67 still owed at 30 % "
           "with the installment of 2,249.31: keep the term instead.";
}

// The core's message in the program's message box, then the dialog again with what was typed;
// cancelled, the plan and the window are as they were.
void PlanWindowTest::refusedChangesAreNotAdded() {
    QFETCH(QString, button);
    QFETCH(Typed, typed);
    QFETCH(QString, message);
    play(Mortgage);
    QVERIFY(openSchedule());
    const QString before = tableText(table());
    QString typedAgain;
    answerChange(typed);
    dialogs_.expect<PlanChangeDialog>([&typedAgain](PlanChangeDialog& dialog) {
        typedAgain = QString::fromStdU16String(dialog.change().figure);
        dialog.reject();
    });
    pressButton(button.toLatin1().constData());
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].text, message);
    QCOMPARE(boxes_[0].title, QStringLiteral("Repayment schedule"));
    QVERIFY(boxes_[0].okOnly);
    QCOMPARE(typedAgain, typed.figure);
    QVERIFY(plan().changes.empty());
    QCOMPARE(tableText(table()), before);
}

void PlanWindowTest::fieldsTakeOnlyFigures_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("figure");
    QTest::newRow("an amount: digits, one point, two decimals") << "addPrepayment"
                                                                << "1a2,3.4.567-"
                                                                << "123.45";
    QTest::newRow("a rate: two digits, four decimals") << "addRateChange"
                                                       << "1x23.456789%"
                                                       << "12.4567";
}

// What cannot be a figure does not reach the field: letters, signs, a second point, more decimals.
void PlanWindowTest::fieldsTakeOnlyFigures() {
    QFETCH(QString, button);
    QFETCH(QString, keys);
    QFETCH(QString, figure);
    play(Mortgage);
    QVERIFY(openSchedule());
    QString typed;
    int after = 0;
    dialogs_.expect<PlanChangeDialog>([&](PlanChangeDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* afterBox = dialog.findChild<QSpinBox*>(QStringLiteral("changeAfter"));
        QTest::keyClick(afterBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(afterBox, QStringLiteral("12345x"));
        after = dialog.change().after;
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("changeFigure"));
        QTest::keyClicks(field, keys);
        typed = field->text();
        dialog.reject();
    });
    QTest::mouseClick(this->button(button.toLatin1().constData()), Qt::LeftButton);
    QTRY_VERIFY(!typed.isEmpty());
    QCOMPARE(typed, figure);
    QCOMPARE(after, 123);  // installments go up to the loan's 240
    QVERIFY(plan().changes.empty());
}

void PlanWindowTest::firstInstallment_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("firstDate");  // of installment 1 in the table, empty for none
    QTest::addColumn<QString>("note");
    QTest::newRow("monthly") << Mortgage << "2027-01-31"
                             << "2027-01-31"
                             << "";
    QTest::newRow("weekly") << loanSteps("20000", "104", "52", "6") << "2027-01-04"
                            << "2027-01-04"
                            << "";
    QTest::newRow("five a year have no dates")
        << loanSteps("20000", "10", "5", "6") << "2027-01-04"
        << ""
        << "Dates need 1, 2, 3, 4, 6, 12, 24, 26, 52 or 365 installments in one year.";
    QTest::newRow("not a day of the calendar") << Mortgage << "2027-02-30"
                                               << ""
                                               << "The first installment's date must be a day of the form YYYY-MM-DD.";
}

// The date typed and Enter: the table gets a date column, the summary the last date; where dates
// cannot be given, the field's note says why and the table stays the schedule.
void PlanWindowTest::firstInstallment() {
    QFETCH(QStringList, steps);
    QFETCH(QString, date);
    QFETCH(QString, firstDate);
    QFETCH(QString, note);
    play(steps);
    QVERIFY(openSchedule());
    const QString schedule = tableText(table());
    press(Qt::Key_F, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), panel().dateField());
    QTest::keyClicks(panel().dateField(), date);
    press(Qt::Key_Return);
    auto* dateNote = window().scheduleWindow()->findChild<QLabel*>(QStringLiteral("datesNote"));
    QCOMPARE(dateNote->text(), note);
    if (firstDate.isEmpty()) {
        QCOMPARE(tableText(table()), schedule);
        QCOMPARE(panel().dateField()->accessibleDescription(), note);
        return;
    }
    QCOMPARE(table().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
    QCOMPARE(table().data(table().index(0, 1)).toString(), firstDate);
    const morvelin::PlanReport report = coreReport();
    QCOMPARE(summaryCell("Date of the last installment", 1),
             QString::fromStdString(morvelin::dateText(*report.comparison().yours.lastDate)));
    // Emptied, the dates go.
    QTest::keyClick(panel().dateField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel().dateField(), Qt::Key_Delete);
    press(Qt::Key_Return);
    QCOMPARE(tableText(table()), schedule);
    QVERIFY(!plan().firstInstalment);
}

void PlanWindowTest::byYearSumsThePlan() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    press(Qt::Key_Y, Qt::AltModifier);
    const morvelin::PlanReport report = coreReport();
    QTRY_COMPARE(table().rowCount(), static_cast<int>(report.years().size()));
    for (int r = 0; r < table().rowCount(); ++r)
        for (int c = 0; c < table().columnCount(); ++c)
            QCOMPARE(table().data(table().index(r, c)).toString(), shown(report, true, r, c));
    QCOMPARE(table().data(table().index(0, 4)).toString(), QStringLiteral("50,000.00"));  // the year's extra payment
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(table().rowCount(), 153);
}

// The outstanding principal of the loan as it stands and of the plan, and the plan's years.
void PlanWindowTest::chartsDrawBothLoans() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    QChart& balance = *opened()->charts()->balanceView()->chart();
    QCOMPARE(balance.series().size(), 2);
    QCOMPARE(balance.series()[0]->name(), QStringLiteral("As it stands"));
    QCOMPARE(balance.series()[1]->name(), QStringLiteral("Your plan"));
    QChart& years = *opened()->charts()->yearsView()->chart();
    QCOMPARE(years.series().size(), 1);
    // Their amounts read as money, as the schedule's charts write them: from 0 up to the principal.
    const QLocale locale;
    for (QChart* chart : {&balance, &years}) {
        auto* amounts = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(amounts);
        QCOMPARE(amounts->categoriesLabels().front(), "0" + locale.decimalPoint() + "00");
    }
    QCOMPARE(qobject_cast<QCategoryAxis*>(balance.axes(Qt::Vertical).value(0))->categoriesLabels().back(),
             morvelin::ui::moneyText(u"250000", locale));
    const QString told = opened()->charts()->balanceView()->accessibleDescription();
    QVERIFY2(told.startsWith(QStringLiteral("As it stands, from ") + morvelin::ui::moneyText(u"250000", locale)),
             qPrintable(told));
    // Removed, the schedule's charts come back.
    panel().list()->setFocus();
    press(Qt::Key_Delete);
    QCOMPARE(balance.series().size(), 1);
}

// A new loan on the main panel: the plan stays and is computed on it; a change that no longer fits
// is listed as not applied, with the reason.
void PlanWindowTest::followsTheLoan() {
    play(Mortgage);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"100", {}, "1000"});
    reactivate();
    play({"click Text3", "type 60", "click Com"});
    QCOMPARE(morvelin::loanOnScreen(core()).count, u"60");
    QTRY_COMPARE(table().rowCount(), 60);
    QCOMPARE(plan().changes.size(), size_t(1));
    QCOMPARE(panel().list()->model()->data(panel().list()->model()->index(0, 5)).toString(),
             QStringLiteral("It lies beyond the end of the plan, whose last installment is 60."));
}

void PlanWindowTest::exportsCarryThePlan_data() {
    QTest::addColumn<bool>("byYear");
    QTest::newRow("by installment") << false;
    QTest::newRow("by year") << true;
}

void PlanWindowTest::exportsCarryThePlan() {
    QFETCH(bool, byYear);
    play(Mortgage);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"12", {}, "50000"});
    add("addRateChange", {"36", {}, "9.5"});
    if (byYear) press(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(button("byYear")->isChecked(), byYear);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.csv"));
    answerFileDialog(path);
    press(Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(contents(path), QByteArray::fromStdString(morvelin::planCsv(coreReport(), byYear)));
    QVERIFY(contents(path).startsWith(byYear ? "Year,First installment," : "Installment,Year,Period,Payment,"));
    QVERIFY(boxes_.empty());
}

void PlanWindowTest::copyCarriesThePlan() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    QTableView* view = opened()->table();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(table().index(11, 3)).center());
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(morvelin::planTsv(coreReport(), {11, 12})));
}

void PlanWindowTest::printsThePlan() {
    play(Mortgage);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    add("addPrepayment", {"12", {}, "50000"});
    schedule->savePdfTo(path);
    // The plan's pages: its changes and summary first, the charts, then its 153 rows.
    const QByteArray pdf = contents(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const auto pages = pdf.count("/Type /Page\n");
    QVERIFY2(pages >= 4 && pages <= 12, qPrintable(QString::number(pages)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plan.pdf"});
    QVERIFY(boxes_.empty());
}

// Ctrl+S writes the plan file of the loan and the plan; Ctrl+O puts a file's loan on the main panel
// as it was typed and shows its plan.
void PlanWindowTest::savesAndOpensPlans() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    add("addRateChange", {"36", {}, "9.5"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mortgage.morvelin"));
    answerFileDialog(path);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(path));
    const morvelin::PlanFile saved{morvelin::planLoanOnScreen(core()), plan()};
    QCOMPARE(contents(path), QByteArray::fromStdString(morvelin::writePlanFile(saved)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"mortgage.morvelin"});

    // Another loan and no changes; the file brings both back.
    reactivate();
    play(loanSteps("100000", "12", "12", "10"));
    window().scheduleWindow()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window().scheduleWindow());
    panel().list()->setFocus();
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    QVERIFY(plan().changes.empty());
    answerFileDialog(path);
    press(Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(plan(), saved.plan);
    QCOMPARE(textOf("Text2"), QStringLiteral("250000"));
    QCOMPARE(textOf("Text3"), QStringLiteral("240"));
    QCOMPARE(morvelin::planLoanOnScreen(core()), saved.loan);
    QCOMPARE(table().rowCount(), static_cast<int>(coreReport().rowCount(false)));
    QCOMPARE(summaryCell("Number of installments", 1), QStringLiteral("158"));
    QVERIFY(boxes_.empty());
}

void PlanWindowTest::refusedFiles_data() {
    QTest::addColumn<QString>("name");  // in the test plans, or made here
    QTest::addColumn<QString>("why");   // how the message goes on after the file's name
    QTest::newRow("not JSON") << "not-json.morvelin"
                              << "";
    QTest::newRow("another format") << "other-format.morvelin"
                                    << "";
    QTest::newRow("a later version") << "later-version.morvelin"
                                     << "";
    QTest::newRow("a missing figure") << "missing-figure.morvelin"
                                      << "";
    QTest::newRow("a figure that is no number") << "non-numeric-figure.morvelin"
                                                << "";
    QTest::newRow("a change out of range") << "change-out-of-range.morvelin"
                                           << "";
    QTest::newRow("a figure the field refuses") << "figure-the-field-refuses.morvelin"
                                                << "";
    QTest::newRow("a figure the calculator refuses") << "figure-the-calculator-refuses.morvelin"
                                                     << "";
    QTest::newRow("too large") << "made:too-large.morvelin"
                               << "";
    QTest::newRow("no such file") << "made:missing.morvelin" << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a folder") << "made:folder"
                              << "it is a folder";
    QTest::newRow("a pipe, refused at once") << "made:pipe.morvelin"
                                             << "it is not a regular file";
}

// A file that is no plan: a message naming the file and what is wrong, and both windows as they
// were.
void PlanWindowTest::refusedFiles() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    play(loanSteps("100000", "12", "12", "10"));
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"3", {}, "1000"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = QDir(plansDir()).filePath(name);
    if (name.startsWith(u"made:")) {
        path = dir.filePath(name.mid(5));
        if (name.endsWith(u"too-large.morvelin")) {
            // A plan whose changes hold more than a file may: a byte too many.
            QByteArray big = contents(QDir(plansDir()).filePath(QStringLiteral("mortgage.morvelin")));
            big.insert(big.lastIndexOf('}'), QByteArray(static_cast<qsizetype>(morvelin::MostPlanFileBytes), ' '));
            QVERIFY(write(path, big));
        }
        if (name.endsWith(u"folder")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        if (name.endsWith(u"pipe.morvelin")) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    }
    const QString main = textOf("Text2") + textOf("Text3") + textOf("Text4") + textOf("Text5") + textOf("Text6");
    const Plan before = plan();
    const QString rows = tableText(table());

    schedule->openPlanFrom(path);
    QCOMPARE(boxes_.size(), size_t(1));
    const QString start = QStringLiteral("The plan %1 cannot be opened: ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(boxes_[0].text.startsWith(start) && boxes_[0].text.size() > start.size() + 2, qPrintable(boxes_[0].text));
    QVERIFY(boxes_[0].text.endsWith(u'.'));
    if (!why.isEmpty()) QCOMPARE(boxes_[0].text, start + why + u'.');
    QCOMPARE(boxes_[0].title, QStringLiteral("Repayment schedule"));
    QCOMPARE(textOf("Text2") + textOf("Text3") + textOf("Text4") + textOf("Text5") + textOf("Text6"), main);
    QCOMPARE(plan(), before);
    QCOMPARE(tableText(table()), rows);
}

void PlanWindowTest::failedSaveLeavesTheOldFile_data() {
    QTest::addColumn<int>("room");     // bytes the file may take before the disk refuses
    QTest::addColumn<QString>("why");  // in the message: the system's reason, or none
    QTest::newRow("no room at all") << 0 << QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("cut short") << 10 << QString::fromLocal8Bit(std::strerror(EFBIG));
}

// A disk that fills up while the plan is written: the message says so, the old file stays whole.
void PlanWindowTest::failedSaveLeavesTheOldFile() {
    QFETCH(int, room);
    QFETCH(QString, why);
    play(Mortgage);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"12", {}, "50000"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.morvelin"));
    const QByteArray old = "{\"format\": \"morvelin-plan\"}";
    QVERIFY(write(path, old));
    {
        FileSizeLimit limit(static_cast<rlim_t>(room));
        QVERIFY(limit.set());
        schedule->savePlanTo(path);
    }
    QCOMPARE(boxes_.size(), size_t(1));
    const QString file = QDir::toNativeSeparators(path);
    QCOMPARE(boxes_[0].text,
             why.isEmpty() ? QStringLiteral("The file %1 could not be written. Nothing was saved.").arg(file)
                           : QStringLiteral("The file %1 could not be written: %2. Nothing was saved.").arg(file, why));
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plan.morvelin"});
}

// What the program does with a file named on its command line: the schedule window opens beside the
// calculator and shows the file's plan on the file's loan; a file that is no plan is refused in it.
void PlanWindowTest::fileFromTheCommandLine() {
    const QString mortgage = QDir(plansDir()).filePath(QStringLiteral("mortgage.morvelin"));
    window().openPlan(mortgage);
    ScheduleWindow* schedule = opened();
    QVERIFY(schedule != nullptr && schedule->isVisible());
    QCOMPARE(textOf("Text2"), QStringLiteral("250000"));
    QCOMPARE(textOf("Text6"), QStringLiteral("2249.31"));
    QCOMPARE(plan().changes.size(), size_t(2));
    QCOMPARE(plan().firstInstalment, morvelin::parseDate("2027-02-01"));
    QCOMPARE(table().data(table().index(0, 1)).toString(), QStringLiteral("2027-02-01"));
    QCOMPARE(summaryCell("Time saved", 1), QStringLiteral("6 years 10 months"));
    QVERIFY(boxes_.empty());

    window().openPlan(QDir(plansDir()).filePath(QStringLiteral("not-json.morvelin")));
    QCOMPARE(boxes_.size(), size_t(1));
    QVERIFY(boxes_[0].text.contains(QStringLiteral("not-json.morvelin cannot be opened: ")));
    QCOMPARE(plan().changes.size(), size_t(2));
    QCOMPARE(textOf("Text2"), QStringLiteral("250000"));
}

// Tab goes on from the window's buttons to the Changes part and the summary on its right, in
// reading order.
void PlanWindowTest::tabWalksThePlan() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    button("savePdf")->setFocus();
    const QStringList order = {"firstInstalment",   "openPlan",      "savePlan",   "planChanges",  "addPrepayment",
                               "addRegularPayment", "addRateChange", "editChange", "removeChange", "planSummary"};
    for (const QString& name : order) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
