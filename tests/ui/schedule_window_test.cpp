// The repayment schedule's window under real mouse and key events: opening it from the calculator,
// its rows and views, export, copy, PDF, and how it follows the loan on the main panel.
#include "schedule/schedule_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QPrintDialog>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>

#include "calc/loan_on_screen.h"
#include "file_size_limit.h"
#include "loan/schedule_export.h"
#include "schedule/message_text.h"
#include "schedule/money.h"
#include "schedule/schedule_model.h"
#include "window_fixture.h"

using morvelin::Schedule;
using morvelin::ScheduleRefusal;
using morvelin::ui::ScheduleWindow;

namespace {

// 100000 over 12 monthly instalments at 10 % a year.
const QStringList Monthly = loanSteps("100000", "12", "12", "10");
// Two years of it.
const QStringList TwoYears = loanSteps("100000", "24", "12", "10");

// What the table shows, as tab-separated lines under its header (the clipboard's format).
QString tableText(const QAbstractItemModel& model, const std::vector<int>& rows) {
    QString text;
    auto line = [&text](const QStringList& cells) { text += cells.join(u'\t') + u'\n'; };
    QStringList header;
    for (int c = 0; c < model.columnCount(); ++c) header << model.headerData(c, Qt::Horizontal).toString();
    line(header);
    for (int r : rows) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.data(model.index(r, c)).toString();
        line(cells);
    }
    return text;
}

// What the table shows of the core's rows: the clipboard's lines, each amount as the locale writes it.
QString shownText(const Schedule& schedule, const std::vector<int>& rows, bool byYear) {
    constexpr qsizetype FirstAmount = 3;  // the whole numbers come first in both views
    const QLocale locale;
    QStringList lines = QString::fromStdString(morvelin::scheduleTsv(schedule, rows, byYear)).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList cells = lines[i].split(u'\t');
        for (qsizetype c = FirstAmount; c < cells.size(); ++c)
            cells[c] = morvelin::ui::moneyText(cells[c].toStdU16String(), locale);
        lines[i] = cells.join(u'\t');
    }
    return lines.join(u'\n');
}

std::vector<int> allRows(const QAbstractItemModel& model) {
    std::vector<int> rows;
    for (int r = 0; r < model.rowCount(); ++r) rows.push_back(r);
    return rows;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ScheduleWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void rowsAndColumns_data();
    void rowsAndColumns();
    void amountsAsTheLocaleWritesThem_data();
    void amountsAsTheLocaleWritesThem();
    void byYearSwitch_data();
    void byYearSwitch();
    void exportCsv_data();
    void exportCsv();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void writeThatFailsOnTheWay_data();
    void writeThatFailsOnTheWay();
    void savePdf_data();
    void savePdf();
    void printAsksForAPrinter();
    void copiesSelectedRows_data();
    void copiesSelectedRows();
    void followsTheLoan_data();
    void followsTheLoan();
    void keepsItsRowsWhileTheLoanStays();
    void refusal_data();
    void refusal();
    void longLoans_data();
    void longLoans();
    void yearLabelsStandAtTheirBars_data();
    void yearLabelsStandAtTheirBars();
    void arrowsMoveThroughTheRows();
    void windowKeys_data();
    void windowKeys();
    void accessKeys();
    void accessibleNames_data();
    void accessibleNames();
    void leavesTheCalculatorAsItWas();
    void opensBesideTheCalculator();

private:
    // Opens the schedule by Alt+S from the calculator, as the user would.
    ScheduleWindow* openSchedule();
    // Activates the calculator again, as a click on it would.
    void backToCalculator();
    // The core's schedule of the loan on the main panel.
    Schedule coreSchedule();
    // The schedule window that the calculator has opened; nullptr before.
    ScheduleWindow* shown() { return qobject_cast<ScheduleWindow*>(window().scheduleWindow()); }
    QTableView* table() { return shown()->table(); }
    QAbstractButton* scheduleButton(const char* name);
    // Presses `key` in the schedule window, where its focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // What a file dialog offered: the file name it proposed, its file types and the one selected.
    struct Offered {
        QString file;
        QStringList types;
        QString selected;
    };
    // Answers the next file dialog with `path` (and the file type `type`, when given), as the Save
    // button does; what it offered goes to `offered`.
    void answerFileDialog(const QString& path, Offered* offered = nullptr, const QString& type = {});
    QString statusText() { return shown()->status()->text(); }
};

ScheduleWindow* ScheduleWindowTest::openSchedule() {
    step("alt S");
    ScheduleWindow* schedule = shown();
    // Active for the platform first, then for the widgets, which move the keyboard over.
    if (schedule == nullptr || !QTest::qWaitFor([schedule] { return QApplication::activeWindow() == schedule; }))
        return nullptr;
    return schedule;
}

void ScheduleWindowTest::backToCalculator() {
    reactivate();
    QTRY_COMPARE(QApplication::activeWindow(), &window());
}

Schedule ScheduleWindowTest::coreSchedule() {
    auto result = morvelin::computeSchedule(morvelin::loanOnScreen(core()));
    if (!std::holds_alternative<Schedule>(result)) return {};
    return std::get<Schedule>(std::move(result));
}

