// The window under a Wayland compositor (weston, headless): Qt's own title bar, which always offers to
// maximize, gives way to the window's, with the window's icon and caption, minimize and close only. The
// test starts its own weston; without weston or Qt's Wayland platform it is skipped.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

#include "dialog_watchdog.h"
#include "schedule/linked_schedule.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/title_bar.h"

namespace {
// Pixels of `image` inside `area` that differ from `back`.
int drawnPixels(const QImage& image, const QRect& area, const QColor& back) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) != back) ++count;
    return count;
}
}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noTitleBarOfQtsOwn();
    void titleBarOffersMinimizeAndCloseOnly();
    void titleBarButtons_data();
    void titleBarButtons();
    void titleBarShowsIconAndCaption();
    void fixedSizeBelowTheTitleBar();
    void messageBoxTitleBar_data();
    void messageBoxTitleBar();

private:
    morvelin::ui::TitleBar* titleBar() const { return window_->titleBar(); }
    std::unique_ptr<morvelin::ui::MainWindow> window_;
    DialogWatchdog dialogs_;
};

void WaylandWindowTest::initTestCase() {
    if (QGuiApplication::platformName() != u"wayland") QSKIP("needs weston and Qt's Wayland platform (qt6-wayland)");
    morvelin::ui::prepareApplication();
}

void WaylandWindowTest::init() {
    window_ = std::make_unique<morvelin::ui::MainWindow>(morvelin::ui::linkedSchedule());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The window's title bar takes the place of Qt's once the first frame is out.
    QTRY_VERIFY(titleBar() != nullptr);
    QTRY_VERIFY(titleBar()->isVisible());
}

void WaylandWindowTest::cleanup() {
    dialogs_.failIfAny();
    window_.reset();
}

// weston leaves the title bar to the program; Qt's own, drawn in the window's frame, is gone.
void WaylandWindowTest::noTitleBarOfQtsOwn() {
    QTRY_COMPARE(window_->windowHandle()->frameMargins(), QMargins());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void WaylandWindowTest::titleBarOffersMinimizeAndCloseOnly() {
    QStringList offered;
    for (QAbstractButton* button : titleBar()->findChildren<QAbstractButton*>())
        if (button->isVisible()) offered << button->accessibleName();
    QCOMPARE(offered, (QStringList{"Minimize", "Close"}));
}

void WaylandWindowTest::titleBarButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Minimize") << "Minimize" << true << true;
    QTest::newRow("Close") << "Close" << false << false;
}

void WaylandWindowTest::titleBarButtons() {
    QFETCH(QString, button);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);
    QAbstractButton* pressed = button == u"Minimize" ? titleBar()->minimizeButton() : titleBar()->closeButton();
    QTest::mouseClick(pressed, Qt::LeftButton);
    QTRY_COMPARE(window_->isMinimized(), minimized);
    QTRY_COMPARE(window_->isVisible(), visible);
}

// The caption and the window's icon, the icon where the application id (the desktop entry's name)
// does not reach: Qt's Wayland platform gives the compositor no icon of its own.
void WaylandWindowTest::titleBarShowsIconAndCaption() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.morvelin.Morvelin"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Morvelin"));
    QTRY_VERIFY(!window_->windowIcon().isNull());
    const QImage image = titleBar()->grab().toImage();
    const QColor back(image.pixel(titleBar()->width() / 2, 1));
    const QRect icon = titleBar()->iconRect();
    QVERIFY2(drawnPixels(image, icon, back) > icon.width() * icon.height() / 4, "no icon");
    const QRect caption(icon.right() + 1, 0, titleBar()->minimizeButton()->x() - icon.right() - 1, icon.height());
    QVERIFY2(drawnPixels(image, caption, back) > 20, "no caption");
}

// The window keeps its fixed size, the title bar's height added, with the menu bar under the title bar.
void WaylandWindowTest::fixedSizeBelowTheTitleBar() {
    QTRY_COMPARE(window_->menuBar()->y(), titleBar()->height());
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->height(), titleBar()->height() + window_->menuBar()->height() + window_->clientArea()->height());
    QCOMPARE(titleBar()->width(), window_->width());
}

void WaylandWindowTest::messageBoxTitleBar_data() {
    QTest::addColumn<QString>("title");  // empty: the message has none
    QTest::addColumn<QString>("shown");
    QTest::newRow("Thanks") << "Thanks"
                            << "Thanks";
    QTest::newRow("no title: the window's caption") << QString() << "Morvelin";
}

// Message boxes too: their own title bar with their title, and only a close button.
void WaylandWindowTest::messageBoxTitleBar() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QStringList offered;
    QString caption;
    QMargins margins(-1, -1, -1, -1);
    bool fits = false;
    // The box is modal: it is read and closed from inside its own event loop.
    dialogs_.expect<QMessageBox>([&](QMessageBox& box) {
        // Closed also when a check fails, so that the test goes on.
        const auto close = qScopeGuard([&box] { box.button(QMessageBox::Ok)->click(); });
        QTRY_VERIFY(box.findChild<QWidget*>(QStringLiteral("TitleBar")) != nullptr);
        auto* bar = box.findChild<QWidget*>(QStringLiteral("TitleBar"));
        QTRY_COMPARE(box.windowHandle()->frameMargins(), QMargins());
        margins = box.windowHandle()->frameMargins();
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(bar)) offered << button->accessibleName();
        caption = box.windowTitle();
        // The box's text and button still fit below the title bar.
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        fits = box.childrenRect().bottom() < box.height() && ok->mapTo(&box, QPoint(0, 0)).y() >= bar->height();
    });
    morvelin::Message message;
    message.text = u"A message.";
    if (!title.isEmpty()) message.title = title.toStdU16String();
    window_->platform().showMessage(message);
    QCOMPARE(margins, QMargins());
    QCOMPARE(offered, QStringList{"Close"});
    QCOMPARE(caption, shown);
    QVERIFY(fits);
}

// A weston of its own, headless, on a socket of its own, for as long as the test runs.
int main(int argc, char** argv) {
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> weston;
    const QString westonPath = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (!westonPath.isEmpty() && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = QStringLiteral("morvelin-test");
        weston = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        weston->setProcessEnvironment(env);
#ifdef Q_OS_LINUX
        // weston ends with the test, also when the test is killed (a timeout).
        weston->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        weston->setStandardOutputFile(QProcess::nullDevice());
        weston->setStandardErrorFile(QProcess::nullDevice());
        weston->start(westonPath, {QStringLiteral("--backend=headless-backend.so"),
                                   QStringLiteral("--socket=") + socket, QStringLiteral("--idle-time=0"),
                                   QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
        const QString path = runtime.path() + u'/' + socket;
        for (int i = 0; i < 100 && weston->state() != QProcess::NotRunning && !QFileInfo::exists(path); ++i)
            QThread::msleep(50);
        if (QFileInfo::exists(path)) {
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
            qputenv("WAYLAND_DISPLAY", socket.toLocal8Bit());
            // Without Qt's Wayland platform, the test runs offscreen and skips.
            qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
        }
    }
    if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("QT_QPA_PLATFORM") != "wayland;offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        WaylandWindowTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    if (weston) {
        weston->terminate();
        if (!weston->waitForFinished(5000)) weston->kill();
    }
    return status;
}

#include "wayland_window_test.moc"
