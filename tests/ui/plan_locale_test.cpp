// The plan's figures in the user's locale: typed into the change dialog with the locale's decimal
// sign and handed to the core in the plain form, a grouping sign left out and said, never read as
// the decimal sign; and the core's messages written with their figures as the window writes them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "plan_fixture.h"
#include "schedule/message_text.h"
#include "schedule/money.h"
#include "schedule/plan_change_dialog.h"

using morvelin::ui::PlanChangeDialog;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale French(QLocale::French, QLocale::France);

// What a user typed into a change dialog and what it showed.
struct Seen {
    QString field;
    QString note;
};

}  // namespace

class PlanLocaleTest : public PlanFixture {
    Q_OBJECT

private slots:
    void typedFigures_data();
    void typedFigures();
    void messagesWriteFiguresAsTheWindow_data();
    void messagesWriteFiguresAsTheWindow();

private:
    // Answers the next change dialog: `after`, then `keys` typed into the figure's field, then Enter;
    // what the field and its note showed goes to `seen`.
    void typeChange(const QString& after, const QString& keys, Seen& seen);
};

void PlanLocaleTest::typeChange(const QString& after, const QString& keys, Seen& seen) {
    dialogs_.expect<PlanChangeDialog>([after, keys, &seen](PlanChangeDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* afterBox = dialog.findChild<QSpinBox*>(QStringLiteral("changeAfter"));
        QTest::keyClick(afterBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(afterBox, after);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("changeFigure"));
        field->setFocus();
        QTest::keyClicks(field, keys);
        seen = {field->text(), dialog.figureNote()->isVisible() ? dialog.figureNote()->text() : QString()};
        QCOMPARE(field->accessibleDescription(), seen.note);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

void PlanLocaleTest::typedFigures_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");   // as the field then holds it
    QTest::addColumn<QString>("figure");  // as the core gets it
    QTest::addColumn<QString>("note");    // below the field
    const QString groupsHere = QStringLiteral("\u201C.\u201D is left out: decimals follow \u201C,\u201D.");
    QTest::newRow("German rate 8,5") << German << "addRateChange"
                                     << "8,5"
                                     << "8,5"
                                     << "8.5" << QString();
    QTest::newRow("German amount 50.000: the point groups, and is left out") << German << "addPrepayment"
                                                                             << "50.000"
                                                                             << "50000"
                                                                             << "50000" << groupsHere;
    QTest::newRow("German amount 50000,5") << German << "addPrepayment"
                                           << "50000,5"
                                           << "50000,5"
                                           << "50000.5" << QString();
    QTest::newRow("German amount 1.5: never 1.5, and said") << German << "addPrepayment"
                                                            << "1.5"
                                                            << "15"
                                                            << "15" << groupsHere;
    QTest::newRow("English rate 8.5") << English << "addRateChange"
                                      << "8.5"
                                      << "8.5"
                                      << "8.5" << QString();
    QTest::newRow("English amount 50,000")
        << English << "addPrepayment"
        << "50,000"
        << "50000"
        << "50000" << QStringLiteral("\u201C,\u201D is left out: decimals follow \u201C.\u201D.");
    QTest::newRow("English amount 50000.5") << English << "addPrepayment"
                                            << "50000.5"
                                            << "50000.5"
                                            << "50000.5" << QString();
    QTest::newRow("French amount 1 000,25, typed with a plain space")
        << French << "addPrepayment"
        << "1 000,25"
        << "1000,25"
        << "1000.25" << QStringLiteral("A space is left out: decimals follow \u201C,\u201D.");
}

// What is typed as the locale writes numbers becomes the figure the core reads; the list writes it
// back as the locale does, and the dialog that edits the change shows it so.
void PlanLocaleTest::typedFigures() {
    QFETCH(QLocale, locale);
    QFETCH(QString, button);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QString, figure);
    QFETCH(QString, note);
    QLocale::setDefault(locale);
    play(Mortgage);
    QVERIFY(openSchedule());
    Seen seen;
    typeChange(QStringLiteral("12"), keys, seen);
    pressButton(button.toLatin1().constData());
    QCOMPARE(seen.field, field);
    QCOMPARE(seen.note, note);
    QCOMPARE(plan().changes.size(), size_t(1));
    QCOMPARE(QString::fromStdU16String(plan().changes[0].figure), figure);
    const QAbstractItemModel& list = *panel().list()->model();
    const bool rate = button == u"addRateChange";
    QCOMPARE(list.data(list.index(0, 3)).toString(),
             rate ? morvelin::ui::figureText(figure.toStdU16String(), locale) + QStringLiteral(" %")
                  : morvelin::ui::moneyText(figure.toStdU16String(), locale));
    QString edited;
    dialogs_.expect<PlanChangeDialog>([&edited](PlanChangeDialog& dialog) {
        edited = dialog.findChild<QLineEdit*>(QStringLiteral("changeFigure"))->text();
        dialog.reject();
    });
    panel().list()->setFocus();
    press(Qt::Key_Return);
    dialogs_.failIfAny();
    QCOMPARE(edited, field);
    QVERIFY(boxes_.empty());
}

void PlanLocaleTest::messagesWriteFiguresAsTheWindow_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("owed");  // as the window writes 249625.69
    QTest::newRow("English") << English << "249,625.69";
    QTest::newRow("German") << German << "249.625,69";
    QTest::newRow("French") << French << QStringLiteral("249\u202F625,69");
}

// A refused change and the reason a change no longer applies carry their figures as the table
// writes its own, not as the core's plain texts.
void PlanLocaleTest::messagesWriteFiguresAsTheWindow() {
    QFETCH(QLocale, locale);
    QFETCH(QString, owed);
    QLocale::setDefault(locale);
    play(Mortgage);
    QVERIFY(openSchedule());
    answerChange({"1", {}, "300000"});
    dialogs_.expect<PlanChangeDialog>([](PlanChangeDialog& dialog) { dialog.reject(); });
    pressButton("addPrepayment");
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].text,
             QStringLiteral("It is more than the principal still owed after installment 1 (%1).").arg(owed));

    add("addPrepayment", {"12", {}, "200000"});
    // On a smaller loan the change asks for more than is owed: the list says so, in the same way.
    reactivate();
    play({"click Text2", "type 100000", "click Com"});
    const QAbstractItemModel& list = *panel().list()->model();
    QTRY_VERIFY(list.data(list.index(0, 5)).toString() != QStringLiteral("yes"));
    const morvelin::Text reason = coreReport().result().changes[0].reason;
    QCOMPARE(list.data(list.index(0, 5)).toString(), morvelin::ui::messageText(reason, locale));
    QVERIFY(QString::fromStdU16String(reason).contains(QRegularExpression(QStringLiteral("\\(\\d+\\.\\d\\d\\)"))));
    if (locale != English) QVERIFY(list.data(list.index(0, 5)).toString() != QString::fromStdU16String(reason));
}

QTEST_MAIN(PlanLocaleTest)
#include "plan_locale_test.moc"