QAbstractButton* ScheduleWindowTest::scheduleButton(const char* name) {
    return shown()->findChild<QAbstractButton*>(QLatin1String(name));
}

void ScheduleWindowTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && focus->window() == shown());
    QTest::keyClick(focus, key, modifiers);
}

void ScheduleWindowTest::answerFileDialog(const QString& path, Offered* offered, const QString& type) {
    dialogs_.expect<QFileDialog>([path, offered, type](QFileDialog& dialog) {
        if (offered != nullptr)
            *offered = {QFileInfo(dialog.selectedFiles().value(0)).fileName(), dialog.nameFilters(),
                        dialog.selectedNameFilter()};
        if (!type.isEmpty()) dialog.selectNameFilter(type);
        chooseFile(dialog, path);
    });
}

void ScheduleWindowTest::opens_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Alt+S") << "alt";
    QTest::newRow("Ctrl+R") << "ctrl";
    QTest::newRow("the menu bar by mouse") << "mouse";
}

void ScheduleWindowTest::opens() {
    QFETCH(QString, how);
    play(Monthly);
    QMenuBar* bar = window().menuBar();
    QCOMPARE(window().menus().schedule->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    if (how == u"alt") step("alt S");
    if (how == u"ctrl") QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    if (how == u"mouse")
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window().menus().schedule).center());

    ScheduleWindow* schedule = shown();
    QVERIFY(schedule);
    QTRY_COMPARE(QApplication::activeWindow(), schedule);
    QCOMPARE(schedule->windowTitle(), QStringLiteral("Repayment schedule"));
    QVERIFY(schedule->isWindow());
    QVERIFY(!(QApplication::activeModalWidget()));
    // Resizable, unlike the calculator.
    QVERIFY(schedule->minimumSize() != schedule->maximumSize());
    // Row k is what the status panel shows for k, with the instalment's own split.
    const QAbstractItemModel& model = *table()->model();
    QCOMPARE(model.rowCount(), 13);
    const QStringList first = {"1",         "1",         "1",        "8,791.59", "833.33",   "7,958.26",
                               "96,707.49", "92,041.74", "4,665.75", "8,791.59", "7,958.26", "833.33"};
    for (int c = 0; c < first.size(); ++c) QCOMPARE(model.data(model.index(1, c)).toString(), first[c]);
    // The loan's figures at the top.
    QCOMPARE(schedule->findChild<QLabel*>("figure0")->text(), QStringLiteral("100,000.00"));
    QCOMPARE(schedule->findChild<QLabel*>("figure4")->text(), QStringLiteral("8,791.59"));
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::rowsAndColumns_data() {
    QTest::addColumn<bool>("byYear");
    QTest::newRow("by instalment") << false;
    QTest::newRow("by year") << true;
}

