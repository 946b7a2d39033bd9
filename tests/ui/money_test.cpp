// Figures as the user's locale writes them: the exact figure texts of the core, in fixed and exponent
// form, under locales with other grouping, decimal signs, minus signs and digits.
#include "schedule/money.h"

#include <QTest>
#include <memory>

#include "schedule/schedule_model.h"

using morvelin::ui::figureText;
using morvelin::ui::moneyText;

namespace {

// The figure goes in as the UTF-16 text the core uses, never through a double, so every digit
// typed in a test row reaches the formatter. The flag picks moneyText, which forces two decimals,
// or figureText, which keeps the decimals the figure has.
QString text(const QString& figure, const QString& locale, bool money) {
    const std::u16string core = figure.toStdU16String();
    return money ? moneyText(core, QLocale(locale)) : figureText(core, QLocale(locale));
}

// The three Any values act as wildcards, so this yields the locales in Qt's own data and the loops
// below need no list to maintain.
const QList<QLocale> everyLocale() {
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

}  // namespace

// QtTest calls each _data slot first, then runs the slot of the same name once per row.
// signsAndDecimalsOfEveryLocale has no such table and loops over its values itself.
class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void longNumbersAsQLocaleGroupsThem_data();
    void longNumbersAsQLocaleGroupsThem();
    void signsAndDecimalsOfEveryLocale();
    void widestAmountOfAColumn_data();
    void widestAmountOfAColumn();
};

// Each row must stream its values in the order and types of these columns: figure, locale name,
// money flag, expected text.
void MoneyTest::writes_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("money");
    QTest::addColumn<QString>("expected");
    // U+202F, the narrow no-break space, is built by code because it looks like a plain blank in
    // an editor.
    const QString frenchSpace(QChar(0x202F));
    QTest::newRow("English amount") << "1875"
                                    << "en_US" << true << "1,875.00";
    QTest::newRow("German amount") << "1875"
                                   << "de_DE" << true << "1.875,00";
    QTest::newRow("French amount") << "249625.69"
                                   << "fr_FR" << true << "249" + frenchSpace + "625,69";
    QTest::newRow("Swiss amount") << "105499.08"
                                  << "de_CH" << true << QString::fromUtf8("105’499.08");
    // The last three digits form one group and those before them go in twos: 3500000 becomes
    // 35,00,000.
    QTest::newRow("Indian grouping") << "3500000"
                                     << "en_IN" << true << "35,00,000.00";
    QTest::newRow("C: no grouping") << "3500000"
                                    << "C" << true << "3500000.00";
    QTest::newRow("one decimal gets two") << "8791.5"
                                          << "en_US" << true << "8,791.50";
    QTest::newRow("below one") << "0.07"
                               << "en_US" << true << "0.07";
    QTest::newRow("zero") << "0"
                          << "de_DE" << true << "0,00";
    QTest::newRow("negative") << "-48.11"
                              << "en_US" << true << "-48.11";
    QTest::newRow("negative German") << "-1458.33"
                                     << "de_DE" << true << "-1.458,33";
    QTest::newRow("more decimals rounded") << "4665.7533333"
                                           << "en_US" << true << "4,665.75";
    // Ties go to the even cent: 12.5 cents lies between 12 and 13, so it becomes 12.
    QTest::newRow("a tie to the even cent") << "0.125"
                                            << "en_US" << true << "0.12";
    // The double nearest to 2.675 lies slightly below it and would give 2.67. Read as decimal text
    // it is a true tie between 267 and 268 cents, and the even one is 268.
    QTest::newRow("a tie the double would miss") << "2.675"
                                                 << "en_US" << true << "2.68";
    // The tie at 99999999.5 cents goes up and carries through every nine, adding a seventh whole
    // digit and with it a second group separator.
    QTest::newRow("rounding carries") << "999999.995"
                                      << "en_US" << true << "1,000,000.00";
    // The amount rounds to zero, and the minus must go with it: no "-0.00".
    QTest::newRow("negative below half a cent") << "-0.004"
                                                << "en_US" << true << "0.00";
    QTest::newRow("small exponent") << "1.5E-05"
                                    << "en_US" << true << "0.00";
    QTest::newRow("large exponent, every digit") << "2.09E+30"
                                                 << "en_US" << true << "2,090,000,000,000,000,000,000,000,000,000.00";
    QTest::newRow("negative large exponent") << "-1.47E+28"
                                             << "de_DE" << true << "-14.700.000.000.000.000.000.000.000.000,00";
    // Groups of two must run on through all 31 digits, however the number is cut up for QLocale.
    QTest::newRow("large exponent, Indian grouping")
        << "2.09E+30"
        << "en_IN" << true << "20,90,00,00,00,00,00,00,00,00,00,00,00,00,000.00";
    // Spanish writes a top group of one digit together with the next, as QLocale does in 13 digits.
    QTest::newRow("long number, Spanish top group") << "1234567890123456789012"
                                                    << "es_ES" << true << "1234.567.890.123.456.789.012,00";
    // A double keeps about 17 significant digits; this figure has 26, and only its last decimal
    // may be rounded away.
    QTest::newRow("long mantissa, no digit lost") << "12345678901234567890123.456"
                                                  << "en_US" << true << "12,345,678,901,234,567,890,123.46";
    QTest::newRow("blanks around") << " 1875 "
                                   << "en_US" << true << "1,875.00";
    QTest::newRow("empty cell") << ""
                                << "en_US" << true << "";
    // Text that is not a number comes back unchanged instead of turning into an amount.
    QTest::newRow("no number") << "n/a"
                               << "de_DE" << true << "n/a";
    QTest::newRow("rate, English") << "8.5"
                                   << "en_US" << false << "8.5";
    QTest::newRow("rate, German") << "8.5"
                                  << "de_DE" << false << "8,5";
    QTest::newRow("rate with four decimals") << "0.0125"
                                             << "de_DE" << false << "0,0125";
    QTest::newRow("whole rate") << "10"
                                << "de_DE" << false << "10";
    QTest::newRow("per year below one") << "0.5"
                                        << "de_DE" << false << "0,5";
    // The same figure as "small exponent" above: as money it rounds to 0.00, here the exponent is
    // written out and no decimal is dropped.
    QTest::newRow("figure in exponent form") << "1.5E-05"
                                             << "en_US" << false << "0.000015";
    // The expected text starts with U+061C, the invisible Arabic letter mark, before the minus.
    // U+066C separates the groups and U+066B is the decimal sign.
    QTest::newRow("Arabic digits") << "-1234.5"
                                   << "ar_EG" << true
                                   << QString::fromUtf8("\u061C-\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660");
}

