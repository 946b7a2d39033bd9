// The window as a screen reader sees it, through QAccessibleInterface: which controls take the focus,
// the buttons' access keys, the children in reading order, what the about panel covers, no empty labels,
// and the actions it offers, which act as the user's own presses do.
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <QApplication>
#include <QRegularExpression>
#include <QTableView>

#include "schedule/schedule_window.h"
#include "window_fixture.h"

// Most tests here share one course: play() acts out a list of user steps on the window, face()
// fetches the accessible interface of a named widget, and the test compares what that interface
// answers with the row's columns. Tests of notices call listen() first and read toldOf()
// afterwards. The steps and widget names are plain strings, so a renamed widget shows up as a
// failing row and not as a build error.
class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: focusable() runs once for each row that focusable_data()
    // adds. A test renamed without its _data slot loses its rows, and its QFETCH calls then find
    // no data.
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
    void panelsInEachWindowState_data();
    void panelsInEachWindowState();
    void panelsTellWhenTheyShowAndHide_data();
    void panelsTellWhenTheyShowAndHide();
    void modeListReadsAsAComboBox_data();
    void modeListReadsAsAComboBox();
    void pickFromTheOpenListTellsTheNewMode_data();
    void pickFromTheOpenListTellsTheNewMode();
    void descriptions_data();
    void descriptions();
    void editsAreToldAsTheyHappen_data();
    void editsAreToldAsTheyHappen();
    void caretMovesTellTheNewPlace_data();
    void caretMovesTellTheNewPlace();
    void charactersHaveExtents_data();
    void charactersHaveExtents();
    void scheduleFiguresReadAsFigures_data();
    void scheduleFiguresReadAsFigures();
    void scheduleWindowAsAReaderFindsIt();

private:
    // Null when there is no widget of that name, so the callers verify the result or use names
    // that must exist.
    QAccessibleInterface* face(const QString& name);
    // Reads the whole window as a screen reader does, so that every widget's interface exists and
    // hears of each change, then records what the window tells from here on.
    void listen();
    // What was told of the widget named so since listen(), one line a notice.
    QStringList toldOf(const QString& name) const;

    // In the order of arrival. Notices are kept as finished text because an event is only lent to
    // the callback, and because the name and caret in the text must be those of that moment.
    QList<QPair<QString, QString>> told_;  // widget, notice
};

namespace {
// A node by its widget's name; a menu bar, which has none, by its role.
QString nameOf(QAccessibleInterface* face) {
    // The role is asked first, since the menu bar would otherwise give an empty name. An interface
    // without an object also gives an empty string, which then stands out in a compared list.
    if (face->role() == QAccessible::MenuBar) return QStringLiteral("menu bar");
    return face->object() ? face->object()->objectName() : QString();
}

// Two separate flags count: invisible is for a widget that is hidden, offscreen for one that is
// visible but covered by a panel. Tests with a local variable called showing reach this function
// as ::showing.
bool showing(QAccessibleInterface* face) {
    const QAccessible::State state = face->state();
    return !state.invisible && !state.offscreen;
}

// Adds the node before its children, so the list is in reading order. Asking for each child is
// also what brings its interface into being, which is why listen() walks the whole tree although
// it does not use the list. Null children are passed over.
void collect(QAccessibleInterface* face, QList<QAccessibleInterface*>& all) {
    all.push_back(face);
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i)) collect(child, all);
}
}  // namespace

