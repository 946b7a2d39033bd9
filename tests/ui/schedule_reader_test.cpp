// The schedule window and its plan as a screen reader finds them: the keyboard back where it was
// after a file dialog, one object focused at a time and focus notices only for it, what each edit of
// the plan saves told on the status line, and the window's parts each named and placed as read.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "loan/plan_sentence.h"
#include "plan_fixture.h"
#include "schedule/changes_list.h"
#include "schedule/message_text.h"
#include "schedule/money.h"
#include "schedule/plan_change_dialog.h"
#include "ui/accessibility.h"

using morvelin::ui::PlanChangeDialog;

namespace {

QString plansDir() { return QStringLiteral(MORVELIN_PLANS_DIR); }

// The activations of a window, in order.
class Activations : public QObject {
public:
    explicit Activations(QWidget& window) { window.installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) events << QStringLiteral("activate");
        if (event->type() == QEvent::WindowDeactivate) events << QStringLiteral("deactivate");
        return false;
    }
};

// Each time a view's current cell is set while the view has no focus: Qt tells a reader of that
// cell as the focus.
class CurrentWithoutFocus : public QObject {
public:
    explicit CurrentWithoutFocus(QWidget& window) {
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(view) != nullptr) continue;  // its table's selection, shared
            connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this, view](const QModelIndex& current) {
                        if (current.isValid() && !view->hasFocus()) views << view->objectName();
                    });
        }
    }
    QStringList views;
};

}  // namespace

class ScheduleReaderTest : public PlanFixture {
    Q_OBJECT

private slots:
    void focusComesBackAfterAFileDialog_data();
    void focusComesBackAfterAFileDialog();
    void oneObjectFocused_data();
    void oneObjectFocused();
    void editsAreTold_data();
    void editsAreTold();
    void statusLineIsReadLast();
    void chartsAreOneObject_data();
    void chartsAreOneObject();
    void emptyLabelsSayNothing_data();
    void emptyLabelsSayNothing();
    void figuresAreNoTabStops();
    void partsHaveNames();
    void changeDialogAsARreaderFindsIt();
    void emptyListShowsTheFocus();

private:
    // Every node under the schedule window's, its tables' cells left out.
    QList<QAccessibleInterface*> nodes();
};

QList<QAccessibleInterface*> ScheduleReaderTest::nodes() {
    QList<QAccessibleInterface*> all{QAccessible::queryAccessibleInterface(opened())};
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->role() == QAccessible::Table || all[i]->role() == QAccessible::Tree) continue;
        for (int c = 0; c < all[i]->childCount(); ++c)
            if (QAccessibleInterface* child = all[i]->child(c)) all << child;
    }
    return all;
}

void ScheduleReaderTest::focusComesBackAfterAFileDialog_data() {
    QTest::addColumn<QString>("focus");  // the widget with the keyboard before
    QTest::addColumn<int>("key");        // with Ctrl: the dialog's key
    QTest::addColumn<QString>("file");   // chosen, in the test plans; empty: cancelled
    QTest::newRow("Open plan from the list") << "planChanges" << int(Qt::Key_O) << "mortgage.morvelin";
    QTest::newRow("Open plan from its button") << "openPlan" << int(Qt::Key_O) << "mortgage.morvelin";
    QTest::newRow("Open plan, cancelled") << "scheduleTable" << int(Qt::Key_O) << "";
    QTest::newRow("Open plan, a file refused") << "addPrepayment" << int(Qt::Key_O) << "not-json.morvelin";
    QTest::newRow("Save plan, cancelled") << "planChanges" << int(Qt::Key_S) << "";
}

