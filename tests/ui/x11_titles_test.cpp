// The titles the X server shows for the window and its message boxes, read back from the server:
// exactly the program's own, with nothing appended by the toolkit. Runs on a virtual X server.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "dialog_watchdog.h"
#include "schedule/linked_schedule.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {
// The window's name as the window manager reads it (_NET_WM_NAME, UTF-8).
QString serverTitle(WId id) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000)) return QStringLiteral("(xprop did not answer)");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = out.indexOf(u'"');
    return quote < 0 ? out : out.mid(quote + 1).chopped(1);
}
}  // namespace

class X11TitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { dialogs_.failIfAny(); }
    void windowTitle();
    void messageBoxTitles_data();
    void messageBoxTitles();

private:
    DialogWatchdog dialogs_;
};

void X11TitlesTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb") QSKIP("needs an X server (QT_QPA_PLATFORM=xcb)");
    morvelin::ui::prepareApplication();
}

void X11TitlesTest::windowTitle() {
    morvelin::ui::MainWindow window(morvelin::ui::linkedSchedule());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(serverTitle(window.winId()), QStringLiteral("Morvelin"));
}

void X11TitlesTest::messageBoxTitles_data() {
    QTest::addColumn<QString>("title");  // empty: the message has none
    QTest::addColumn<QString>("shown");
    for (const char* title : {"Thanks", "Error", "Invalid", "Sorry", "Check"}) QTest::newRow(title) << title << title;
    QTest::newRow("no title: the window's caption") << QString() << "Morvelin";
}

void X11TitlesTest::messageBoxTitles() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    morvelin::ui::MainWindow window(morvelin::ui::linkedSchedule());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString seen;
    // The box is modal: it is read and closed from inside its own event loop.
    dialogs_.expect<QMessageBox>([&](QMessageBox& box) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        seen = serverTitle(box.winId());
        box.button(QMessageBox::Ok)->click();
    });
    morvelin::Message message;
    message.text = u"A message.";
    if (!title.isEmpty()) message.title = title.toStdU16String();
    window.platform().showMessage(message);
    QCOMPARE(seen, shown);
}

QTEST_MAIN(X11TitlesTest)
#include "x11_titles_test.moc"