namespace {
// A notice as a line: its kind and what it carries, with the name and caret that assistive
// technology reads from the widget at that moment.
QString describe(QAccessibleEvent& event) {
    // The interface can be null, for instance when an event's object has none, so name, caret and
    // description each have a fallback: an empty string, or -1 for a caret.
    QAccessibleInterface* f = event.accessibleInterface();
    const QString name = f ? f->text(QAccessible::Name) : QString();
    const int caret = f && f->textInterface() ? f->textInterface()->cursorPosition() : -1;
    switch (event.type()) {
        // The event's type tells which subclass it is, so each cast below is valid only under its
        // own case label. Typing "0" after "1" gives: inserted 1 "0".
        case QAccessible::TextInserted: {
            auto& e = static_cast<QAccessibleTextInsertEvent&>(event);
            return QStringLiteral("inserted %1 \"%2\"").arg(e.changePosition()).arg(e.textInserted());
        }
        case QAccessible::TextRemoved: {
            auto& e = static_cast<QAccessibleTextRemoveEvent&>(event);
            return QStringLiteral("removed %1 \"%2\"").arg(e.changePosition()).arg(e.textRemoved());
        }
        case QAccessible::TextUpdated: {
            auto& e = static_cast<QAccessibleTextUpdateEvent&>(event);
            // Both texts go into one arg() call, which fills the two places in a single pass. With
            // separate calls, a removed text that itself held a place mark such as %3 would be
            // filled in by the second call.
            return QStringLiteral("replaced %1 \"%2\" by \"%3\"")
                .arg(e.changePosition())
                .arg(e.textRemoved(), e.textInserted());
        }
        case QAccessible::TextCaretMoved: {
            auto& e = static_cast<QAccessibleTextCursorEvent&>(event);
            // The position the notice carries, and the one a reader asks for when it gets it.
            return QStringLiteral("caret %1 read %2").arg(e.cursorPosition()).arg(caret);
        }
        case QAccessible::TextSelectionChanged: {
            auto& e = static_cast<QAccessibleTextSelectionEvent&>(event);
            return QStringLiteral("selection %1 %2").arg(e.selectionStart()).arg(e.selectionEnd());
        }
        // The widget's own name is kept beside the notice in told_, so this line carries the
        // accessible name instead. For the mode list the tests expect the mode there, as in "value
        // Principal Amount".
        case QAccessible::ValueChanged: return QStringLiteral("value ") + name;
        case QAccessible::Focus: return QStringLiteral("focus ") + name;
        case QAccessible::DescriptionChanged:
            return QStringLiteral("description ") + (f ? f->text(QAccessible::Description) : QString());
        case QAccessible::ObjectShow: return QStringLiteral("shown");
        case QAccessible::ObjectHide: return QStringLiteral("hidden");
        // Recorded without detail and left out again by toldOf(); which states changed is tested
        // through untoldStateChanges().
        case QAccessible::StateChanged: return QStringLiteral("state");
        // A kind of event not listed above still leaves a line, so an unexpected notice breaks a
        // comparison of the whole list instead of passing unseen.
        default: return QStringLiteral("event %1").arg(int(event.type()));
    }
}
}  // namespace

void AccessibilityTest::listen() {
    // Panels must exist before the walk below, or those first built by a later step would have no
    // interface yet when the step's notices are made.
    window().buildAllPanels();
    QList<QAccessibleInterface*> all;
    collect(face(QStringLiteral("EMI")), all);
    // Drops what earlier steps or an earlier row left behind, so toldOf() holds nothing older than
    // this call.
    told_.clear();
    morvelin::ui::recordNotices([this](QAccessibleEvent& event) {
        // The event is described inside the callback, while the widget is in the state the notice
        // was sent in. A caret read later would be the final one and would hide a notice sent too
        // early.
        told_.push_back({event.object() ? event.object()->objectName() : QString(), describe(event)});
    });
}

QStringList AccessibilityTest::toldOf(const QString& name) const {
    QStringList notices;
    // Keeps the order of arrival, which the tests compare too. Plain state notices are dropped
    // because they accompany other changes: a panel that gets covered sends one though it neither
    // shows nor hides.
    for (const auto& [widget, notice] : told_)
        if (widget == name && notice != QLatin1String("state")) notices << notice;
    return notices;
}

// "EMI" stands for the window itself, which is not looked up among its own widgets. The interface
// returned belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* AccessibilityTest::face(const QString& name) {
    QWidget* w = name == QLatin1String("EMI") ? &window() : widget(name.toLatin1().constData());
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

// The rows set the same control in two situations where they can: Com can take the focus at the
// start but not while the notes are open, Command1 not while the about panel lies over it. An
// empty list of steps means the window as it opens.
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
    // QFETCH finds a column by the variable's name and requires the same type, so the variables
    // here and the addColumn calls in the _data slot must change together.
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(bool, focusable);
    // The steps come before the lookup because some rows name widgets of a panel that only the
    // steps open, such as Text16 in the notes.
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f);
    // The state's flags are one-bit fields of an integer type; the cast gives QCOMPARE two values
    // of the same type.
    QCOMPARE(bool(f->state().focusable), focusable);
}

// Captions change with the window while the keys need not: Command3 reads NOTES or OK and stays on
// Alt+O, Command2 reads ADDITIONAL or BASIC and stays on Alt+A. ADDITIONAL is disabled at the
// start and still has to announce its key.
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
    // The same key as CALCULATE, which lies under the about panel at this moment.
    QTest::newRow("Click, on the about panel") << QStringList{"menu Info"} << "Command4"
                                               << "Click"
                                               << "Alt+C";
    // Command2 is disabled until there is a result, so the steps enter a whole loan and calculate
    // before they click it.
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
    // The name is the caption without its mark: the button whose text is "&END" must read as
    // "END".
    QCOMPARE(f->text(QAccessible::Name), caption);
    QAccessibleActionInterface* actions = f->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Compared as a whole list, so a second binding fails as much as a missing one.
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
    // Seven pairs, so that a reader who steps through the panel hears what a box is for just
    // before the box itself.
    QTest::newRow("inputs and results, each label before its box")
        << QStringList{} << "Frame1"
        << QStringList{"Label2", "Text2",  "Label3", "Text3",   "Label4", "Text4",   "Label5",
                       "Text5",  "Label1", "Text6",  "Label15", "Text13", "Label16", "Text14"};
    QTest::newRow("about panel, without its empty label")
        << QStringList{"menu Info"} << "Frame6" << QStringList{"Label20", "Text17", "Label22", "Command4"};
    // The covered panels stay in the tree and keep their order among themselves; the about panel
    // is put before them because it is what the user sees.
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
    // Besides collecting the names, the loop checks the way back: a reader that stands on child i
    // must find index i and this same parent, or it could not move on to the next sibling.
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        QVERIFY(child);
        QCOMPARE(parent->indexOfChild(child), i);
        QCOMPARE(child->parent(), parent);
        names << nameOf(child);
    }
    // Comparing the full lists catches a missing child, an extra one and a wrong order at once.
    QCOMPARE(names, children);
}