// After the dialog, and the loan the file puts on the main panel or the message that refuses it,
// the schedule window is active and its widget that had the keyboard has it again: Tab goes on from
// there.
void ScheduleReaderTest::focusComesBackAfterAFileDialog() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, file);
    play(loanSteps("100000", "12", "12", "10"));
    morvelin::ui::ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"3", {}, "1000"});
    // Back from the change's dialog, the window is active again.
    QTRY_COMPARE(QApplication::activeWindow(), schedule);
    auto* had = schedule->findChild<QWidget*>(focus);
    had->setFocus();
    QCOMPARE(QApplication::focusWidget(), had);
    Activations activations(*schedule);
    dialogs_.expect<QFileDialog>([file](QFileDialog& dialog) {
        if (file.isEmpty())
            dialog.reject();
        else
            chooseFile(dialog, QDir(plansDir()).filePath(file));
    });
    QTest::keyClick(had, static_cast<Qt::Key>(key), Qt::ControlModifier);
    dialogs_.failIfAny();
    QCOMPARE(boxes_.size(), size_t(file == u"not-json.morvelin" ? 1 : 0));
    QTRY_COMPARE(QApplication::activeWindow(), schedule);
    QTRY_COMPARE(QApplication::focusWidget(), had);
    QCOMPARE(activations.events.value(activations.events.size() - 1), QStringLiteral("activate"));
    QTest::keyClick(had, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != had);
    QCOMPARE(QApplication::focusWidget()->window(), schedule);
}

void ScheduleReaderTest::oneObjectFocused_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("a change added by its button") << "add";
    QTest::newRow("a change removed in the list") << "remove";
    QTest::newRow("the removal undone") << "undo";
    QTest::newRow("the date set") << "date";
    QTest::newRow("the view by year") << "year";
    QTest::newRow("another loan on the main panel") << "loan";
}

// Whatever the plan's edit, no table without the keyboard has a current cell set, which Qt would
// tell as the focus, and one object alone reports itself focused: the widget with the keyboard (a
// table with it, and its current cell).
void ScheduleReaderTest::oneObjectFocused() {
    QFETCH(QString, action);
    play(Mortgage);
    morvelin::ui::ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"12", {}, "50000"});
    CurrentWithoutFocus told(*schedule);
    if (action == u"add") add("addRateChange", {"36", {}, "9.5"});
    if (action == u"remove" || action == u"undo") {
        panel().list()->setFocus();
        press(Qt::Key_Delete);
        if (action == u"undo") press(Qt::Key_Z, Qt::ControlModifier);
    }
    if (action == u"date") {
        press(Qt::Key_F, Qt::AltModifier);
        QTest::keyClicks(panel().dateField(), QStringLiteral("2027-01-31"));
        press(Qt::Key_Return);
    }
    if (action == u"year") press(Qt::Key_Y, Qt::AltModifier);
    if (action == u"loan") {
        reactivate();
        play({"click Text3", "type 120", "click Com"});
        schedule->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), schedule);
    }
    QVERIFY2(told.views.isEmpty(), qPrintable(told.views.join(u' ')));
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->window(), schedule);
    for (QAbstractItemView* view : schedule->findChildren<QAbstractItemView*>()) {
        if (view == focus || qobject_cast<QHeaderView*>(view) != nullptr) continue;
        QVERIFY2(!view->currentIndex().isValid(), qPrintable(view->objectName()));
    }
    for (QAccessibleInterface* node : nodes()) {
        if (!node->state().focused) continue;
        QVERIFY2(node->object() == focus, qPrintable(node->object() ? node->object()->objectName() : QString()));
    }
    QVERIFY(boxes_.empty());
}

void ScheduleReaderTest::editsAreTold_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("what");  // the sentence's beginning, before what the plan saves
    QTest::addColumn<QLocale>("locale");
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    QTest::newRow("added") << "add"
                           << "Rate change added after installment 36" << english;
    QTest::newRow("added, in German") << "add"
                                      << "Rate change added after installment 36" << german;
    QTest::newRow("edited") << "edit"
                            << "Change 1 edited" << english;
    QTest::newRow("removed") << "remove"
                             << "Change 1 removed" << english;
    QTest::newRow("undone") << "undo"
                            << "Undone" << english;
    QTest::newRow("the date set") << "date"
                                  << "First installment on 2027-01-31" << english;
}

