// The window as a desktop user drives it: mouse double clicks, the menu bar by keyboard and its
// shortcuts.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "window_fixture.h"

class DesktopTest : public WindowFixture {
    Q_OBJECT

private slots:
    void doubleClickFocusesThenSelects_data();
    void doubleClickFocusesThenSelects();
    void menuBarByKeyboardShowsItsItem_data();
    void menuBarByKeyboardShowsItsItem();
    void menuBarShowsShortcuts();
    void ctrlQEndsAsCloseDoes_data();
    void ctrlQEndsAsCloseDoes();
};

namespace {
// Whether the menu bar draws `action` highlighted: most of its item, all but the caption, in the
// highlight colour.
bool highlighted(QMenuBar* bar, QAction* action) {
    const QImage image = bar->grab().toImage();
    const QRect item = bar->actionGeometry(action);
    const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
    int count = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            if (QColor(image.pixel(x, y)) == highlight) ++count;
    return count > item.width() * item.height() / 2;
}
}  // namespace

void DesktopTest::doubleClickFocusesThenSelects_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("at");  // the character position double-clicked
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("figure in a box without the focus")
        << QStringList{"click Text2", "type 100000", "click Text3"} << "Text2" << 3 << 0 << 6;
    QTest::newRow("word of the address, box without the focus") << QStringList{"menu Info"} << "Text17" << 4 << 1 << 8;
    QTest::newRow("word of the address, focused box")
        << QStringList{"menu Info", "click Text17"} << "Text17" << 4 << 1 << 8;
}

// The double click's first press gives the focus (and the GotFocus selection) as a single click
// does; the double click then selects the word under the pointer, as in a box that has the focus.
void DesktopTest::doubleClickFocusesThenSelects() {
    QFETCH(QStringList, setup);
    QFETCH(QString, box);
    QFETCH(int, at);
    QFETCH(int, start);
    QFETCH(int, length);
    play(setup);
    auto* edit = qobject_cast<QLineEdit*>(widget(box.toLatin1().constData()));
    QVERIFY(edit);
    QVERIFY(QApplication::focusWidget() != edit || setup.last() == "click " + box);
    // Where the character lies on the screen: the caret's place before it.
    const int caret = edit->cursorPosition();
    edit->setCursorPosition(at);
    const QPoint point = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
    edit->setCursorPosition(caret);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, point);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QString::fromStdString(core().focus()->name()), box);
    auto* text = dynamic_cast<morvelin::TextBox*>(core().control(box.toStdString()));
    QVERIFY(text);
    QCOMPARE(text->selStart(), start);
    QCOMPARE(text->selLength(), length);
    QCOMPARE(edit->selectionStart(), start);
    QCOMPARE(edit->selectionLength(), length);
}

void DesktopTest::menuBarByKeyboardShowsItsItem_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focused");  // the control that holds the focus before and after
    QTest::newRow("lone Alt in the mode list") << QStringList{} << "Alt"
                                               << "Combo1";
    QTest::newRow("F10 in the mode list") << QStringList{} << "F10"
                                          << "Combo1";
    QTest::newRow("lone Alt in a field") << QStringList{"click Text3"} << "Alt"
                                         << "Text3";
    QTest::newRow("F10 on a button") << QStringList{"click Command3", "click Command3"} << "F10"
                                     << "Command3";
}

// A lone Alt or F10 shows the active item highlighted; the arrows move it; Escape leaves the bar and
// gives the focus back to the control that had it.
void DesktopTest::menuBarByKeyboardShowsItsItem() {
    QFETCH(QStringList, setup);
    QFETCH(QString, key);
    QFETCH(QString, focused);
    play(setup);
    QWidget* control = widget(focused.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), control);
    QMenuBar* bar = window().menuBar();
    QAction* close = window().menus().close;
    QAction* about = window().menus().about->menuAction();
    QVERIFY(!highlighted(bar, close));
    step("key " + key);
    QCOMPARE(bar->activeAction(), close);
    QVERIFY(highlighted(bar, close));
    QVERIFY(!highlighted(bar, about));
    QTest::keyClick(bar, Qt::Key_Left);  // wraps round to the last item
    QCOMPARE(bar->activeAction(), about);
    QVERIFY(highlighted(bar, about));
    QVERIFY(!highlighted(bar, close));
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(QString::fromStdString(core().focus()->name()), focused);
    QVERIFY(!highlighted(bar, about));
    QVERIFY(!core().ended());
}

// Each menu bar item with a shortcut shows it after its caption, within the item.
void DesktopTest::menuBarShowsShortcuts() {
    QMenuBar* bar = window().menuBar();
    for (QAction* action : bar->actions()) {
        if (action->shortcut().isEmpty()) continue;
        const QString label =
            QString(action->text()).remove(u'&') + "  " + action->shortcut().toString(QKeySequence::NativeText);
        QVERIFY2(bar->actionGeometry(action).width() > bar->fontMetrics().horizontalAdvance(label), qPrintable(label));
    }
    QCOMPARE(window().menus().close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void DesktopTest::ctrlQEndsAsCloseDoes_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("mode list") << QStringList{};
    QTest::newRow("a field") << QStringList{"click Text2", "type 12"};
    QTest::newRow("notes") << QStringList{"click Command3"};
    QTest::newRow("about panel") << QStringList{"menu Info", "click Text17"};
}

void DesktopTest::ctrlQEndsAsCloseDoes() {
    QFETCH(QStringList, steps);
    play(steps);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(core().ended());
    QVERIFY(!window().isVisible());
    QVERIFY(boxes_.empty());
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