// Every cell as the core's clipboard text has it, its amounts as the locale writes them: the same
// header, the same rows, in order.
void ScheduleWindowTest::rowsAndColumns() {
    QFETCH(bool, byYear);
    play(TwoYears);
    QVERIFY(openSchedule());
    if (byYear) QTest::mouseClick(scheduleButton("byYear"), Qt::LeftButton);
    const QAbstractItemModel& model = *table()->model();
    const Schedule schedule = coreSchedule();
    const std::vector<int> rows = allRows(model);
    QCOMPARE(tableText(model, rows), shownText(schedule, rows, byYear));
    QCOMPARE(model.rowCount(), byYear ? 2 : 25);
    // Figures stand right-aligned; the header stays above the rows, the row numbers are a column.
    for (int c = 0; c < model.columnCount(); ++c)
        QVERIFY(model.data(model.index(1, c), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    QVERIFY(table()->horizontalHeader()->isVisible());
    QVERIFY(!table()->verticalHeader()->isVisible());
}

void ScheduleWindowTest::amountsAsTheLocaleWritesThem_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("firstRow");  // instalment 1: payment, interest, principal, outstanding total
    QTest::addColumn<QStringList>("figures");   // the loan's seven figures above the table
    QTest::newRow("en-US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{"8,768.35", "791.67", "7,976.68", "96,451.85"}
                           << QStringList{"100,000.00", "12", "12", "9.5", "8,768.35", "105,220.20", "5,220.20"};
    QTest::newRow("de-DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringList{"8.768,35", "791,67", "7.976,68", "96.451,85"}
                           << QStringList{"100.000,00", "12", "12", "9,5", "8.768,35", "105.220,20", "5.220,20"};
    const QString thin(QChar(0x202F));
    QTest::newRow("fr-FR")
        << QLocale(QLocale::French, QLocale::France)
        << QStringList{"8" + thin + "768,35", "791,67", "7" + thin + "976,68", "96" + thin + "451,85"}
        << QStringList{"100" + thin + "000,00", "12", "12", "9,5", "8" + thin + "768,35", "105" + thin + "220,20",
                       "5" + thin + "220,20"};
}

// Amounts with two decimals in the locale's way, right-aligned so that their decimal signs line
// up; counts whole; the rate with its own decimals. The main window's fields keep their texts.
void ScheduleWindowTest::amountsAsTheLocaleWritesThem() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, figures);
    QLocale::setDefault(locale);
    play(loanSteps("100000", "12", "12", "9.5"));
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    const QAbstractItemModel& model = *table()->model();
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("1"));
    for (int c = 0; c < firstRow.size(); ++c) QCOMPARE(model.data(model.index(1, 3 + c)).toString(), firstRow[c]);
    QCOMPARE(model.data(model.index(12, 6)).toString(), "0" + locale.decimalPoint() + "00");
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            QVERIFY(model.data(model.index(r, c), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    for (int i = 0; i < figures.size(); ++i) {
        auto* figure = schedule->findChild<QLabel*>(QStringLiteral("figure%1").arg(i));
        QCOMPARE(figure->text(), figures[i]);
        QVERIFY(figure->alignment() & Qt::AlignRight);
    }
    // The charts' amounts too, from 0 up to the principal.
    auto* balance = schedule->findChild<QChartView*>(QStringLiteral("balanceChart"));
    auto* amounts = qobject_cast<QCategoryAxis*>(balance->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(amounts);
    QCOMPARE(amounts->categoriesLabels().front(), "0" + locale.decimalPoint() + "00");
    QCOMPARE(amounts->categoriesLabels().back(), figures[0]);
    QCOMPARE(textOf("Text6"), QStringLiteral("8768.35"));
    QCOMPARE(textOf("Text5"), QStringLiteral("9.5"));
}

void ScheduleWindowTest::byYearSwitch_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("Alt+Y, then Alt+N") << true;
    QTest::newRow("by mouse") << false;
}

void ScheduleWindowTest::byYearSwitch() {
    QFETCH(bool, byKeys);
    play(TwoYears);
    QVERIFY(openSchedule());
    const Schedule schedule = coreSchedule();
    const auto years = morvelin::yearTotals(schedule);
    QCOMPARE(years.size(), size_t(2));

    if (byKeys)
        press(Qt::Key_Y, Qt::AltModifier);
    else
        QTest::mouseClick(scheduleButton("byYear"), Qt::LeftButton);
    const QAbstractItemModel& model = *table()->model();
    QTRY_COMPARE(model.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(model.data(model.index(r, 0)).toString(), QString::number(years[r].year));
        QCOMPARE(model.data(model.index(r, 3)).toString(), morvelin::ui::moneyText(years[r].payment, QLocale()));
        QCOMPARE(model.data(model.index(r, 4)).toString(), morvelin::ui::moneyText(years[r].interest, QLocale()));
        QCOMPARE(model.data(model.index(r, 5)).toString(), morvelin::ui::moneyText(years[r].principal, QLocale()));
    }
    QCOMPARE(table()->accessibleName(), QStringLiteral("Repayment schedule by year"));

    if (byKeys)
        press(Qt::Key_N, Qt::AltModifier);
    else
        QTest::mouseClick(scheduleButton("byInstalment"), Qt::LeftButton);
    QTRY_COMPARE(model.rowCount(), 25);
    QCOMPARE(model.data(model.index(24, 0)).toString(), QStringLiteral("24"));
}

void ScheduleWindowTest::exportCsv_data() {
    QTest::addColumn<bool>("byYear");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("type");  // the file type the user picks; empty: the one selected
    QTest::addColumn<morvelin::CsvForm>("form");
    QTest::addColumn<QString>("proposed");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString semicolons = QStringLiteral("CSV, semicolon-separated, decimal comma (*.csv)");
    const QString commas = QStringLiteral("CSV, comma-separated, decimal point (*.csv)");
    using morvelin::CsvForm;
    QTest::newRow("en-US: commas by default")
        << false << english << QString() << CsvForm::CommaDecimalPoint << "schedule-100000-24x12-10.csv";
    QTest::newRow("en-US, by year") << true << english << QString() << CsvForm::CommaDecimalPoint
                                    << "schedule-by-year-100000-24x12-10.csv";
    QTest::newRow("de-DE: semicolons by default")
        << false << german << QString() << CsvForm::SemicolonDecimalComma << "schedule-100000-24x12-10.csv";
    QTest::newRow("de-DE, by year") << true << german << QString() << CsvForm::SemicolonDecimalComma
                                    << "schedule-by-year-100000-24x12-10.csv";
    QTest::newRow("de-DE, commas picked")
        << false << german << commas << CsvForm::CommaDecimalPoint << "schedule-100000-24x12-10.csv";
    QTest::newRow("en-US, semicolons picked")
        << false << english << semicolons << CsvForm::SemicolonDecimalComma << "schedule-100000-24x12-10.csv";
}

// The save dialog proposes the loan's file name and offers both forms of CSV, the one the locale's
// spreadsheets read selected; the file is the core's CSV in the form picked, and the status line says
// what went where.
void ScheduleWindowTest::exportCsv() {
    QFETCH(bool, byYear);
    QFETCH(QLocale, locale);
    QFETCH(QString, type);
    QFETCH(morvelin::CsvForm, form);
    QFETCH(QString, proposed);
    QLocale::setDefault(locale);
    play(TwoYears);
    QVERIFY(openSchedule());
    if (byYear) press(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(scheduleButton("byYear")->isChecked(), byYear);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("loan.csv"));
    Offered offered;
    answerFileDialog(path, &offered, type);
    press(Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(contents(path), QByteArray::fromStdString(morvelin::scheduleCsv(coreSchedule(), byYear, form)));
    QCOMPARE(offered.file, proposed);
    QCOMPARE(offered.types, QStringList({"CSV, comma-separated, decimal point (*.csv)",
                                         "CSV, semicolon-separated, decimal comma (*.csv)"}));
    QCOMPARE(offered.selected, offered.types[locale.decimalPoint() == u"," ? 1 : 0]);
    // Nothing else was left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"loan.csv"});
    const QString formName = form == morvelin::CsvForm::CommaDecimalPoint
                                 ? QStringLiteral("comma-separated, decimal point")
                                 : QStringLiteral("semicolon-separated, decimal comma");
    QCOMPARE(statusText(), QStringLiteral("Saved the schedule %1 as CSV (%2) in %3.")
                               .arg(byYear ? "by year" : "by installment", formName, QDir::toNativeSeparators(path)));
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::failedWriteLeavesNothing_data() {
    QTest::addColumn<QString>("name");  // inside a fresh temporary folder
    QTest::addColumn<bool>("pdf");
    QTest::newRow("no such folder") << "missing/loan.csv" << false;
    QTest::newRow("a file where the folder should be") << "plain/loan.csv" << false;
    QTest::newRow("the name of a folder") << "folder" << false;
    QTest::newRow("read-only folder") << "locked/loan.csv" << false;
    QTest::newRow("PDF into no such folder") << "missing/loan.pdf" << true;
    QTest::newRow("PDF into a read-only folder") << "locked/loan.pdf" << true;
}

void ScheduleWindowTest::failedWriteLeavesNothing() {
    QFETCH(QString, name);
    QFETCH(bool, pdf);
    play(Monthly);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("folder")) && root.mkdir(QStringLiteral("locked")));
    QFile plain(root.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile::setPermissions(root.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    const auto before = root.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (name.startsWith(u"locked/") && QFileInfo(root.filePath(QStringLiteral("locked"))).isWritable())
        QSKIP("this user may write into a read-only folder");

    const QString path = root.filePath(name);
    if (pdf)
        schedule->savePdfTo(path);
    else
        schedule->exportCsvTo(path, morvelin::CsvForm::CommaDecimalPoint);
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].title, QStringLiteral("Repayment schedule"));
    QCOMPARE(
        statusText(),
        QStringLiteral("Nothing was saved: the file %1 could not be written.").arg(QDir::toNativeSeparators(path)));
    QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                       QStringLiteral(" could not be written: ")),
             qPrintable(boxes_[0].text));
    QVERIFY(boxes_[0].okOnly);
    // No file, whole or partial, and no temporary one beside it.
    QCOMPARE(root.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    for (const char* inside : {"folder", "locked"}) QVERIFY(QDir(root.filePath(QLatin1String(inside))).isEmpty());
    QFile::setPermissions(root.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ScheduleWindowTest::writeThatFailsOnTheWay_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<int>("room");     // bytes the file may take before the disk refuses
    QTest::addColumn<QString>("why");  // in the message: the system's reason, or none
    const QString full = QString::fromLocal8Bit(std::strerror(EFBIG));
    // A short file waits in the write buffer and meets the disk at the last flush; a long one on the way.
    QTest::newRow("short CSV, no room at all") << Monthly << false << 0 << full;
    QTest::newRow("long CSV, no room at all") << loanSteps("100000", "240", "12", "8") << false << 0 << full;
    QTest::newRow("CSV cut short") << TwoYears << false << 1000 << QString();
    QTest::newRow("PDF, no room at all") << Monthly << true << 0 << full;
    QTest::newRow("PDF cut short") << Monthly << true << 1000 << full;
}

// A disk that fills up while the file is written: the message says what happened in one sentence,
// with the system's reason when it gave one, and no file, whole or partial, is left behind.
void ScheduleWindowTest::writeThatFailsOnTheWay() {
    QFETCH(QStringList, steps);
    QFETCH(bool, pdf);
    QFETCH(int, room);
    QFETCH(QString, why);
    play(steps);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(pdf ? QStringLiteral("loan.pdf") : QStringLiteral("loan.csv"));
    {
        FileSizeLimit limit(static_cast<rlim_t>(room));
        QVERIFY(limit.set());
        if (pdf)
            schedule->savePdfTo(path);
        else
            schedule->exportCsvTo(path, morvelin::CsvForm::CommaDecimalPoint);
    }
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].title, QStringLiteral("Repayment schedule"));
    const QString file = QDir::toNativeSeparators(path);
    QCOMPARE(boxes_[0].text,
             why.isEmpty() ? QStringLiteral("The file %1 could not be written. Nothing was saved.").arg(file)
                           : QStringLiteral("The file %1 could not be written: %2. Nothing was saved.").arg(file, why));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void ScheduleWindowTest::savePdf_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("fewestPages");
    QTest::addColumn<int>("mostPages");
    QTest::addColumn<QString>("proposed");
    // The figures and the charts fill the first page; the table follows on pages of its own, the
    // totals under its last row.
    QTest::newRow("12 instalments: one page of rows") << Monthly << 2 << 2 << "schedule-100000-12x12-10.pdf";
    QTest::newRow("240 instalments: several pages of rows")
        << loanSteps("100000", "240", "12", "8") << 4 << 20 << "schedule-100000-240x12-8.pdf";
}