// With the about panel open, whatever lies beneath it must stop showing, panels and labels as well
// as buttons, while the panel and its own contents show. The last row closes the panel again to
// see that CALCULATE comes back.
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
    // The qualified name is needed because the fetched variable of the same name hides the
    // function here.
    QCOMPARE(::showing(f), showing);
}

// A label without text is not in the tree: nothing to read there.
void AccessibilityTest::noEmptyLabels() {
    // Labels of panels that were never opened would otherwise be absent from the tree and escape
    // the check.
    window().buildAllPanels();
    play({"menu Info"});
    QList<QAccessibleInterface*> all;
    collect(face(QStringLiteral("EMI")), all);
    // Guards the loop below, which would pass without testing anything if the walk returned next
    // to nothing.
    QVERIFY(all.size() > 40);
    for (QAccessibleInterface* f : all) {
        // Only static text is held to this rule; boxes and other nodes may be without a name here.
        if (f->role() != QAccessible::StaticText) continue;
        QVERIFY2(!f->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(nameOf(f)));
    }
}

// Showing and focusable are separate columns because they can change apart. A label never takes
// the focus, so covering it changes showing alone; the notes disable CALCULATE but leave it in
// view, so there focusable changes alone.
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
    // The whole tree is built and read first, because a change can only be told against a state
    // that was known before.
    window().buildAllPanels();
    QList<QAccessibleInterface*> read;
    collect(face(QStringLiteral("EMI")), read);  // a screen reader reads the window
    play(setup);
    // The result is thrown away on purpose: the call takes the changes that the setup caused, so
    // that the call after the steps reports those of the steps alone. Without it, the row that
    // closes the about panel would also count its opening.
    morvelin::ui::untoldStateChanges(window());  // told up to here
    play(steps);
    QObject* object = widget(name.toLatin1().constData());
    QVERIFY(object);
    bool toldShowing = false;
    bool toldFocusable = false;
    // In these states a set flag means that the flag has changed, not that it now holds. A widget
    // may turn up more than once, so the findings are joined with "or" instead of being taken from
    // one entry.
    for (const auto& [changed, states] : morvelin::ui::untoldStateChanges(window())) {
        if (changed != object) continue;
        toldShowing = toldShowing || states.offscreen;
        toldFocusable = toldFocusable || states.focusable;
    }
    QCOMPARE(toldShowing, showing);
    QCOMPARE(toldFocusable, focusable);
}

// The rows take labels from three panels: Label6 from the mode row, Label2 and Label16 from the
// inputs and results, and Label9 for the status number.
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
    // No steps are played, so Label9 and Text1 would not exist yet if their panel were built only
    // on opening.
    window().buildAllPanels();
    QAccessibleInterface* f = face(label);
    QVERIFY(f);
    QCOMPARE(f->role(), QAccessible::StaticText);
    QCOMPARE(f->text(QAccessible::Name), qobject_cast<QLabel*>(f->object())->text());
    QStringList labelled;
    // Qt names this relation from the other end: Labelled returns the objects that this label
    // labels. Comparing with a list of one also rules out a label that names two controls.
    for (const auto& [other, relation] : f->relations(QAccessible::Labelled)) labelled << nameOf(other);
    QCOMPARE(labelled, QStringList{named});
}

// "begins" is only the start of the text, since the notes are long. The notes open with a line
// break, hence the leading "\n".
void AccessibilityTest::boxesReadTheirText_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("selectionStart");  // -1: nothing selected
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<int>("caret");
    QTest::newRow("typed figure") << QStringList{"click Text2", "type 1234"} << "Text2"
                                  << "1234" << -1 << -1 << 4;
    // Going away and clicking the box again selects its whole figure: "1234" is selected from 0 to
    // 4, and the caret stands at the end, 4.
    QTest::newRow("figure selected on entry")
        << QStringList{"click Text2", "type 1234", "click Text3", "click Text2"} << "Text2"
        << "1234" << 0 << 4 << 4;
    QTest::newRow("notes, from their first line") << QStringList{"click Command3"} << "Text16"
                                                  << "\n NOTES:" << -1 << -1 << 0;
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
    // The value and the text interface are two ways to the same text, and readers differ in which
    // they use, so both must agree.
    QCOMPARE(f->text(QAccessible::Value), whole);
    QCOMPARE(text->selectionCount(), selectionStart < 0 ? 0 : 1);
    // Start and end begin at -1, so a call that leaves them untouched fails the comparison.
    // Without a selection there is nothing to ask for, and the count of 0 above is the whole
    // check.
    if (selectionStart >= 0) {
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, selectionStart);
        QCOMPARE(end, selectionEnd);
    }
    QCOMPARE(text->cursorPosition(), caret);
}

