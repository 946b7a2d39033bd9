// The core's messages as the schedule window shows them: each sum and rate the core writes in the
// plain form written as the locale writes figures, and nothing else of the message touched.
#include "schedule/message_text.h"

#include <QTest>

using morvelin::ui::messageText;

class MessageTextTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFigures_data();
    void writesTheFigures();
};

void MessageTextTest::writesTheFigures_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("verbatim");
    QTest::addColumn<QString>("shown");
    const QString owed = QStringLiteral("It is more than the principal still owed after installment 1 (249625.69).");
    QTest::newRow("English, in brackets")
        << "en_US" << owed << QString() << "It is more than the principal still owed after installment 1 (249,625.69).";
    QTest::newRow("German, in brackets")
        << "de_DE" << owed << QString() << "It is more than the principal still owed after installment 1 (249.625,69).";
    QTest::newRow("French") << "fr_FR" << owed << QString()
                            << QStringLiteral(
                                   "It is more than the principal still owed after installment 1 (249\u202F625,69).");
    QTest::newRow("C: as the core writes them") << "C" << owed << QString() << owed;
    QTest::newRow("before a colon, counts and a rate as they are")
        << "de_DE"
        << "After installment 120 no number of installments up to 9999 repays the 177565.67 still owed at 30 % with "
           "the installment of 2249.31: keep the term instead."
        << QString()
        << "After installment 120 no number of installments up to 9999 repays the 177.565,67 still owed at 30 % with "
           "the installment of 2.249,31: keep the term instead.";
    QTest::newRow("a rate's decimals")
        << "de_DE"
        << "The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals." << QString()
        << "The rate must be a yearly percent from 0,01 to below 100, with at most 4 decimals.";
    QTest::newRow("at the end of a sentence, and below 0")
        << "de_DE"
        << "It leaves -1234.5 unpaid, not 0.50." << QString() << "It leaves -1.234,5 unpaid, not 0,50.";
    QTest::newRow("dates and days as they are")
        << "de_DE"
        << "With the first installment on 2027-01-31, installment 9 would fall after 9999-12-31." << QString()
        << "With the first installment on 2027-01-31, installment 9 would fall after 9999-12-31.";
    QTest::newRow("numbers inside words as they are") << "de_DE"
                                                      << "Version v1.5, format 1.2.3, 2.09E+30 and 12.5kg." << QString()
                                                      << "Version v1.5, format 1.2.3, 2.09E+30 and 12.5kg.";
    const QString file = QStringLiteral("/tmp/plans 2.50 (old)/x.morvelin");
    QTest::newRow("a file's name as it is") << "de_DE"
                                            << "The plan " + file + " cannot be opened: it holds 1.5." << file
                                            << "The plan " + file + " cannot be opened: it holds 1,5.";
    QTest::newRow("the same name, written otherwise") << "de_DE"
                                                      << "The plan " + file + " cannot be opened." << QString()
                                                      << "The plan /tmp/plans 2,50 (old)/x.morvelin cannot be opened.";
}

void MessageTextTest::writesTheFigures() {
    QFETCH(QString, locale);
    QFETCH(QString, message);
    QFETCH(QString, verbatim);
    QFETCH(QString, shown);
    QCOMPARE(messageText(message.toStdU16String(), QLocale(locale), verbatim), shown);
}

QTEST_MAIN(MessageTextTest)
#include "message_text_test.moc"