void ScheduleWindowTest::savePdf() {
    QFETCH(QStringList, steps);
    QFETCH(int, fewestPages);
    QFETCH(int, mostPages);
    QFETCH(QString, proposed);
    play(steps);
    QVERIFY(openSchedule());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("loan.pdf"));
    Offered offered;
    answerFileDialog(path, &offered);
    press(Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(offered.file, proposed);
    const QByteArray pdf = contents(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const auto pages = static_cast<int>(pdf.count("/Type /Page\n"));
    QVERIFY2(pages >= fewestPages && pages <= mostPages, qPrintable(QString::number(pages)));
    QCOMPARE(statusText(), QStringLiteral("Saved the schedule by installment as PDF (%1 pages) in %2.")
                               .arg(pages)
                               .arg(QDir::toNativeSeparators(path)));
    // A4 across: 842 by 595 points.
    QCOMPARE(pdf.count("/MediaBox [0 0 842.000000 595.000000]"), pages);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"loan.pdf"});
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::printAsksForAPrinter() {
    play(Monthly);
    QVERIFY(openSchedule());
    bool asked = false;
    dialogs_.expect<QPrintDialog>([&asked](QPrintDialog& dialog) {
        asked = true;
        dialog.reject();
    });
    press(Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(asked);
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::copiesSelectedRows_data() {
    QTest::addColumn<bool>("byYear");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("decimalSign");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("rows 1 to 3 by Alt+P") << false << "alt" << std::vector<int>{1, 2, 3} << english << '.';
    QTest::newRow("rows 1 to 3 by Ctrl+C") << false << "ctrl" << std::vector<int>{1, 2, 3} << english << '.';
    QTest::newRow("both years by the Copy button") << true << "mouse" << std::vector<int>{0, 1} << english << '.';
    QTest::newRow("de-DE: decimal commas") << false << "ctrl" << std::vector<int>{1, 2, 3} << german << ',';
    QTest::newRow("de-DE, one year") << true << "alt" << std::vector<int>{1} << german << ',';
}

// Copy writes the figures with the locale's decimal sign, so that a paste into its spreadsheets
// gives numbers.
void ScheduleWindowTest::copiesSelectedRows() {
    QFETCH(bool, byYear);
    QFETCH(QString, key);
    QFETCH(std::vector<int>, rows);
    QFETCH(QLocale, locale);
    QFETCH(char, decimalSign);
    QLocale::setDefault(locale);
    play(TwoYears);
    QVERIFY(openSchedule());
    if (byYear) press(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(scheduleButton("byYear")->isChecked(), byYear);
    // Select by keys: click the first row, then Shift+Down to the last.
    QTableView* view = table();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(rows.front(), 3)).center());
    for (size_t i = 1; i < rows.size(); ++i) QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    if (key == u"alt") press(Qt::Key_P, Qt::AltModifier);
    if (key == u"ctrl") press(Qt::Key_C, Qt::ControlModifier);
    if (key == u"mouse") QTest::mouseClick(scheduleButton("copyRows"), Qt::LeftButton);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(morvelin::scheduleTsv(coreSchedule(), rows, byYear, decimalSign)));
    const QString copied = rows.size() == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows.size());
    QCOMPARE(statusText(), QStringLiteral("Copied %1 to the clipboard, with the header and \"%2\" as decimal sign.")
                               .arg(copied, QChar::fromLatin1(decimalSign)));
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(shown()->status());
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), statusText());
}