// The column "field" names where the effect is seen, which need not be the control acted on:
// pressing Com is judged by the result in Text6. For buttons the raw caption is compared, so "&OK"
// keeps its mark.
void AccessibilityTest::actionsActAsTheUsersPresses_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");  // what the action leaves there
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listOpen");
    const QStringList typed = {"click Text2", "type 100000", "key Tab", "type 12",
                               "key Tab",     "type 12",     "key Tab", "type 10"};
    // The caption of Command3 is the evidence here: it turns to OK once the notes are open.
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
    // If the press went through, END would end the program; the check of core().ended() in the
    // test is the one that tells.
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
    // The mode list offers to show its list and the buttons offer a press. The comparison below
    // demands that this is the one action offered.
    const QString action =
        name == u"Combo1" ? QAccessibleActionInterface::showMenuAction() : QAccessibleActionInterface::pressAction();
    QCOMPARE(f->actionInterface()->actionNames(), QStringList{action});
    f->actionInterface()->doAction(action);
    QCOMPARE(textOf(field.toLatin1().constData()), text);
    // Holds for all rows, as none of them may end the program, not even the one that presses the
    // covered END.
    QVERIFY(!core().ended());
    auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
    QVERIFY(list);
    if (listOpen) {
        // The list may appear only after events are handled, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(list->view()->window()->isVisible());
        QCOMPARE(core().focus(), &core().Combo1);
        // Closes the list again so that it does not stay open into the next row.
        list->hidePopup();
    } else {
        QVERIFY(!list->view()->window()->isVisible());
    }
}

namespace {
// A loan of 100000 in 12 instalments, 12 a year, at 10 percent. It stops before CALCULATE, so a
// row adds "click Com" itself if it needs the result, which is 8791.59.
const QStringList Loan{"click Text2", "type 100000", "click Text3", "type 12",
                       "click Text4", "type 12",     "click Text5", "type 10"};
}  // namespace

// Makes a row for each panel in each state, 6 times 6 or 36 in all, so a panel left open by
// mistake is caught as well as one that fails to open.
void AccessibilityTest::panelsInEachWindowState_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("showing");
    const QStringList status = Loan + QStringList{"click Com", "click Command2"};
    const struct {
        const char* state;
        QStringList steps;
        // Index i stands for Frame i + 1, here, in "seen" and in the names below, so the three
        // must keep the same order. The two arrays differ only in the states with the about panel,
        // where the panels beneath stay visible but are no longer in sight.
        bool shown[6];  // Frame1 to Frame6 visible
        bool seen[6];   // and in sight
    } states[] = {
        {"at the start", {}, {true, true, false, false, false, false}, {true, true, false, false, false, false}},
        {"status panel", status, {false, false, true, false, false, false}, {false, false, true, false, false, false}},
        {"notes",
         {"click Command3"},
         {false, false, false, false, true, false},
         {false, false, false, false, true, false}},
        {"about panel",
         {"menu Info"},
         {true, true, false, false, false, true},
         {false, false, false, false, false, true}},
        {"about panel over the status panel",
         status + QStringList{"menu Info"},
         {false, false, true, false, false, true},
         {false, false, false, false, false, true}},
        {"about panel over the notes",
         {"click Command3", "menu Info"},
         {false, false, false, false, true, true},
         {false, false, false, false, false, true}},
    };
    const char* names[] = {"Loan figures", "Mode", "Status at an installment", "Calculating", "Notes", "About"};
    for (const auto& state : states)
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s: Frame%d", state.state, i + 1)
                << state.steps << QStringLiteral("Frame%1").arg(i + 1) << names[i] << state.shown[i] << state.seen[i];
}

// Every panel is named, visible while the core shows it, and showing unless the panels above it hide
// all of it: the inputs panel, which the mode row overlaps by two pixels, is showing.
void AccessibilityTest::panelsInEachWindowState() {
    QFETCH(QStringList, steps);
    QFETCH(QString, panel);
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(bool, showing);
    // Each state also asks for the panels that are closed in it; they need an interface to be
    // found invisible.
    window().buildAllPanels();
    play(steps);
    QAccessibleInterface* f = face(panel);
    QVERIFY(f);
    QCOMPARE(f->role(), QAccessible::Grouping);
    QCOMPARE(f->text(QAccessible::Name), name);
    // Visible and showing are tested apart, because under the about panel a covered panel must
    // report the first and not the second.
    QCOMPARE(!f->state().invisible, visible);
    QCOMPARE(::showing(f), showing);
}

