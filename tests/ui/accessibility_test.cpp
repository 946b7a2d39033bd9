// The window as a screen reader sees it, through QAccessibleInterface: which controls take the focus,
// the buttons' access keys, the children in reading order, what the about panel covers, no empty labels,
// and the actions it offers, which act as the user's own presses do.
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "window_fixture.h"

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:
    void focusable_data();
    void focusable();
    void accessKeysAreKeyBindings_data();
    void accessKeysAreKeyBindings();
    void childrenInReadingOrder_data();
    void childrenInReadingOrder();
    void coveredControlsAreNotShowing_data();
    void coveredControlsAreNotShowing();
    void noEmptyLabels();
    void changesOfStateAreAnnounced_data();
    void changesOfStateAreAnnounced();
    void labelsPointToWhatTheyName_data();
    void labelsPointToWhatTheyName();
    void boxesReadTheirText_data();
    void boxesReadTheirText();
    void actionsActAsTheUsersPresses_data();
    void actionsActAsTheUsersPresses();

private:
    QAccessibleInterface* face(const QString& name);
};

namespace {
// A node by its widget's name; a menu bar, which has none, by its role.
QString nameOf(QAccessibleInterface* face) {
    if (face->role() == QAccessible::MenuBar) return QStringLiteral("menu bar");
    return face->object() ? face->object()->objectName() : QString();
}

bool showing(QAccessibleInterface* face) {
    const QAccessible::State state = face->state();
    return !state.invisible && !state.offscreen;
}

void collect(QAccessibleInterface* face, QList<QAccessibleInterface*>& all) {
    all.push_back(face);
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i)) collect(child, all);
}
}  // namespace

QAccessibleInterface* AccessibilityTest::face(const QString& name) {
    QWidget* w = name == QLatin1String("EMI") ? &window() : widget(name.toLatin1().constData());
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

void AccessibilityTest::focusable_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("focusable");
    QTest::newRow("mode list") << QStringList{} << "Combo1" << true;
    QTest::newRow("input box") << QStringList{} << "Text3" << true;
    QTest::newRow("CALCULATE") << QStringList{} << "Com" << true;
    QTest::newRow("END") << QStringList{} << "Command1" << true;
    QTest::newRow("ADDITIONAL, disabled at the start") << QStringList{} << "Command2" << false;
    QTest::newRow("notes box") << QStringList{"click Command3"} << "Text16" << true;
    QTest::newRow("CALCULATE while the notes are open") << QStringList{"click Command3"} << "Com" << false;
    QTest::newRow("address on the about panel") << QStringList{"menu Info"} << "Text17" << true;
    QTest::newRow("button of the about panel") << QStringList{"menu Info"} << "Command4" << true;
    QTest::newRow("END under the about panel") << QStringList{"menu Info"} << "Command1" << false;
    QTest::newRow("input box under the about panel") << QStringList{"menu Info"} << "Text2" << false;
}

// Focusable is what the core would give the focus to, by mouse or by Tab.
void AccessibilityTest::focusable() {
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(bool, focusable);
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f);
    QCOMPARE(bool(f->state().focusable), focusable);
}

void AccessibilityTest::accessKeysAreKeyBindings_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("binding");
    QTest::newRow("CALCULATE") << QStringList{} << "Com"
                               << "CALCULATE"
                               << "Alt+C";
    QTest::newRow("ADDITIONAL") << QStringList{} << "Command2"
                                << "ADDITIONAL"
                                << "Alt+A";
    QTest::newRow("NOTES") << QStringList{} << "Command3"
                           << "NOTES"
                           << "Alt+O";
    QTest::newRow("END") << QStringList{} << "Command1"
                         << "END"
                         << "Alt+E";
    QTest::newRow("OK, while the notes are open") << QStringList{"click Command3"} << "Command3"
                                                  << "OK"
                                                  << "Alt+O";
    QTest::newRow("Click, on the about panel") << QStringList{"menu Info"} << "Command4"
                                               << "Click"
                                               << "Alt+C";
    QTest::newRow("BASIC, while the status panel is open")
        << QStringList{"click Text2", "type 1000",   "click Text3", "type 12",   "click Text4",
                       "type 12",     "click Text5", "type 10",     "click Com", "click Command2"}
        << "Command2"
        << "BASIC"
        << "Alt+A";
}

// The letter a caption marks is announced as the key that presses the button.
void AccessibilityTest::accessKeysAreKeyBindings() {
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, binding);
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f);
    QCOMPARE(f->text(QAccessible::Name), caption);
    QAccessibleActionInterface* actions = f->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{binding});
}