void ScheduleWindowTest::followsTheLoan_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("while it is open") << false;
    QTest::newRow("while it is closed by Escape, opened again by Ctrl+R") << true;
}

// A new figure on the main panel empties the open schedule at once; calculating again shows the new
// loan. A closed window shows the new loan when it opens again, never the old one.
void ScheduleWindowTest::followsTheLoan() {
    QFETCH(bool, closed);
    play(Monthly);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    if (closed) {
        press(Qt::Key_Escape);
        QTRY_VERIFY(!schedule->isVisible());
    }
    backToCalculator();
    play({"click Text2", "type 250000"});
    auto* message = schedule->findChild<QLabel*>("scheduleMessage");
    if (!closed) {
        auto refused = morvelin::computeSchedule(morvelin::loanOnScreen(core()));
        QVERIFY(std::holds_alternative<ScheduleRefusal>(refused));
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QString::fromStdU16String(std::get<ScheduleRefusal>(refused).message));
        QCOMPARE(table()->model()->rowCount(), 0);
        QVERIFY(!scheduleButton("exportCsv")->isEnabled());
        QCOMPARE(schedule->findChild<QLabel*>("figure0")->text(), QString());
    }

    play({"click Com"});
    if (closed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::activeWindow(), schedule);
        QCOMPARE(shown(), schedule);
    }
    QVERIFY(!message->isVisible());
    QCOMPARE(schedule->findChild<QLabel*>("figure0")->text(), QStringLiteral("250,000.00"));
    const QAbstractItemModel& model = *table()->model();
    const std::vector<int> rows = allRows(model);
    QCOMPARE(tableText(model, rows), shownText(coreSchedule(), rows, false));
    QVERIFY(scheduleButton("exportCsv")->isEnabled());
    QVERIFY(boxes_.empty());
}