// Each edit of the plan is told on the status line, a status bar to a reader, with what the plan
// now saves as the summary writes it; a notice says that the line changed.
void ScheduleReaderTest::editsAreTold() {
    QFETCH(QString, action);
    QFETCH(QString, what);
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    play(Mortgage);
    morvelin::ui::ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    add("addPrepayment", {"12", {}, "50000"});
    QStringList told;
    morvelin::ui::recordNotices([&told](QAccessibleEvent& event) {
        if (event.object() != nullptr && event.object()->objectName() == u"scheduleStatus" &&
            event.type() == QAccessible::NameChanged)
            told << event.accessibleInterface()->text(QAccessible::Name);
    });
    if (action == u"add") add("addRateChange", {"36", {}, "9" + locale.decimalPoint() + "5"});
    if (action == u"edit") {
        panel().list()->setFocus();
        answerChange({"12", {}, "20000"});
        press(Qt::Key_Return);
        dialogs_.failIfAny();
    }
    if (action == u"remove" || action == u"undo") {
        panel().list()->setFocus();
        press(Qt::Key_Delete);
        if (action == u"undo") press(Qt::Key_Z, Qt::ControlModifier);
    }
    if (action == u"date") {
        press(Qt::Key_F, Qt::AltModifier);
        QTest::keyClicks(panel().dateField(), QStringLiteral("2027-01-31"));
        press(Qt::Key_Return);
    }
    morvelin::ui::recordNotices({});
    QString results = QStringLiteral("no changes and no dates, the schedule as it stands");
    if (!plan().changes.empty())
        results = morvelin::ui::messageText(morvelin::planResultsSentence(coreReport().comparison().yours), QLocale());
    const QString sentence = what + QStringLiteral(": ") + results + u'.';
    QVERIFY2(!told.isEmpty(), qPrintable(action));
    QCOMPARE(told.back(), sentence);
    QCOMPARE(schedule->status()->text(), sentence);
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(schedule->status());
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), sentence);
    // The interest saved, as the summary writes it.
    if (!plan().changes.empty())
        QVERIFY(sentence.contains(morvelin::ui::moneyText(coreReport().comparison().yours.interestSaved, locale)));
    QVERIFY(boxes_.empty());
}

// The status line sits at the foot of the window, and is the last of its parts to a reader.
void ScheduleReaderTest::statusLineIsReadLast() {
    play(Mortgage);
    morvelin::ui::ScheduleWindow* schedule = openSchedule();
    QVERIFY(schedule);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(schedule);
    QVERIFY(frame->childCount() > 1);
    QCOMPARE(frame->child(frame->childCount() - 1)->object(), schedule->status());
    QVERIFY(frame->child(0)->object() != schedule->status());
}

void ScheduleReaderTest::chartsAreOneObject_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("name");
    QTest::newRow("balance") << "balanceChart"
                             << "Outstanding principal";
    QTest::newRow("years") << "yearsChart"
                           << "Principal and interest paid per year";
}

// A chart is one object to a reader, a chart named by its title and described by what it draws.
void ScheduleReaderTest::chartsAreOneObject() {
    QFETCH(QString, chart);
    QFETCH(QString, name);
    play(Mortgage);
    QVERIFY(openSchedule());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(opened()->findChild<QWidget*>(chart));
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Chart);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    QCOMPARE(face->childCount(), 0);
}

void ScheduleReaderTest::emptyLabelsSayNothing_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("the dates' note, in Changes") << "datesNote";
    QTest::newRow("the plan's message, in Summary") << "planMessage";
}

