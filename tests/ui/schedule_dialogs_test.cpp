// The schedule window's keys and file dialogs beside the calculator's: no access key of the window
// repeats one of the calculator's menus, so that pressing one twice never saves a file unasked, and
// each file dialog is titled after what it does and opens in the folder last used for its kind.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "plan_fixture.h"
#include "schedule/file_dialogs.h"

using morvelin::ui::FileKind;

namespace {

QString plansDir() { return QStringLiteral(MORVELIN_PLANS_DIR); }

// Every access key the window's controls, labels and groups mark, with the text that marks it.
QList<std::pair<QKeySequence, QString>> accessKeys(const QWidget& window) {
    QList<std::pair<QKeySequence, QString>> keys;
    auto mark = [&keys](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) keys.push_back({key, text});
    };
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) mark(b->text());
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() != nullptr) mark(l->text());
    for (const QGroupBox* g : window.findChildren<QGroupBox*>()) mark(g->title());
    return keys;
}

}  // namespace

class ScheduleDialogsTest : public PlanFixture {
    Q_OBJECT

private slots:
    void noAccessKeyOfTheCalculatorsMenus_data();
    void noAccessKeyOfTheCalculatorsMenus();
    void altSTwiceSavesNothing();
    void fileDialogs_data();
    void fileDialogs();
};

void ScheduleDialogsTest::noAccessKeyOfTheCalculatorsMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Schedule") << "Schedule";
    QTest::newRow("About") << "About";
}

// The calculator's menu bar takes Alt with the letter of each menu: none of the schedule window's
// controls marks it, and no two of them mark the same.
void ScheduleDialogsTest::noAccessKeyOfTheCalculatorsMenus() {
    QFETCH(QString, menu);
    play(Mortgage);
    QVERIFY(openSchedule());
    QKeySequence menuKey;
    for (QAction* action : window().menuBar()->actions())
        if (action->text().remove(u'&') == menu) menuKey = QKeySequence::mnemonic(action->text());
    QVERIFY(!menuKey.isEmpty());
    QList<QKeySequence> seen;
    for (const auto& [key, text] : accessKeys(*opened())) {
        QVERIFY2(key != menuKey, qPrintable(text));
        QVERIFY2(!seen.contains(key), qPrintable(text));
        seen << key;
    }
    QVERIFY(seen.size() >= 14);
}

// Alt+S brings the schedule window; pressed again there it does nothing. Ctrl+S saves the plan.
void ScheduleDialogsTest::altSTwiceSavesNothing() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    press(Qt::Key_S, Qt::AltModifier);
    // An access key clicks its button after a short delay: the next one's click comes after it.
    press(Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(button("byYear")->isChecked());
    dialogs_.failIfAny();  // no file dialog opened
    QVERIFY(opened()->isWindowModified());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.morvelin"));
    answerFileDialog(path);
    press(Qt::Key_S, Qt::ControlModifier);
    dialogs_.failIfAny();
    QVERIFY(QFile::exists(path));
    QVERIFY(!opened()->isWindowModified());
    QVERIFY(boxes_.empty());
}

void ScheduleDialogsTest::fileDialogs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");  // with its modifier
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");  // chosen: in the test plans, copied, when it is opened
    QTest::newRow("Save plan") << int(FileKind::Plan) << int(Qt::Key_S) << int(Qt::ControlModifier) << "Save the plan"
                               << "plan.morvelin";
    QTest::newRow("Open plan") << int(FileKind::Plan) << int(Qt::Key_O) << int(Qt::ControlModifier) << "Open a plan"
                               << "mortgage.morvelin";
    QTest::newRow("Export CSV") << int(FileKind::Csv) << int(Qt::Key_X) << int(Qt::AltModifier)
                                << "Export the schedule as CSV"
                                << "schedule.csv";
    QTest::newRow("Save as PDF") << int(FileKind::Pdf) << int(Qt::Key_D) << int(Qt::AltModifier)
                                 << "Save the schedule as PDF"
                                 << "schedule.pdf";
}

// The first time, a dialog opens in the home folder; once a file is chosen, the dialogs for that
// kind of file open in its folder, those of the other kinds where they did.
void ScheduleDialogsTest::fileDialogs() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(int, modifier);
    QFETCH(QString, title);
    QFETCH(QString, file);
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool opening = file == u"mortgage.morvelin";
    if (opening) QVERIFY(QFile::copy(QDir(plansDir()).filePath(file), dir.filePath(file)));
    QStringList titles, folders;
    for (int time = 0; time < 2; ++time) {
        // A file saved twice under one name would be asked about.
        const QString path = dir.filePath(opening || time == 0 ? file : QStringLiteral("again-") + file);
        dialogs_.expect<QFileDialog>([&titles, &folders, path](QFileDialog& dialog) {
            titles << dialog.windowTitle();
            folders << dialog.directory().absolutePath();
            chooseFile(dialog, path);
        });
        press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifier));
        // An access key clicks its button after a short delay.
        QTRY_COMPARE(titles.size(), time + 1);
        QTRY_VERIFY(QFile::exists(path));
        dialogs_.failIfAny();
    }
    QCOMPARE(titles, QStringList({title, title}));
    QCOMPARE(folders, QStringList({QDir::homePath(), QDir(dir.path()).absolutePath()}));
    for (FileKind other : {FileKind::Plan, FileKind::Csv, FileKind::Pdf})
        QCOMPARE(morvelin::ui::lastFolder(other),
                 other == FileKind(kind) ? QDir(dir.path()).absolutePath() : QDir::homePath());
    QVERIFY(boxes_.empty());
}

QTEST_MAIN(ScheduleDialogsTest)
#include "schedule_dialogs_test.moc"