// "told" is the full list of notices for the panel, so a panel that reports the same opening twice
// fails.
void AccessibilityTest::panelsTellWhenTheyShowAndHide_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("NOTES shows the notes") << QStringList{} << "click Command3"
                                           << "Frame5" << QStringList{"shown"};
    QTest::newRow("NOTES hides the inputs") << QStringList{} << "click Command3"
                                            << "Frame1" << QStringList{"hidden"};
    QTest::newRow("OK hides the notes") << QStringList{"click Command3"} << "click Command3"
                                        << "Frame5" << QStringList{"hidden"};
    QTest::newRow("Information shows the about panel") << QStringList{} << "menu Info"
                                                       << "Frame6" << QStringList{"shown"};
    // Here the list is empty: Frame1 is covered but not hidden. Its change is one of state, which
    // toldOf() leaves out.
    QTest::newRow("the about panel leaves the inputs visible") << QStringList{} << "menu Info"
                                                               << "Frame1" << QStringList{};
    QTest::newRow("Click hides the about panel") << QStringList{"menu Info"} << "click Command4"
                                                 << "Frame6" << QStringList{"hidden"};
    QTest::newRow("ADDITIONAL shows the status panel") << Loan + QStringList{"click Com"} << "click Command2"
                                                       << "Frame3" << QStringList{"shown"};
}

// A panel that opens or closes says so, as a widget shown or hidden does.
void AccessibilityTest::panelsTellWhenTheyShowAndHide() {
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    QFETCH(QString, panel);
    QFETCH(QStringList, told);
    // The setup runs before listen(), so its own notices are not counted and a single step answers
    // for what was told.
    play(setup);
    listen();
    play({step});
    QCOMPARE(toldOf(panel), told);
}

// The mode is changed by key and by picking, so the selected item must follow the current mode
// whichever way it was set. The open row also checks that the same item is selected when the list
// is on screen.
void AccessibilityTest::modeListReadsAsAComboBox_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("open");
    QTest::newRow("first mode, closed") << QStringList{} << 0 << false;
    QTest::newRow("second mode by key, closed") << QStringList{"key Down"} << 1 << false;
    QTest::newRow("last mode picked, closed") << QStringList{"pick 3"} << 3 << false;
    QTest::newRow("second mode, open") << QStringList{"key Down"} << 1 << true;
}

// The list and its items are the list's child, open or closed: a reader lists the modes and tells
// "2 of 4" from the selected item.
void AccessibilityTest::modeListReadsAsAComboBox() {
    QFETCH(QStringList, steps);
    QFETCH(int, current);
    QFETCH(bool, open);
    play(steps);
    auto* modes = qobject_cast<QComboBox*>(widget("Combo1"));
    QVERIFY(modes);
    // The popup is opened directly here, since the test is about how an open list reads and not
    // about how it gets opened. Waiting for its window makes sure that "expanded" is not asked too
    // early.
    if (open) {
        modes->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(modes->view()->window()));
    }
    QAccessibleInterface* list = face(QStringLiteral("Combo1"));
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QVERIFY(list->state().expandable);
    QCOMPARE(bool(list->state().expanded), open);
    // The list of items is the only child, whether open or closed, so a reader can count the modes
    // without opening anything.
    QCOMPARE(list->childCount(), 1);
    QAccessibleInterface* items = list->child(0);
    QVERIFY(items);
    QCOMPARE(items->role(), QAccessible::List);
    QCOMPARE(list->indexOfChild(items), 0);
    QCOMPARE(items->parent(), list);
    const QStringList names{"Equated Installment", "Rate of Interest", "Total Number of Installments",
                            "Principal Amount"};
    // The count is compared before the loop, which uses i as an index into names for each item it
    // finds.
    QCOMPARE(items->childCount(), names.size());
    for (int i = 0; i < items->childCount(); ++i) {
        QAccessibleInterface* item = items->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), names[i]);
        // Checked for each item, so exactly one may be selected: with mode 1 current, item 1 says
        // yes and items 0, 2 and 3 say no.
        QCOMPARE(bool(item->state().selected), i == current);
    }
    QCOMPARE(list->text(QAccessible::Value), names[current]);
    if (open) modes->hidePopup();
}

