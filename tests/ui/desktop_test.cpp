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
};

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

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