// Scrolling, switching views and work on the calculator that leaves the figures as they are read
// the rows already computed: the schedule is the same one throughout.
void ScheduleWindowTest::keepsItsRowsWhileTheLoanStays() {
    play(loanSteps("100000", "9999", "365", "10"));
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    const Schedule* rows = schedule->model().schedule();
    QVERIFY(rows != nullptr);
    QCOMPARE(table()->model()->rowCount(), 10000);
    table()->setFocus();
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_PageUp);
    table()->scrollToTop();
    press(Qt::Key_Y, Qt::AltModifier);
    press(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(schedule->model().schedule(), rows);
    backToCalculator();
    // The focus moves and the status panel opens and answers: the main panel's figures stay.
    play({"key Tab", "click Command2", "click Text1", "type 5000", "click Com"});
    QCOMPARE(schedule->model().schedule(), rows);
    QCOMPARE(textOf("Text10"), QString::fromStdU16String(rows->rows[5000].paid.total));
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::refusal_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("nothing calculated") << QStringList{};
    QTest::newRow("figures typed, not calculated")
        << QStringList{"click Text2", "type 100000", "key Tab", "type 12", "key Tab", "type 12", "key Tab", "type 10"};
    QTest::newRow("rate below 0.01") << loanSteps("100000", "12", "12", "0.005");
}

// Without a complete loan the window opens all the same and says, in the core's words, what is missing.
void ScheduleWindowTest::refusal() {
    QFETCH(QStringList, steps);
    play(steps);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    auto refused = morvelin::computeSchedule(morvelin::loanOnScreen(core()));
    QVERIFY(std::holds_alternative<ScheduleRefusal>(refused));
    auto* message = schedule->findChild<QLabel*>("scheduleMessage");
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QString::fromStdU16String(std::get<ScheduleRefusal>(refused).message));
    QVERIFY(!message->text().isEmpty());
    QCOMPARE(table()->model()->rowCount(), 0);
    for (const char* name : {"exportCsv", "copyRows", "print", "savePdf", "byYear"})
        QVERIFY2(!scheduleButton(name)->isEnabled(), name);
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::longLoans_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("firstMarked");  // 0: no note; -1: no schedule at all
    QTest::addColumn<QString>("said");     // in the note or the refusal
    QTest::newRow("repaid after 2242 of 9999 installments")
        << loanSteps("3500000", "9999", "12", "8.5") << 2242 << "repaid after 2242 installments";
    QTest::newRow("the last installment absorbs the rounding")
        << loanSteps("1000000", "9999", "12", "0.5") << 9998 << "the last installment absorbs 471.37";
    QTest::newRow("never repaid") << loanSteps("250000", "9999", "12", "7") << -1 << "never repaid";
    QTest::newRow("a loan that makes sense to its end") << TwoYears << 0 << QString();
}

