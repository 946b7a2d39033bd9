// The schedule window as the program gets it: from its module, loaded the first time the schedule
// opens. The calculator's window comes up without Qt Charts, Qt Print Support or the module in the
// process; the schedule opens with them, the window the module builds is the schedule window, it
// follows the loan through the program's own notifier (one copy of each class in the process: a
// second copy of the notifier in the module would leave the window behind), and a plan file opens
// in it with its loan typed on the main panel. The offers compared come from the module too.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "calc/loan_on_screen.h"
#include "loan/schedule.h"
#include "window_fixture.h"

namespace {

// The libraries mapped into this process whose file name starts with `prefix`.
QStringList mapped(const QString& prefix) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList files;
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (QFileInfo(path).fileName().startsWith(prefix) && !files.contains(path)) files << path;
    }
    return files;
}

// What the schedule window brings, and what the calculator starts without.
const QStringList ScheduleLibraries = {QStringLiteral("libQt6Charts"), QStringLiteral("libQt6PrintSupport"),
                                       QStringLiteral("libQt6OpenGL"), QStringLiteral("morvelin-schedule")};

const QStringList Monthly = loanSteps("100000", "12", "12", "10");

}  // namespace

class ScheduleModuleTest : public WindowFixture {
    Q_OBJECT

public:
    ScheduleModuleTest() : WindowFixture(morvelin::ui::ScheduleOpener(QStringLiteral(MORVELIN_SCHEDULE_MODULE_FILE))) {}

private slots:
    // In this order: the first runs before anything has loaded the module.
    void startsWithoutTheSchedule();
    void openingLoadsTheModule();
    void theWindowIsTheSchedule_data();
    void theWindowIsTheSchedule();
    void followsTheLoan();
    void comparesOffers();
    void opensAPlanFile();
    void aModuleThatCannotLoadIsSaidSo();

private:
    // Opens the schedule by Alt+S from the calculator, as the user would; nullptr when none opens.
    QWidget* openSchedule();
    // Activates the calculator again, as a click on it would.
    void backToCalculator();
};

QWidget* ScheduleModuleTest::openSchedule() {
    step("alt S");
    QWidget* schedule = window().scheduleWindow();
    if (schedule == nullptr || !QTest::qWaitFor([schedule] { return QApplication::activeWindow() == schedule; }))
        return nullptr;
    return schedule;
}

void ScheduleModuleTest::backToCalculator() {
    reactivate();
    QTRY_COMPARE(QApplication::activeWindow(), &window());
}

void ScheduleModuleTest::startsWithoutTheSchedule() {
    QVERIFY(window().isVisible());
    for (const QString& library : ScheduleLibraries) QCOMPARE(mapped(library), QStringList());
}

void ScheduleModuleTest::openingLoadsTheModule() {
    play(Monthly);
    QWidget* schedule = openSchedule();
    QVERIFY(schedule != nullptr);
    const QString module = QFileInfo(QStringLiteral(MORVELIN_SCHEDULE_MODULE_FILE)).canonicalFilePath();
    QCOMPARE(mapped(QStringLiteral("morvelin-schedule")), QStringList{module});
    for (const QString& library : ScheduleLibraries) QVERIFY2(!mapped(library).isEmpty(), qPrintable(library));
    // A second opening shows the same window.
    schedule->close();
    backToCalculator();
    QCOMPARE(openSchedule(), schedule);
}

void ScheduleModuleTest::theWindowIsTheSchedule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("the window") << "ScheduleWindow"
                                << "morvelin::ui::ScheduleWindow";
    QTest::newRow("the table beside the charts") << "scheduleSplit"
                                                 << "QSplitter";
    QTest::newRow("the table") << "scheduleTable"
                               << "QTableView";
    QTest::newRow("by installment") << "byInstalment"
                                    << "QRadioButton";
    QTest::newRow("by year") << "byYear"
                             << "QRadioButton";
    QTest::newRow("export") << "exportCsv"
                            << "QPushButton";
    QTest::newRow("copy") << "copyRows"
                          << "QPushButton";
    QTest::newRow("print") << "print"
                           << "QPushButton";
    QTest::newRow("PDF") << "savePdf"
                         << "QPushButton";
}