// A pick that changes the mode tells the value first and the focus after it. Picking the mode that
// is already current changes no value, so only the focus is told.
void AccessibilityTest::pickFromTheOpenListTellsTheNewMode_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("the last mode after the first")
        << QStringList{} << 3 << QStringList{"value Principal Amount", "focus Principal Amount"};
    QTest::newRow("the first mode after the second")
        << QStringList{"key Down"} << 0 << QStringList{"value Equated Installment", "focus Equated Installment"};
    QTest::newRow("the mode already current") << QStringList{"key Down"} << 1 << QStringList{"focus Rate of Interest"};
}

// The mode the core took, and the list focused again with it: never the mode before the pick.
void AccessibilityTest::pickFromTheOpenListTellsTheNewMode() {
    QFETCH(QStringList, setup);
    QFETCH(int, pick);
    QFETCH(QStringList, told);
    play(setup);
    // Starts to listen after the setup, or the "key Down" of the setup would add its own notices
    // to those of the pick.
    listen();
    play({QStringLiteral("pick %1").arg(pick)});
    // Notices may come after play() has returned, so the list is read again until it matches or
    // the time runs out.
    QTRY_COMPARE(toldOf(QStringLiteral("Combo1")), told);
}

void AccessibilityTest::descriptions_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("told");  // a change of the description was told
    // The figures belong together: 12 instalments of 8791.59 make 105499.08, and less the 100000
    // lent that leaves 5499.08 of interest.
    const QString results = "Equated installment 8791.59, total amount payable 105499.08, interest 5499.08";
    // After 4 of 12 instalments, 4 times 8791.59 is 35166.36 paid and 8 times is 70332.72
    // outstanding. The principal parts, 32233.15 and 67766.85, add up to 100000, and in each half
    // principal and interest add up to its total.
    const QString status =
        "Status at installment number 4: outstanding total 70332.72, outstanding principal "
        "67766.85, outstanding interest 2565.87, paid total 35166.36, paid principal 32233.15, "
        "paid interest 2933.21";
    const QStringList calculated = Loan + QStringList{"click Com"};
    QTest::newRow("CALCULATE before a calculation") << Loan << "Com"
                                                    << "" << false;
    QTest::newRow("CALCULATE after one") << calculated << "Com" << results << true;
    QTest::newRow("CALCULATE by Enter in a field") << Loan + QStringList{"key Enter"} << "Com" << results << true;
    // A new figure makes the old results untrue, so the description is emptied, and that counts as
    // a change to tell.
    QTest::newRow("CALCULATE once a figure changed") << calculated + QStringList{"click Text5", "type 9"} << "Com"
                                                     << "" << true;
    // Com describes the calculation run last: first the loan's results, then the status that
    // replaces them.
    QTest::newRow("CALCULATE after a status calculation")
        << calculated + QStringList{"click Command2", "click Text1", "type 4", "click Com"} << "Com" << status << true;
    QTest::newRow("status number after Enter in it")
        << calculated + QStringList{"click Command2", "click Text1", "type 4", "key Enter"} << "Text1" << status
        << true;
    QTest::newRow("about panel's button") << QStringList{"menu Info"} << "Command4"
                                          << "Closes the about panel" << false;
}

// After a calculation the control it was run from, which keeps the focus, describes the results, and
// says so: a reader hears them without a move of the focus.
void AccessibilityTest::descriptions() {
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, told);
    // Comes before the steps, unlike in the tests with a setup, because the calculation whose
    // notices are wanted is among the steps.
    listen();
    play(steps);
    QAccessibleInterface* f = face(name);
    QVERIFY(f);
    QCOMPARE(f->text(QAccessible::Description), description);
    const QStringList changes = toldOf(name).filter(QStringLiteral("description"));
    // A description that merely exists is not enough: the row also says whether a notice must have
    // been sent, and rows with false require that there was none.
    QCOMPARE(!changes.isEmpty(), told);
    // Several changes may have been told on the way, as in the status rows, so the last one has to
    // match. The condition also keeps last() from being called on an empty list.
    if (told) QCOMPARE(changes.last(), QStringLiteral("description ") + description);
}