void AccessibilityTest::childrenInReadingOrder_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("window: menu bar, then the client area")
        << QStringList{} << "EMI" << QStringList{"menu bar", "ClientArea"};
    QTest::newRow("client area at the start")
        << QStringList{} << "ClientArea" << QStringList{"Frame2", "Frame1", "Com", "Command2", "Command3", "Command1"};
    QTest::newRow("mode row") << QStringList{} << "Frame2" << QStringList{"Label6", "Combo1"};
    QTest::newRow("inputs and results, each label before its box")
        << QStringList{} << "Frame1"
        << QStringList{"Label2", "Text2",  "Label3", "Text3",   "Label4", "Text4",   "Label5",
                       "Text5",  "Label1", "Text6",  "Label15", "Text13", "Label16", "Text14"};
    QTest::newRow("about panel, without its empty label")
        << QStringList{"menu Info"} << "Frame6" << QStringList{"Label20", "Text17", "Label22", "Command4"};
    QTest::newRow("client area with the about panel, the panel in view first")
        << QStringList{"menu Info"} << "ClientArea"
        << QStringList{"Frame6", "Frame2", "Frame1", "Com", "Command2", "Command3", "Command1"};
}

// Top to bottom, then left to right; each child knows its place and its parent.
void AccessibilityTest::childrenInReadingOrder() {
    QFETCH(QStringList, steps);
    QFETCH(QString, holder);
    QFETCH(QStringList, children);
    play(steps);
    QAccessibleInterface* parent = face(holder);
    QVERIFY(parent);
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        QVERIFY(child);
        QCOMPARE(parent->indexOfChild(child), i);
        QCOMPARE(child->parent(), parent);
        names << nameOf(child);
    }
    QCOMPARE(names, children);
}

void AccessibilityTest::coveredControlsAreNotShowing_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showing");
    const QStringList about{"menu Info"};
    QTest::newRow("CALCULATE") << QStringList{} << "Com" << true;
    QTest::newRow("input box") << QStringList{} << "Text2" << true;
    QTest::newRow("CALCULATE under the about panel") << about << "Com" << false;
    QTest::newRow("END under the about panel") << about << "Command1" << false;
    QTest::newRow("mode list under the about panel") << about << "Combo1" << false;
    QTest::newRow("input box under the about panel") << about << "Text2" << false;
    QTest::newRow("label under the about panel") << about << "Label2" << false;
    QTest::newRow("main panel under the about panel") << about << "Frame1" << false;
    QTest::newRow("about panel") << about << "Frame6" << true;
    QTest::newRow("address on the about panel") << about << "Text17" << true;
    QTest::newRow("button of the about panel") << about << "Command4" << true;
    QTest::newRow("label of the about panel") << about << "Label20" << true;
    QTest::newRow("CALCULATE after the about panel") << QStringList{"menu Info", "click Command4"} << "Com" << true;
}

// A control is showing only while no panel above it covers it.
void AccessibilityTest::coveredControlsAreNotShowing() {
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(bool, showing);
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f);
    QCOMPARE(::showing(f), showing);
}

// A label without text is not in the tree: nothing to read there.
void AccessibilityTest::noEmptyLabels() {
    window().buildAllPanels();
    play({"menu Info"});
    QList<QAccessibleInterface*> all;
    collect(face(QStringLiteral("EMI")), all);
    QVERIFY(all.size() > 40);
    for (QAccessibleInterface* f : all) {
        if (f->role() != QAccessible::StaticText) continue;
        QVERIFY2(!f->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(nameOf(f)));
    }
}

void AccessibilityTest::changesOfStateAreAnnounced_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showing");    // a change of showing was told
    QTest::addColumn<bool>("focusable");  // a change of focusable was told
    QTest::newRow("the about panel covers CALCULATE")
        << QStringList{} << QStringList{"menu Info"} << "Com" << true << true;
    QTest::newRow("the about panel covers the mode list")
        << QStringList{} << QStringList{"menu Info"} << "Combo1" << true << true;
    QTest::newRow("the about panel covers a label")
        << QStringList{} << QStringList{"menu Info"} << "Label2" << true << false;
    QTest::newRow("Click uncovers CALCULATE")
        << QStringList{"menu Info"} << QStringList{"click Command4"} << "Com" << true << true;
    QTest::newRow("the notes disable CALCULATE")
        << QStringList{} << QStringList{"click Command3"} << "Com" << false << true;
    QTest::newRow("typing changes nothing of END")
        << QStringList{} << QStringList{"click Text2", "type 5"} << "Command1" << false << false;
}

// Panels cover controls without hiding them: a screen reader is told when one stops or starts showing,
// or taking the focus.
void AccessibilityTest::changesOfStateAreAnnounced() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(bool, showing);
    QFETCH(bool, focusable);
    window().buildAllPanels();
    QList<QAccessibleInterface*> read;
    collect(face(QStringLiteral("EMI")), read);  // a screen reader reads the window
    play(setup);
    morvelin::ui::untoldStateChanges(window());  // told up to here
    play(steps);
    QObject* object = widget(name.toLatin1().constData());
    QVERIFY(object);
    bool toldShowing = false;
    bool toldFocusable = false;
    for (const auto& [changed, states] : morvelin::ui::untoldStateChanges(window())) {
        if (changed != object) continue;
        toldShowing = toldShowing || states.offscreen;
        toldFocusable = toldFocusable || states.focusable;
    }
    QCOMPARE(toldShowing, showing);
    QCOMPARE(toldFocusable, focusable);
}

