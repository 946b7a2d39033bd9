// Input paths of the window that reach the core by other ways than plain keys and clicks: the cut
// key, the clipboard keys and the context menu, text from an input method, the mouse wheel over the
// mode list, and a press whose focus move shows a LostFocus message box (the press is spent on the
// box, as in every front end).
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "window_fixture.h"

class InputPathsTest : public WindowFixture {
    Q_OBJECT

private slots:
    void cutKey_data();
    void cutKey();
    void clipboardWithoutKeyPress_data();
    void clipboardWithoutKeyPress();
    void contextMenuOffers_data();
    void contextMenuOffers();
    void inputMethodText_data();
    void inputMethodText();
    void wheelOverTheModeList_data();
    void wheelOverTheModeList();
    void pressAfterALostFocusMessage_data();
    void pressAfterALostFocusMessage();

private:
    // Opens the context menu of `box` as the right mouse button does, notes the entries it offers and
    // chooses `entry` (none: closes it unchosen).
    QStringList useContextMenu(const char* box, const QString& entry);
    QString coreText(const char* name) {
        const auto* box = dynamic_cast<const morvelin::TextBox*>(core().control(name));
        return box ? QString::fromStdU16String(box->text()) : QString();
    }
    QString coreFocus() {
        const morvelin::Control* focus = core().focus();
        return focus ? QString::fromStdString(focus->name()) : QString();
    }
};

// Ctrl+X is the character 24 for the KeyPress handlers: the six input fields refuse it, so nothing
// is cut; a box without a KeyPress handler (the contact address) cuts as usual.
void InputPathsTest::cutKey_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("principal refuses it")
        << QStringList{"click Text2", "type 12345", "key Tab", "key Backtab", "ctrl X"} << "Text2"
        << "12345"
        << "before";
    QTest::newRow("locked computed field refuses it") << QStringList{"click Text6", "ctrl X"} << "Text6"
                                                      << "0"
                                                      << "before";
    QTest::newRow("contact address cuts the selection")
        << QStringList{"menu Info", "click Text17", "key Home", "shift End", "ctrl X"} << "Text17"
        << ""
        << " morvelin@example.org";
}

void InputPathsTest::cutKey() {
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    play(steps);
    const QByteArray name = field.toLatin1();
    QCOMPARE(coreFocus(), field);
    QCOMPARE(coreText(name.constData()), text);
    QCOMPARE(textOf(name.constData()), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

QStringList InputPathsTest::useContextMenu(const char* box, const QString& entry) {
    QStringList offered;
    bool shown = false;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) return;
        poll->deleteLater();
        shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            const QString name = action->text().remove(u'&');
            if (!action->isSeparator() && action->isEnabled()) offered << name;
            if (name == entry) chosen = action;
        }
        if (chosen != nullptr && chosen->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poll->start(10);
    QWidget* target = widget(box);
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    if (!shown) qWarning("no context menu opened on %s", box);
    return offered;
}

// Copy and cut without KeyPress, by Ctrl+Insert, Shift+Delete or the context menu: the clipboard
// through the core, and a cut or a deletion as the mouse edits, also in the six input fields whose
// handlers refuse Ctrl+C and Ctrl+X.
void InputPathsTest::clipboardWithoutKeyPress_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("how");  // "ctrl Insert", "shift Delete" or "menu ENTRY"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    const QStringList selected = {"click Text2", "type 12345", "key Tab", "key Backtab"};
    const QStringList typed = {"click Text2", "type 12345"};
    const QStringList locked = {"click Text6"};
    QTest::newRow("Ctrl+Insert copies the selection") << selected << "ctrl Insert"
                                                      << "Text2"
                                                      << "12345"
                                                      << "12345";
    QTest::newRow("Ctrl+Insert without a selection copies nothing") << typed << "ctrl Insert"
                                                                    << "Text2"
                                                                    << "12345"
                                                                    << "before";
    QTest::newRow("Ctrl+Insert copies from the locked computed field") << locked << "ctrl Insert"
                                                                       << "Text6"
                                                                       << "0"
                                                                       << "0";
    QTest::newRow("Shift+Delete cuts the selection") << selected << "shift Delete"
                                                     << "Text2"
                                                     << ""
                                                     << "12345";
    QTest::newRow("Shift+Delete without a selection deletes the next character")
        << (typed + QStringList{"key Home"}) << "shift Delete"
        << "Text2"
        << "2345"
        << "before";
    QTest::newRow("Shift+Delete only copies from the locked computed field") << locked << "shift Delete"
                                                                             << "Text6"
                                                                             << "0"
                                                                             << "0";
    QTest::newRow("the menu's Cut cuts the selection") << selected << "menu Cut"
                                                       << "Text2"
                                                       << ""
                                                       << "12345";
    QTest::newRow("the menu's Copy copies the selection") << selected << "menu Copy"
                                                          << "Text2"
                                                          << "12345"
                                                          << "12345";
    QTest::newRow("the menu's Copy copies from the locked computed field") << locked << "menu Copy"
                                                                           << "Text6"
                                                                           << "0"
                                                                           << "0";
    QTest::newRow("the menu's Delete deletes the selection") << selected << "menu Delete"
                                                             << "Text2"
                                                             << ""
                                                             << "before";
    QTest::newRow("the menu's Paste replaces the selection") << selected << "menu Paste"
                                                             << "Text2"
                                                             << "before"
                                                             << "before";
}