// Positions count from 0 and refer to the text before the edit: Backspace on "123" removes
// position 2, the "3". The caret notice that follows gives the place after the edit, so "inserted
// 1" is followed by "caret 2".
void AccessibilityTest::editsAreToldAsTheyHappen_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("told");
    // The click selects the "0" already in the box, which gives the first two notices. The digit
    // then replaces it, the selection collapses and the caret is told. Replacing is one notice,
    // not a removal and an insertion.
    QTest::newRow("a digit over the selected figure")
        << QStringList{} << QStringList{"click Text2", "type 1"} << "Text2"
        << QStringList{"selection 0 1", "caret 1 read 1", "replaced 0 \"0\" by \"1\"", "selection 0 0",
                       "caret 1 read 1"};
    QTest::newRow("a digit after another") << QStringList{"click Text2", "type 1"} << QStringList{"type 0"} << "Text2"
                                           << QStringList{"inserted 1 \"0\"", "caret 2 read 2"};
    QTest::newRow("Backspace") << QStringList{"click Text2", "type 123"} << QStringList{"key Backspace"} << "Text2"
                               << QStringList{"removed 2 \"3\"", "caret 2 read 2"};
    QTest::newRow("a digit at the start")
        << QStringList{"click Text2", "type 23"} << QStringList{"key Home", "type 1"} << "Text2"
        << QStringList{"caret 0 read 0", "inserted 0 \"1\"", "caret 1 read 1"};
    // The box does not accept the letter, so neither the text nor the caret changes and the list
    // must be empty.
    QTest::newRow("a refused key tells nothing")
        << QStringList{"click Text2", "type 1"} << QStringList{"type x"} << "Text2" << QStringList{};
    // The user did not type in this box, yet its text changed. There is no caret notice, because
    // the focus is elsewhere.
    QTest::newRow("a result the calculation wrote")
        << Loan << QStringList{"click Com"} << "Text6" << QStringList{"replaced 0 \"0\" by \"8791.59\""};
}

// Each key tells the insertion or deletion it made, then the caret in the text it describes.
void AccessibilityTest::editsAreToldAsTheyHappen() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QStringList, told);
    play(setup);
    // Listening starts between setup and steps; the focus and selection notices of the setup's
    // clicks would otherwise stand at the head of the list.
    listen();
    play(steps);
    QCOMPARE(toldOf(box), told);
}

void AccessibilityTest::caretMovesTellTheNewPlace_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("told");
    // The notes begin with an empty line, then " NOTES:" and an empty line.
    QTest::newRow("notes, a line down") << QStringList{"click Command3"} << "key Down"
                                        << "Text16" << QStringList{"caret 1 read 1"};
    // Counted in characters: the first line break is 0, " NOTES:" takes 1 to 7, its line break is
    // 8, and the third line starts at 9.
    QTest::newRow("notes, two lines down") << QStringList{"click Command3", "key Down"} << "key Down"
                                           << "Text16" << QStringList{"caret 9 read 9"};
    // The end of the line is 8, before the line break. A caret told as 9 would already be on the
    // next line.
    QTest::newRow("notes, to the end of the line") << QStringList{"click Command3", "key Down"} << "key End"
                                                   << "Text16" << QStringList{"caret 8 read 8"};
    // The core keeps no anchor: its caret stays at the selection's end.
    QTest::newRow("field, its figure selected backwards") << QStringList{"click Text2", "type 123"} << "shift Home"
                                                          << "Text2" << QStringList{"selection 0 3"};
}

// The caret a notice tells is where it now stands, and where a reader finds it when it asks.
void AccessibilityTest::caretMovesTellTheNewPlace() {
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    QFETCH(QString, box);
    QFETCH(QStringList, told);
    play(setup);
    listen();
    play({step});
    QCOMPARE(toldOf(box), told);
}

// The boxes differ in kind: one being typed in, one filled by a calculation, and two that hold
// running text, of which the notes have line breaks.
void AccessibilityTest::charactersHaveExtents_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::newRow("input field") << QStringList{"click Text2", "type 123456"} << "Text2";
    QTest::newRow("result field") << Loan + QStringList{"click Com"} << "Text13";
    QTest::newRow("notes") << QStringList{"click Command3"} << "Text16";
    QTest::newRow("contact address") << QStringList{"menu Info"} << "Text17";
}

// Each character of a box stands inside the box, after the one before it on its line, and is found
// again at its place.
void AccessibilityTest::charactersHaveExtents() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    play(steps);
    QAccessibleInterface* f = face(box);
    QVERIFY(f);
    QAccessibleTextInterface* text = f->textInterface();
    const QRect area = f->rect();
    // Forty characters are enough to cross several lines of the notes without going through the
    // whole text.
    const int count = std::min(text->characterCount(), 40);
    // At least three characters, so that the comparison of neighbours below has something to
    // compare.
    QVERIFY(count > 2);
    QRect before;
    for (int i = 0; i < count; ++i) {
        // A line break is skipped because it has no shape to measure. Forgetting the previous
        // rectangle keeps the next line's first character from being compared with the line above.
        if (text->text(i, i + 1) == QLatin1String("\n")) {
            before = QRect();
            continue;
        }
        const QRect r = text->characterRect(i);
        const QByteArray at = QByteArray::number(i);
        QVERIFY2(!r.isEmpty(), at);
        QVERIFY2(area.intersects(r), at);
        // An equal top means the same line. A line that wraps has no line break character, and
        // there the next character rightly starts further left.
        if (!before.isNull() && r.top() == before.top()) QVERIFY2(r.left() > before.left(), at);
        // The point lies a quarter into the character, nearer to its left edge than to its right.
        // So the answer is i whether the lookup goes by the character under the point or by the
        // nearest gap between two.
        QCOMPARE(text->offsetAtPoint(QPoint(r.left() + r.width() / 4, r.center().y())), i);
        before = r;
    }
}