void AccessibilityTest::labelsPointToWhatTheyName_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("named");
    QTest::newRow("mode list") << "Label6"
                               << "Combo1";
    QTest::newRow("principal") << "Label2"
                               << "Text2";
    QTest::newRow("interest component") << "Label16"
                                        << "Text14";
    QTest::newRow("status number") << "Label9"
                                   << "Text1";
}

// Each label is read with its caption, and says which control it names.
void AccessibilityTest::labelsPointToWhatTheyName() {
    QFETCH(QString, label);
    QFETCH(QString, named);
    window().buildAllPanels();
    QAccessibleInterface* f = face(label);
    QVERIFY(f);
    QCOMPARE(f->role(), QAccessible::StaticText);
    QCOMPARE(f->text(QAccessible::Name), qobject_cast<QLabel*>(f->object())->text());
    QStringList labelled;
    for (const auto& [other, relation] : f->relations(QAccessible::Labelled)) labelled << nameOf(other);
    QCOMPARE(labelled, QStringList{named});
}

void AccessibilityTest::boxesReadTheirText_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("selectionStart");  // -1: nothing selected
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<int>("caret");
    QTest::newRow("typed figure") << QStringList{"click Text2", "type 1234"} << "Text2"
                                  << "1234" << -1 << -1 << 4;
    QTest::newRow("figure selected on entry")
        << QStringList{"click Text2", "type 1234", "click Text3", "click Text2"} << "Text2"
        << "1234" << 0 << 4 << 4;
    QTest::newRow("notes, from their first line") << QStringList{"click Command3"} << "Text16"
                                                  << "\r\n NOTES:" << -1 << -1 << 0;
}

// A box's text, selection and caret as the core holds them.
void AccessibilityTest::boxesReadTheirText() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QString, begins);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(int, caret);
    play(steps);
    QAccessibleInterface* f = face(box);
    QVERIFY(f);
    QAccessibleTextInterface* text = f->textInterface();
    QVERIFY(text);
    const QString whole = text->text(0, text->characterCount());
    QVERIFY2(whole.startsWith(begins), qPrintable(whole.left(20)));
    QCOMPARE(f->text(QAccessible::Value), whole);
    QCOMPARE(text->selectionCount(), selectionStart < 0 ? 0 : 1);
    if (selectionStart >= 0) {
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, selectionStart);
        QCOMPARE(end, selectionEnd);
    }
    QCOMPARE(text->cursorPosition(), caret);
}

void AccessibilityTest::actionsActAsTheUsersPresses_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");  // what the action leaves there
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listOpen");
    const QStringList typed = {"click Text2", "type 100000", "key Tab", "type 12",
                               "key Tab",     "type 12",     "key Tab", "type 10"};
    QTest::newRow("pressing NOTES opens the notes") << QStringList{} << "Command3"
                                                    << "Command3"
                                                    << "&OK" << false;
    QTest::newRow("pressing CALCULATE calculates") << typed << "Com"
                                                   << "Text6"
                                                   << "8791.59" << false;
    // Without the LostFocus of the empty principal first, CALCULATE would read no number there.
    QTest::newRow("pressing CALCULATE leaves the field first")
        << (typed + QStringList{"click Text2", "key Backspace"}) << "Com"
        << "Text2"
        << "0" << false;
    QTest::newRow("pressing END under the about panel does nothing") << QStringList{"menu Info"} << "Command1"
                                                                     << "Command1"
                                                                     << "&END" << false;
    QTest::newRow("showing the mode list opens it") << QStringList{"click Text2"} << "Combo1"
                                                    << "Combo1"
                                                    << "Equated Installment" << true;
    QTest::newRow("showing the mode list under the about panel does nothing") << QStringList{"menu Info"} << "Combo1"
                                                                              << "Combo1"
                                                                              << "Equated Installment" << false;
}

// A screen reader's press and its showing of the list go through the core as the mouse's do: the
// control takes the focus first (the LostFocus of the one left runs), and a covered control takes none.
void AccessibilityTest::actionsActAsTheUsersPresses() {
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, listOpen);
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f && f->actionInterface());
    const QString action =
        name == u"Combo1" ? QAccessibleActionInterface::showMenuAction() : QAccessibleActionInterface::pressAction();
    QCOMPARE(f->actionInterface()->actionNames(), QStringList{action});
    f->actionInterface()->doAction(action);
    QCOMPARE(textOf(field.toLatin1().constData()), text);
    QVERIFY(!core().ended());
    auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
    QVERIFY(list);
    if (listOpen) {
        QTRY_VERIFY(list->view()->window()->isVisible());
        QCOMPARE(core().focus(), &core().Combo1);
        list->hidePopup();
    } else {
        QVERIFY(!list->view()->window()->isVisible());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