void InputPathsTest::clipboardWithoutKeyPress() {
    QFETCH(QStringList, steps);
    QFETCH(QString, how);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    play(steps);
    const QByteArray name = field.toLatin1();
    const QString entry = how.section(u' ', 1);
    if (how.startsWith(u"menu"))
        QVERIFY(useContextMenu(name.constData(), entry).contains(entry));
    else
        QTest::keyClick(QApplication::focusWidget(), entry == u"Insert" ? Qt::Key_Insert : Qt::Key_Delete,
                        how.startsWith(u"ctrl") ? Qt::ControlModifier : Qt::ShiftModifier);
    QCOMPARE(coreFocus(), field);
    QCOMPARE(coreText(name.constData()), text);
    QCOMPARE(textOf(name.constData()), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// The entries of the context menu that may be chosen: what the box is, holds and has selected,
// and what the clipboard holds.
void InputPathsTest::contextMenuOffers_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("offered");
    const QStringList selected = {"click Text2", "type 12345", "key Tab", "key Backtab"};
    QTest::newRow("a selection") << selected << "Text2"
                                 << "7" << QStringList{"Cut", "Copy", "Paste", "Delete", "Select All"};
    QTest::newRow("a selection, the clipboard empty") << selected << "Text2"
                                                      << "" << QStringList{"Cut", "Copy", "Delete", "Select All"};
    QTest::newRow("no selection") << QStringList{"click Text2", "type 12345"} << "Text2"
                                  << "7" << QStringList{"Paste", "Select All"};
    QTest::newRow("an empty box") << QStringList{"click Text2", "key Backspace"} << "Text2"
                                  << "" << QStringList{};
    QTest::newRow("the locked computed field, selected") << QStringList{"click Text6"} << "Text6"
                                                         << "7" << QStringList{"Copy", "Select All"};
    QTest::newRow("a box without the focus takes it first, all selected")
        << QStringList{} << "Text3"
        << "7" << QStringList{"Cut", "Copy", "Paste", "Delete", "Select All"};
}

void InputPathsTest::contextMenuOffers() {
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, offered);
    QGuiApplication::clipboard()->setText(clipboard);
    play(steps);
    const QByteArray name = field.toLatin1();
    QCOMPARE(useContextMenu(name.constData(), QString()), offered);
    QCOMPARE(coreFocus(), field);
}

// Composed text arrives as one commit string; each character is offered to the KeyPress handler
// as a typed key, so the filter holds for it as for the keyboard.
void InputPathsTest::inputMethodText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits replace the selection") << "Text2"
                                                  << "123"
                                                  << "123";
    QTest::newRow("letters among digits are refused") << "Text2"
                                                      << "1a2"
                                                      << "12";
    QTest::newRow("a composed letter is refused") << "Text3" << QStringLiteral("\u00e9") << "0";
    QTest::newRow("full-width digits are refused") << "Text3" << QStringLiteral("\uff11\uff12") << "0";
    QTest::newRow("a second point is refused") << "Text5"
                                               << "1.5.2"
                                               << "1.52";
}

void InputPathsTest::inputMethodText() {
    QFETCH(QString, field);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    const QByteArray name = field.toLatin1();
    step(QStringLiteral("click ") + field);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(widget(name.constData()), &event);
    QCOMPARE(coreText(name.constData()), text);
    QCOMPARE(textOf(name.constData()), text);
}