// A label with nothing to say is not named after its group box, and a reader passes it by.
void ScheduleReaderTest::emptyLabelsSayNothing() {
    QFETCH(QString, label);
    play(Mortgage);
    QVERIFY(openSchedule());
    auto* widget = opened()->findChild<QLabel*>(label);
    QVERIFY(widget && widget->text().isEmpty());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(face->text(QAccessible::Name), QString());
    QVERIFY(face->state().invisible);
}

// The loan's figures at the top are selected by the mouse: a reader is not told they take the
// focus, which Tab never gives them.
void ScheduleReaderTest::figuresAreNoTabStops() {
    play(Mortgage);
    QVERIFY(openSchedule());
    for (int i = 0; i < 7; ++i) {
        auto* figure = opened()->findChild<QLabel*>(QStringLiteral("figure%1").arg(i));
        QVERIFY(figure && !figure->text().isEmpty());
        QVERIFY2(!QAccessible::queryAccessibleInterface(figure)->state().focusable, qPrintable(figure->objectName()));
    }
}

// The date field's clear button is named, and the summary's column headers, on two lines on the
// screen, read as one.
void ScheduleReaderTest::partsHaveNames() {
    play(Mortgage);
    QVERIFY(openSchedule());
    add("addPrepayment", {"12", {}, "50000"});
    QTest::keyClicks(panel().dateField(), QStringLiteral("2027"));
    const QList<QToolButton*> clear = panel().dateField()->findChildren<QToolButton*>();
    QVERIFY(!clear.isEmpty());
    for (QToolButton* b : clear)
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), QStringLiteral("Clear the date"));
    // The table's own column headers, as a reader walks its children (the interfaces it keeps).
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&summary());
    QStringList names;
    for (int i = 0; i < table->childCount(); ++i)
        if (QAccessibleInterface* child = table->child(i); child && child->role() == QAccessible::ColumnHeader)
            names << child->text(QAccessible::Name);
    QCOMPARE(names.size(), summary().columnCount());
    bool twoLines = false;
    for (int c = 0; c < summary().columnCount(); ++c) {
        twoLines = twoLines || summary().horizontalHeaderItem(c)->text().contains(u'\n');
        QCOMPARE(names[c], summary().horizontalHeaderItem(c)->text().replace(u'\n', u' '));
    }
    QVERIFY(twoLines);
}

// The change dialog's choice of what to keep is one group, "Then", and its installments go up to
// the loan's count.
void ScheduleReaderTest::changeDialogAsARreaderFindsIt() {
    play(Mortgage);
    QVERIFY(openSchedule());
    int most = 0;
    QStringList options;
    QString group;
    dialogs_.expect<PlanChangeDialog>([&](PlanChangeDialog& dialog) {
        most = dialog.findChild<QSpinBox*>(QStringLiteral("changeAfter"))->maximum();
        auto* then = dialog.findChild<QRadioButton*>(QStringLiteral("keepTerm"))->parentWidget();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(then);
        if (face->role() == QAccessible::Grouping) group = face->text(QAccessible::Name);
        for (int i = 0; i < face->childCount(); ++i)
            if (face->child(i)->role() == QAccessible::RadioButton) options << face->child(i)->text(QAccessible::Name);
        dialog.reject();
    });
    pressButton("addPrepayment");
    QCOMPARE(most, 240);
    QCOMPARE(group, QStringLiteral("Then"));
    QCOMPARE(options, QStringList({"Keep the installment", "Keep the term"}));
}

// An empty list of changes shows the keyboard focus when Tab brings it there.
void ScheduleReaderTest::emptyListShowsTheFocus() {
    play(Mortgage);
    QVERIFY(openSchedule());
    QTableView* list = panel().list();
    QCOMPARE(list->model()->rowCount(), 0);
    const QImage unfocused = list->grab().toImage();
    button("savePlan")->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QTRY_VERIFY(list->grab().toImage() != unfocused);
}

QTEST_MAIN(ScheduleReaderTest)
#include "schedule_reader_test.moc"