// Where the figures stop meaning anything, the window says so above the table in the core's words,
// marks the rows from there on for the eye and for a screen reader, and its charts stop before them;
// the marked rows show every digit of their figures.
void ScheduleWindowTest::longLoans() {
    QFETCH(QStringList, steps);
    QFETCH(int, firstMarked);
    QFETCH(QString, said);
    play(steps);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    auto* note = schedule->findChild<QLabel*>("scheduleNote");
    auto* message = schedule->findChild<QLabel*>("scheduleMessage");
    const QAbstractItemModel& model = *table()->model();
    if (firstMarked < 0) {
        QVERIFY(message->isVisible());
        QVERIFY2(message->text().contains(said), qPrintable(message->text()));
        QVERIFY(!note->isVisible());
        QCOMPARE(model.rowCount(), 0);
        return;
    }
    const Schedule core = coreSchedule();
    QCOMPARE(core.note.has_value(), firstMarked > 0);
    QCOMPARE(note->isVisible(), firstMarked > 0);
    const int last = model.rowCount() - 1;
    auto markedRow = [&model](int row) { return model.data(model.index(row, 3), Qt::BackgroundRole).isValid(); };
    if (firstMarked > 0) {
        QCOMPARE(core.note->firstK, firstMarked);
        // The core's message, its figures written as the table writes them.
        QCOMPARE(note->text(), morvelin::ui::messageText(core.note->message, QLocale()));
        QVERIFY2(note->text().contains(said), qPrintable(note->text()));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(note);
        QVERIFY(face && face->text(QAccessible::Name).contains(note->text()));
        QVERIFY(!markedRow(firstMarked - 1));
        QVERIFY(markedRow(firstMarked) && markedRow(last));
        QVERIFY(!model.data(model.index(firstMarked, 0), Qt::DecorationRole).isNull());
        // A screen reader in a marked cell hears the note as the cell's description.
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table());
        QVERIFY(cells && cells->tableInterface());
        QAccessibleInterface* cell = cells->tableInterface()->cellAt(firstMarked, 4);
        QVERIFY(cell);
        QVERIFY2(cell->text(QAccessible::Description).contains(note->text()),
                 qPrintable(cell->text(QAccessible::Description)));
        QVERIFY(cells->tableInterface()->cellAt(firstMarked - 1, 4)->text(QAccessible::Description).isEmpty());
    } else {
        for (int r = 0; r <= last; ++r) QVERIFY(!markedRow(r));
    }
    // The columns fit the figures of the rows that make sense; the runaway ones of the marked rows
    // would push the rest of the row out of the window.
    const QFontMetrics cells(table()->font());
    const int sensible = firstMarked > 0 ? firstMarked - 1 : last;
    int widestMarked = 0;
    for (int c = 3; c < model.columnCount(); ++c) {
        QVERIFY(cells.horizontalAdvance(model.data(model.index(sensible, c)).toString()) < table()->columnWidth(c));
        widestMarked = std::max(widestMarked, cells.horizontalAdvance(model.data(model.index(last - 1, c)).toString()) -
                                                  table()->columnWidth(c));
    }
    if (said.contains(u"repaid after")) QVERIFY(widestMarked > 0);
    // Every digit of the runaway figures, in the locale's way: no exponent, nothing rounded away.
    const QString lastRows = tableText(model, {last - 1, last});
    QCOMPARE(lastRows, shownText(core, {last - 1, last}, false));
    QVERIFY2(!lastRows.contains(u'E'), qPrintable(lastRows));

    // The charts draw the instalments before the first marked one, and the years before the first
    // that holds one.
    const int drawnUpTo = firstMarked > 0 ? firstMarked - 1 : last;
    auto* balance = schedule->findChild<QChartView*>(QStringLiteral("balanceChart"));
    auto* line = qobject_cast<QLineSeries*>(balance->chart()->series().value(0));
    QVERIFY(line && !line->points().isEmpty());
    QCOMPARE(line->points().back().x(), static_cast<double>(drawnUpTo));
    const auto years = morvelin::yearTotals(core);
    const auto drawnYears = std::count_if(years.begin(), years.end(), [&](const morvelin::ScheduleYear& y) {
        return firstMarked == 0 || y.lastK < firstMarked;
    });
    auto* bars = qobject_cast<QStackedBarSeries*>(
        schedule->findChild<QChartView*>(QStringLiteral("yearsChart"))->chart()->series().value(0));
    QVERIFY(bars && !bars->barSets().isEmpty());
    QCOMPARE(bars->barSets().front()->count(), static_cast<qsizetype>(drawnYears));

    // By year, the years that hold a marked instalment are marked.
    press(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(model.rowCount(), static_cast<int>(years.size()));
    for (int r = 0; r < model.rowCount(); ++r) QCOMPARE(markedRow(r), r >= drawnYears);
    QVERIFY(boxes_.empty());
}

void ScheduleWindowTest::yearLabelsStandAtTheirBars_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("monthly, two years") << TwoYears << QStringList{"1", "2"};
    QTest::newRow("one installment every two years")
        << loanSteps("100000", "5", "0.5", "10") << QStringList{"2", "4", "6", "8", "10"};
    QTest::newRow("one installment every ten years")
        << loanSteps("100000", "3", "0.1", "10") << QStringList{"10", "20", "30"};
}

// The bars of the yearly chart stand one beside the other, one for each year that has an
// installment; each year's label stands on the axis, at its own bar.
void ScheduleWindowTest::yearLabelsStandAtTheirBars() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, labels);
    play(steps);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    const auto years = morvelin::yearTotals(coreSchedule());
    auto* view = schedule->findChild<QChartView*>(QStringLiteral("yearsChart"));
    QVERIFY(view);
    const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto* axis = qobject_cast<QCategoryAxis*>(axes.front());
    QVERIFY(axis);
    QCOMPARE(axis->categoriesLabels(), labels);
    QCOMPARE(axis->min(), -0.5);
    QCOMPARE(axis->max(), static_cast<double>(years.size()) - 0.5);
    for (const QString& label : labels) {
        const auto bar = std::find_if(years.begin(), years.end(), [&](const morvelin::ScheduleYear& y) {
            return QString::number(y.year) == label;
        });
        QVERIFY2(bar != years.end(), qPrintable(label));
        QCOMPARE(axis->endValue(label), static_cast<double>(bar - years.begin()));
    }
}

void ScheduleWindowTest::arrowsMoveThroughTheRows() {
    play(Monthly);
    QVERIFY(openSchedule());
    QTableView* view = table();
    view->setFocus();
    QCOMPARE(view->currentIndex().row(), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 2);
    press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->currentIndex().row(), 12);
    press(Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), 11);
    // Tab leaves the table for the buttons.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), scheduleButton("exportCsv"));
}

void ScheduleWindowTest::windowKeys_data() {
    QTest::addColumn<QString>("focus");  // where the keyboard is in the schedule window
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("ends");  // the program ends (its event loop is told to quit); else the schedule closes
    QTest::newRow("Ctrl+W in the table") << "scheduleTable" << Qt::Key_W << false;
    QTest::newRow("Ctrl+W on a button") << "print" << Qt::Key_W << false;
    QTest::newRow("Ctrl+Q in the table") << "scheduleTable" << Qt::Key_Q << true;
    QTest::newRow("Ctrl+Q on a button") << "exportCsv" << Qt::Key_Q << true;
}