// A closed list keeps its item under the wheel, whether or not it holds the focus.
void InputPathsTest::wheelOverTheModeList_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("delta");
    QTest::newRow("down, the list focused") << QStringList{"pick 1"} << -120;
    QTest::newRow("up, the list focused") << QStringList{"pick 1"} << 120;
    QTest::newRow("down, a field focused") << QStringList{"pick 1", "click Text2"} << -120;
    QTest::newRow("up, a field focused") << QStringList{"pick 1", "click Text2"} << 120;
}

void InputPathsTest::wheelOverTheModeList() {
    QFETCH(QStringList, steps);
    QFETCH(int, delta);
    play(steps);
    const QString focus = coreFocus();
    auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
    QVERIFY(list);
    const QPointF at = QRectF(list->rect()).center();
    QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &event);
    QCOMPARE(list->currentText(), QStringLiteral("Rate of Interest"));
    QCOMPARE(QString::fromStdU16String(core().Combo1.text()), QStringLiteral("Rate of Interest"));
    QVERIFY(core().Text5.locked);
    QCOMPARE(coreFocus(), focus);
}

// The mouse press (or access key) whose focus move shows the message box of the field left goes to
// the box: the button is not clicked, the list does not open. The focus stays where the move put
// it, so the next press goes through.
void InputPathsTest::pressAfterALostFocusMessage_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("title");  // of the one box the press raised
    QTest::addColumn<QString>("field");  // the field left, with the text its LostFocus wrote
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("focus");    // the control the move reached
    QTest::addColumn<QString>("control");  // a control the spent press left as it was, and after
    QTest::addColumn<QString>("before");   // the second press
    QTest::addColumn<QString>("after");
    const QStringList perYear = {"click Text2", "type 100000", "key Tab",     "type 12",
                                 "click Text5", "type 10",     "click Text4", "type 400"};
    const QStringList rate = {"click Text2", "type 100000", "key Tab", "type 12",
                              "key Tab",     "type 12",     "key Tab", "type 101"};
    QTest::newRow("CALCULATE after the per-year message") << perYear << "click Com"
                                                          << "Morvelin"
                                                          << "Text4"
                                                          << "365"
                                                          << "Com"
                                                          << "Text6"
                                                          << "0"
                                                          << "8348.18";
    QTest::newRow("CALCULATE by Alt+C after the per-year message") << perYear << "alt C"
                                                                   << "Morvelin"
                                                                   << "Text4"
                                                                   << "365"
                                                                   << "Com"
                                                                   << "Text6"
                                                                   << "0"
                                                                   << "8348.18";
    QTest::newRow("CALCULATE after the rate message") << rate << "click Com"
                                                      << "Invalid"
                                                      << "Text5"
                                                      << "0"
                                                      << "Com"
                                                      << "Text6"
                                                      << "0"
                                                      << "8333.33";
    QTest::newRow("NOTES after the rate message") << rate << "click Command3"
                                                  << "Invalid"
                                                  << "Text5"
                                                  << "0"
                                                  << "Command3"
                                                  << "Command3"
                                                  << "N&OTES"
                                                  << "&OK";
    QTest::newRow("the mode list after the per-year message") << perYear << "click Combo1"
                                                              << "Morvelin"
                                                              << "Text4"
                                                              << "365"
                                                              << "Combo1"
                                                              << "Combo1"
                                                              << "Equated Installment"
                                                              << "Equated Installment";
}

void InputPathsTest::pressAfterALostFocusMessage() {
    QFETCH(QStringList, setup);
    QFETCH(QString, press);
    QFETCH(QString, title);
    QFETCH(QString, field);
    QFETCH(QString, written);
    QFETCH(QString, focus);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, after);
    play(setup);
    QVERIFY(boxes_.empty());
    step(press);
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].title, title);
    QCOMPARE(textOf(field.toLatin1().constData()), written);
    QCOMPARE(coreFocus(), focus);
    QCOMPARE(QApplication::focusWidget(), widget(focus.toLatin1().constData()));
    QCOMPARE(textOf(control.toLatin1().constData()), before);
    auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
    QVERIFY(!list->view()->window()->isVisible());

    step(press);
    QCOMPARE(boxes_.size(), size_t(1));
    if (focus == QLatin1String("Combo1")) {
        // The second press opens the list; a click on an item then picks it.
        QTRY_VERIFY(list->view()->window()->isVisible());
        list->hidePopup();
    }
    QCOMPARE(textOf(control.toLatin1().constData()), after);
}

QTEST_MAIN(InputPathsTest)
#include "input_paths_test.moc"