namespace {
// Like collect(), but with two limits: a table is listed without its cells, and nothing below
// depth 9 is read, counting the start as 0.
void collectUnder(QAccessibleInterface* face, QList<QAccessibleInterface*>& all, int depth) {
    all.push_back(face);
    // The table's cells are many and Qt's own; the rest of the window is read whole.
    if (face->role() == QAccessible::Table || depth > 8) return;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i)) collectUnder(child, all, depth + 1);
}

// The same loan as Loan but with 36 instalments at 12 a year, so that the schedule spans three
// years. It includes the click on CALCULATE.
const QStringList ThreeYears{"click Text2", "type 100000", "click Text3", "type 36",  "click Text4",
                             "type 12",     "click Text5", "type 10",     "click Com"};
}  // namespace

void AccessibilityTest::scheduleFiguresReadAsFigures_data() {
    QTest::addColumn<QString>("figure");
    // Seven rows, one for each label named figure0 to figure6. A figure added to the summary needs
    // this count raised to be tested.
    for (int i = 0; i < 7; ++i) QTest::addRow("figure%d", i) << QStringLiteral("figure%1").arg(i);
}

// Each figure of the schedule's summary reads as its figure, named by its caption beside it: never
// the caption twice.
void AccessibilityTest::scheduleFiguresReadAsFigures() {
    QFETCH(QString, figure);
    play(ThreeYears + QStringList{"alt S"});
    // Checked first, because the next line goes through this pointer to look for the label by its
    // object name.
    QVERIFY(window().scheduleWindow());
    auto* value = window().scheduleWindow()->findChild<QLabel*>(figure);
    QVERIFY(value);
    QVERIFY(!value->text().isEmpty());
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(value);
    QCOMPARE(f->text(QAccessible::Name), value->text());
    QStringList captions;
    // Label is the opposite of the Labelled relation used above: it returns the captions that name
    // this figure.
    for (const auto& [label, relation] : f->relations(QAccessible::Label)) captions << label->text(QAccessible::Name);
    QCOMPARE(captions.size(), 1);
    // The colon shows that the related label is a caption, and the second condition that the
    // caption does not repeat the figure.
    QVERIFY2(captions.front().endsWith(u':') && !captions.front().contains(value->text()),
             qPrintable(captions.front()));
}

// The schedule is a window of its own to a reader, its charts say what they show and hold nothing
// focusable without a name, and once it is closed none of its cells claims the focus.
void AccessibilityTest::scheduleWindowAsAReaderFindsIt() {
    play(ThreeYears + QStringList{"alt S"});
    auto* schedule = qobject_cast<morvelin::ui::ScheduleWindow*>(window().scheduleWindow());
    QVERIFY(schedule);
    // Becoming active depends on the window system and can lag behind the key press, so it is
    // waited for. The focus checks further down need it.
    QTRY_VERIFY(QApplication::activeWindow() == schedule);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(schedule);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Repayment schedule"));

    auto* years = schedule->findChild<QWidget*>(QStringLiteral("yearsChart"));
    QVERIFY(years);
    const QString description = QAccessible::queryAccessibleInterface(years)->text(QAccessible::Description);
    // The amount itself is left open and only its form is checked. Year 1 must be the one with the
    // most interest, because the debt is at its largest then.
    QVERIFY2(QRegularExpression(QStringLiteral("from year 1 to year 3; the most interest, [0-9.,]+, in year 1$"))
                 .match(description)
                 .hasMatch(),
             qPrintable(description));
    QList<QAccessibleInterface*> all;
    collectUnder(frame, all, 0);
    // A window may take the focus without a name. For the rest, the message gives the object's
    // name, or the role's number if there is no object.
    for (QAccessibleInterface* f : all)
        QVERIFY2(!f->state().focusable || !f->text(QAccessible::Name).isEmpty() || f->role() == QAccessible::Window,
                 qPrintable(f->object() ? f->object()->objectName() : QString::number(f->role())));

    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(schedule->table())->tableInterface();
    QVERIFY(table);
    // The opened schedule puts the focus on its first cell, which gives the later check for no
    // focus something to differ from.
    QVERIFY(table->cellAt(0, 0)->state().focused);
    schedule->close();
    // The interface is used after close(), so the test relies on the window being kept and not
    // deleted when it closes. The focus was in row 0, which is therefore the row looked through.
    for (int column = 0; column < table->columnCount(); ++column) QVERIFY(!table->cellAt(0, column)->state().focused);
    reactivate();
    play({"alt S"});
    // Asked through the same interface as before, so reopening has to bring back the same table,
    // with the focus on its first cell again.
    QTRY_VERIFY(table->cellAt(0, 0)->state().focused);
}

// Supplies main() with a QApplication and runs the slots. The .moc include after it is needed
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