void MoneyTest::writes() {
    QFETCH(QString, figure);
    QFETCH(QString, locale);
    QFETCH(bool, money);
    QFETCH(QString, expected);
    QCOMPARE(text(figure, locale, money), expected);
}

void MoneyTest::longNumbersAsQLocaleGroupsThem_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<qulonglong>("whole");
    // 19 and 20 digits: past the 18 that are given to QLocale in one piece, within its 64 bits.
    QTest::newRow("19 digits") << "1234567890123456789" << Q_UINT64_C(1234567890123456789);
    // A piece that begins with zeros would lose them if it were written as a number by itself,
    // leaving the 1 right behind the 9.
    QTest::newRow("19 digits, zeros in the last piece") << "9000000000000000001" << Q_UINT64_C(9000000000000000001);
    // The largest unsigned 64-bit value, which is why the column is qulonglong: a signed type
    // could not hold it.
    QTest::newRow("20 digits") << "18446744073709551615" << Q_UINT64_C(18446744073709551615);
    QTest::newRow("18 digits") << "123456789012345678" << Q_UINT64_C(123456789012345678);
    QTest::newRow("4 digits") << "1234" << Q_UINT64_C(1234);
}

// Numbers longer than QLocale takes are cut into pieces: under every locale Qt knows, they read as
// QLocale writes the same number whole.
void MoneyTest::longNumbersAsQLocaleGroupsThem() {
    QFETCH(QString, figure);
    QFETCH(qulonglong, whole);
    for (const QLocale& locale : everyLocale()) {
        // The two cents are added as locale zeros, since QLocale's own two-decimal form takes a
        // double, which cannot hold 19 digits exactly.
        const QString expected =
            locale.toString(whole) + locale.decimalPoint() + locale.toString(0) + locale.toString(0);
        QCOMPARE(moneyText(figure.toStdU16String(), locale), expected);
    }
}

// The minus sign, the decimal sign and the digits as QLocale writes a number of cents that a double
// holds exactly, under every locale Qt knows.
void MoneyTest::signsAndDecimalsOfEveryLocale() {
    // The fractions are halves and quarters, exact in binary, so neither side has anything to
    // round. QString::number ignores the locale and gives the core's form, such as "-123456.50".
    for (const QLocale& locale : everyLocale())
        for (double cents : {-123456.5, -0.25, 0.0, 7.0, 1875.75, 1234567.0})
            QCOMPARE(moneyText(QString::number(cents, 'f', 2).toStdU16String(), locale),
                     locale.toString(cents, 'f', 2));
}

// The amount a column of the schedule is sized to: the longest with two decimals, where a rounding
// that carries into a new digit, an exponent, and a minus count; of several as long, the first.
void MoneyTest::widestAmountOfAColumn_data() {
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QString>("widest");
    // 99.995 is written 100.00, six characters against five for 12.34.
    QTest::newRow("carried into a new digit") << QStringList{"12.34", "99.995", "5"} << "99.995";
    QTest::newRow("nines that round down") << QStringList{"10.01", "99.994", "3"} << "10.01";
    QTest::newRow("in exponent form") << QStringList{"12.5", "1.5E+3", "999"} << "1.5E+3";
    QTest::newRow("a minus") << QStringList{"12.25", "-12.5", "3"} << "-12.5";
    // Length counts as written, not as typed: 10 becomes 10.00, as long as 99.99, and comes first.
    QTest::newRow("the first of the longest") << QStringList{"10", "99.99", "55.5"} << "10";
}

void MoneyTest::widestAmountOfAColumn() {
    QFETCH(QStringList, payments);
    QFETCH(QString, widest);
    auto schedule = std::make_shared<morvelin::Schedule>();
    const morvelin::ScheduleSplit zero{u"0", u"0", u"0"};
    // Row 0 stands for the start and pays nothing, so the loop runs one past the list and payment
    // k - 1 lands in row k.
    for (qsizetype k = 0; k <= payments.size(); ++k) {
        morvelin::ScheduleRow row;
        row.k = static_cast<int>(k);
        row.payment = k == 0 ? u"0" : payments[k - 1].toStdU16String();
        row.interest = row.principal = u"0";
        row.outstanding = row.paid = zero;
        schedule->rows.push_back(row);
    }
    morvelin::ui::ScheduleModel model;
    model.setSchedule(schedule);
    // The expected figure is formatted with the model's own locale, so the result does not depend
    // on the machine's settings.
    QCOMPARE(model.widestTexts(3).last(), moneyText(widest.toStdU16String(), model.locale()));
}

QTEST_MAIN(MoneyTest)
#include "money_test.moc"
