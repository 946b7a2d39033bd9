#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "ui/application.h"

namespace {
// Before main() builds the application: without a platform named, no display is needed.
const bool OffscreenUnlessNamed = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();
}  // namespace

QStringList loanSteps(const char* principal, const char* count, const char* perYear, const char* rate) {
    return {"click Text2", QStringLiteral("type ") + principal, "key Tab", QStringLiteral("type ") + count,
            "key Tab",     QStringLiteral("type ") + perYear,   "key Tab", QStringLiteral("type ") + rate,
            "click Com"};
}

void WindowFixture::initTestCase() {
    morvelin::ui::prepareApplication();
    QVERIFY(settings_.isValid());
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings_.path());
    // Boxes are modal: they are closed from inside their own event loop.
    dialogs_.onMessageBox([this](QMessageBox& box) {
        boxes_.record({box.text(), box.windowTitle(), box.standardButtons() == QMessageBox::Ok});
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
        else
            box.reject();
    });
}

void WindowFixture::init() {
    boxes_.clear();
    // Every test starts under an English locale, whatever the system's; a test of another sets it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QSettings(QSettings::UserScope, QStringLiteral("morvelin"), QStringLiteral("morvelin")).clear();
    window_ = std::make_unique<morvelin::ui::MainWindow>(schedules_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    reactivate();
}

void WindowFixture::cleanup() {
    QStringList failures = dialogs_.takeFailures();
    window_.reset();
    const std::vector<ShownBox> unexpected = boxes_.unexpected();
    boxes_.clear();
    if (!unexpected.empty()) {
        QString what = QStringLiteral("message boxes the test did not expect:");
        for (const ShownBox& box : unexpected)
            what += QStringLiteral(" \"%1\" (title \"%2\")").arg(box.text, box.title);
        failures << what;
    }
    if (!failures.isEmpty()) QTest::qFail(qPrintable(failures.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

void WindowFixture::reactivate() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QWidget* WindowFixture::widget(const char* name) {
    auto* found = window_->findChild<QWidget*>(QString::fromLatin1(name));
    if (found == nullptr) qWarning("no widget named %s", name);
    return found;
}

bool WindowFixture::shows(const char* name) {
    auto* found = window_->findChild<QWidget*>(QString::fromLatin1(name));
    return found != nullptr && found->isVisible();
}

QString WindowFixture::textOf(const char* name) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget(name))) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(widget(name))) return list->currentText();
    if (auto* button = qobject_cast<QPushButton*>(widget(name))) return button->text();
    return {};
}

void WindowFixture::play(const QStringList& steps) {
    for (const QString& s : steps) {
        step(s);
        if (QTest::currentTestFailed()) return;
    }
}

void WindowFixture::step(const QString& step) {
    const qsizetype space = step.indexOf(u' ');
    const QString verb = step.left(space);
    const QString arg = space < 0 ? QString() : step.mid(space + 1);
    const size_t before = boxes_.count();
    QWidget* focus = QApplication::focusWidget();

    if (verb == u"click") {
        QWidget* target = widget(arg.toLatin1().constData());
        QVERIFY2(target, qPrintable(step));
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (verb == u"type") {
        QVERIFY2(focus, qPrintable(step));
        QTest::keyClicks(focus, arg);
    } else if (verb == u"key" || verb == u"alt" || verb == u"ctrl" || verb == u"shift") {
        QVERIFY2(focus, qPrintable(step));
        static const std::pair<const char*, Qt::Key> keys[] = {
            {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab},
            {"Enter", Qt::Key_Return},  {"Backspace", Qt::Key_Backspace},
            {"Escape", Qt::Key_Escape}, {"Down", Qt::Key_Down},
            {"Up", Qt::Key_Up},         {"F10", Qt::Key_F10},
            {"Alt", Qt::Key_Alt},       {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},
        };
        if (verb == u"alt" || verb == u"ctrl") {
            QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_A + (arg.at(0).toUpper().unicode() - u'A')),
                            verb == u"alt" ? Qt::AltModifier : Qt::ControlModifier);
        } else {
            bool known = false;
            for (const auto& [name, key] : keys) {
                if (arg != QLatin1String(name)) continue;
                QTest::keyClick(focus, key, verb == u"shift" ? Qt::ShiftModifier : Qt::NoModifier);
                known = true;
            }
            QVERIFY2(known, qPrintable(step));
        }
    } else if (verb == u"pick") {
        auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
        QVERIFY(list);
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(list->model()->index(arg.toInt(), 0));
        // The pointer moves onto the item first, as a hand would (the list ignores a release that
        // comes too soon after it opened without moving).
        QTest::mouseMove(view->viewport(), item.topLeft());
        QTest::mouseMove(view->viewport(), item.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!view->window()->isVisible());
    } else if (verb == u"menu") {
        QMenuBar* bar = window_->menuBar();
        const morvelin::ui::Menus& menus = window_->menus();
        if (arg == u"Close") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menus.close).center());
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menus.about->menuAction()).center());
            QVERIFY(QTest::qWaitForWindowExposed(menus.about));
            QAction* item = arg == u"Info" ? menus.info : menus.thanks;
            QTest::mouseClick(menus.about, Qt::LeftButton, {}, menus.about->actionGeometry(item).center());
        }
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }
    if (boxes_.count() != before && window_->isVisible()) reactivate();
}