void ScheduleModuleTest::theWindowIsTheSchedule() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    play(Monthly);
    QWidget* schedule = openSchedule();
    QVERIFY(schedule != nullptr);
    QCOMPARE(schedule->windowTitle(), QStringLiteral("Repayment schedule"));
    QWidget* part = schedule->objectName() == name ? schedule : schedule->findChild<QWidget*>(name);
    QVERIFY(part != nullptr);
    QCOMPARE(QString::fromLatin1(part->metaObject()->className()), className);
    // Both charts (Qt Charts' views, which this program does not link).
    const QList<QWidget*> widgets = schedule->findChildren<QWidget*>();
    QCOMPARE(std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) { return w->inherits("QChartView"); }), 2);
}

void ScheduleModuleTest::followsTheLoan() {
    play(Monthly);
    QWidget* schedule = openSchedule();
    QVERIFY(schedule != nullptr);
    auto* table = schedule->findChild<QTableView*>(QStringLiteral("scheduleTable"));
    QVERIFY(table != nullptr);
    const QAbstractItemModel& model = *table->model();
    QCOMPARE(model.rowCount(), 13);
    // Ten times the instalments, calculated on the main panel: the open window shows the core's
    // rows of the new loan, the loan before the first instalment first.
    backToCalculator();
    play({"click Text3", "key End", "type 0", "click Com"});
    QTRY_COMPARE(model.rowCount(), 121);
    auto computed = morvelin::computeSchedule(morvelin::loanOnScreen(core()));
    QVERIFY(std::holds_alternative<morvelin::Schedule>(computed));
    QCOMPARE(static_cast<size_t>(model.rowCount()), std::get<morvelin::Schedule>(computed).rows.size());
    QCOMPARE(model.data(model.index(120, 0)).toString(), QStringLiteral("120"));
}

// The offers compared, the module's too: opened from the calculator's menu, following the loan through
// the program's notifier.
void ScheduleModuleTest::comparesOffers() {
    play(Monthly);
    step("alt P");
    QWidget* offers = window().offersWindow();
    QVERIFY(offers != nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), offers);
    QCOMPARE(QString::fromLatin1(offers->metaObject()->className()), QStringLiteral("morvelin::ui::OffersWindow"));
    QVERIFY(!mapped(QStringLiteral("morvelin-schedule")).isEmpty());
    auto* table = offers->findChild<QTableView*>(QStringLiteral("offersTable"));
    QVERIFY(table != nullptr);
    QCOMPARE(table->model()->data(table->model()->index(1, 0)).toString(), QStringLiteral("12"));
    backToCalculator();
    play({"click Text3", "key End", "type 0", "click Com"});
    QTRY_COMPARE(table->model()->data(table->model()->index(1, 0)).toString(), QStringLiteral("120"));
    QVERIFY(boxes_.empty());
}

// A file named on the command line: the module's window opens it, and the plan's loan goes on the main
// panel through the program's core.
void ScheduleModuleTest::opensAPlanFile() {
    window().openPlan(QStringLiteral(MORVELIN_PLANS_DIR "/mortgage.morvelin"));
    QWidget* schedule = window().scheduleWindow();
    QVERIFY(schedule != nullptr && schedule->isVisible());
    QCOMPARE(textOf("Text2"), QStringLiteral("250000"));
    QCOMPARE(textOf("Text6"), QStringLiteral("2249.31"));
    auto* table = schedule->findChild<QTableView*>(QStringLiteral("scheduleTable"));
    QVERIFY(table != nullptr);
    QCOMPARE(table->model()->data(table->model()->index(0, 1)).toString(), QStringLiteral("2027-02-01"));
    QVERIFY(boxes_.empty());
}

void ScheduleModuleTest::aModuleThatCannotLoadIsSaidSo() {
    morvelin::ui::MainWindow lost(morvelin::ui::ScheduleOpener(QStringLiteral("/nonexistent/morvelin-schedule.so")));
    lost.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lost));
    lost.openSchedule();
    QCOMPARE(lost.scheduleWindow(), nullptr);
    QCOMPARE(boxes_.size(), size_t{1});
    QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("The repayment schedule cannot be shown: ")),
             qPrintable(boxes_[0].text));
    QCOMPARE(boxes_[0].title, QStringLiteral("Repayment schedule"));
}

QTEST_MAIN(ScheduleModuleTest)
#include "schedule_module_test.moc"