// Ctrl+W closes the schedule window and Ctrl+Q ends the program, as Close does, as in every window.
void ScheduleWindowTest::windowKeys() {
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(bool, ends);
    play(Monthly);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    schedule->findChild<QWidget*>(focus)->setFocus();
    press(key, Qt::ControlModifier);
    QCOMPARE(core().ended(), ends);
    QCOMPARE(window().isVisible(), !ends);
    if (!ends) QTRY_VERIFY(!schedule->isVisible());
    QVERIFY(boxes_.empty());
}

// Each control of the schedule window has an access key of its own, none on a letter whose
// underline reads as another's.
void ScheduleWindowTest::accessKeys() {
    play(Monthly);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QCOMPARE(QKeySequence::mnemonic(scheduleButton("byInstalment")->text()), QKeySequence(Qt::ALT | Qt::Key_N));
    QList<QKeySequence> keys;
    for (QAbstractButton* button : schedule->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;  // the table's corner
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(button->text()));
        for (Qt::Key unclear : {Qt::Key_I, Qt::Key_J, Qt::Key_L})
            QVERIFY2(key != QKeySequence(Qt::ALT | unclear), qPrintable(button->text()));
        keys << key;
    }
    press(Qt::Key_N, Qt::AltModifier);
    QVERIFY(scheduleButton("byInstalment")->isChecked());
}

void ScheduleWindowTest::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    const std::pair<const char*, const char*> rows[] = {
        {"scheduleTable", "Repayment schedule by installment"},
        {"balanceChart", "Outstanding principal"},
        {"yearsChart", "Principal and interest paid per year"},
        {"byInstalment", "by installment"},
        {"byYear", "by year"},
        {"exportCsv", "Export CSV"},
        {"copyRows", "Copy"},
        {"print", "Print"},
        {"savePdf", "Save as PDF"},
        // A figure reads as itself, as the window writes it; the caption beside it is its label.
        {"figure0", "100,000.00"},
        {"figure5", "105,499.08"},
        // The plan's part of the window.
        {"planSummary", "Summary"},
        {"firstInstalment", "First installment"},
        {"planChanges", "Changes"},
        {"addPrepayment", "Add prepayment"},
        {"addRegularPayment", "Add regular payment"},
        {"addRateChange", "Add rate change"},
        {"editChange", "Edit"},
        {"removeChange", "Remove"},
        {"openPlan", "Open plan"},
        {"savePlan", "Save plan"},
    };
    for (const auto& [name, accessible] : rows) QTest::newRow(name) << name << accessible;
}

void ScheduleWindowTest::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    play(Monthly);
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    auto* w = schedule->findChild<QWidget*>(name);
    QVERIFY(w);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), accessible);
}

// The schedule is a window of its own: the calculator's widgets, focus and core stay as they were.
void ScheduleWindowTest::leavesTheCalculatorAsItWas() {
    play(Monthly);
    const morvelin::Control* focus = core().focus();
    const QSize size = window().size();
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QVERIFY(!window().clientArea()->isAncestorOf(schedule));
    QCOMPARE(core().focus(), focus);
    QCOMPARE(window().size(), size);
    backToCalculator();
    QCOMPARE(QApplication::focusWidget(), widget("Com"));
    // Tab in the calculator still walks its own controls only.
    step("key Tab");
    QCOMPARE(QApplication::focusWidget(), widget("Command2"));
}

// The window opens within the screen's available area, at any scale, beside the calculator where
// the screen leaves room, and with the table's whole row in view where it has room for that. The
// suite runs this on screens of several sizes and scales (see CMakeLists.txt).
void ScheduleWindowTest::opensBesideTheCalculator() {
    play(loanSteps("100000", "240", "12", "9"));
    ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    const QRect screen = schedule->screen()->availableGeometry();
    const QRect frame = schedule->frameGeometry();
    const QRect calculator = window().frameGeometry();
    const QString where = QStringLiteral("schedule %1,%2 %3x%4 on %5x%6 beside %7,%8 %9x%10")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(calculator.x())
                              .arg(calculator.y())
                              .arg(calculator.width())
                              .arg(calculator.height());
    QVERIFY2(screen.contains(frame), qPrintable(where));
    for (const char* name : {"byInstalment", "byYear", "exportCsv", "copyRows", "print", "savePdf"}) {
        QAbstractButton* button = scheduleButton(name);
        QVERIFY2(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())), name);
    }
    const int decoration = frame.width() - schedule->width();
    const int room = std::max(screen.right() - calculator.right(), calculator.left() - screen.left()) - 8 - decoration;
    if (room >= schedule->minimumSizeHint().width()) QVERIFY2(!frame.intersects(calculator), qPrintable(where));
    const QSize wanted = schedule->defaultSize();
    if (room >= wanted.width() && screen.height() >= wanted.height() + frame.height() - schedule->height()) {
        QCOMPARE(schedule->size(), wanted);
        QVERIFY2(table()->horizontalHeader()->length() <= table()->viewport()->width(), qPrintable(where));
    }
}

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"
