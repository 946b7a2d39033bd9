// The window "Compare offers" under real key and mouse events: opened from the calculator's menu and
// from the schedule window, offers added, edited, copied and removed through its dialog, figures
// typed as the locale writes them, refusals in the core's words, this loan following the main
// panel, an offer put on the main panel, the cheapest marked and named, the chart, the discounted
// flows, the exports, and what a screen reader is told.
#include "schedule/offers_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "calc/offer_loan.h"
#include "loan/offer_export.h"
#include "loan/offer_report.h"
#include "schedule/money.h"
#include "schedule/offer_dialog.h"
#include "schedule/offers_chart.h"
#include "schedule/offers_model.h"
#include "schedule/plan_text.h"
#include "schedule/schedule_window.h"
#include "ui/accessibility.h"
#include "window_fixture.h"

using morvelin::Offer;
using morvelin::OfferList;
using morvelin::ui::OfferDialog;
using morvelin::ui::OffersWindow;

namespace {

// 100000 over 12 monthly installments at 10 % a year.
const QStringList Monthly = loanSteps("100000", "12", "12", "10");

// What a dialog's answer does, step by step: "NAME=TEXT" types TEXT into the field NAME in place of
// what it holds, "click NAME" clicks the button or box NAME.
using Answer = QStringList;

QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(Offer)

class OffersWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void addsOffers_data();
    void addsOffers();
    void refusedOffersChangeNothing_data();
    void refusedOffersChangeNothing();
    void editsCopiesAndRemoves();
    void thisLoanFollowsTheMainPanel();
    void putsAnOfferOnTheMainPanel();
    void marksTheCheapest();
    void drawsWhatEachHasCost();
    void showsTheDiscountedFlows_data();
    void showsTheDiscountedFlows();
    void exports_data();
    void exports();
    void copies();
    void printsAndSavesAPdf();
    void tellsAScreenReader();
    void savedAndOpenedWithThePlan();

private:
    OffersWindow* opened() { return qobject_cast<OffersWindow*>(window().offersWindow()); }
    // Opens the window by its menu item's access key; nullptr when it does not come up.
    OffersWindow* openOffers();
    // Gives the calculator the keyboard again.
    void backToCalculator();
    // Gives the offers window the keyboard, as the window manager does when the user goes back to it.
    void activate();
    // Answers the next offer dialog with `answer`, then presses Enter.
    void answerOffer(const Answer& answer);
    void pressButton(const char* name);
    // Adds the offer that `answer` types, by the Add offer button.
    void add(const Answer& answer);
    // The core's comparison of the offers the window holds, with this loan as the main panel has it.
    morvelin::OfferComparison coreComparison();
    // The window's table, a column an offer, each cell as shown; and the core's, as the locale writes it.
    QStringList shownTable();
    QStringList coreTable();
    QString cell(std::size_t row, int offer);
};

OffersWindow* OffersWindowTest::openOffers() {
    step("alt P");
    OffersWindow* offers = opened();
    if (offers == nullptr || !QTest::qWaitFor([offers] { return QApplication::activeWindow() == offers; }))
        return nullptr;
    return offers;
}

void OffersWindowTest::answerOffer(const Answer& answer) {
    dialogs_.expect<OfferDialog>([answer](OfferDialog& dialog) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == &dialog);
        for (const QString& s : answer) {
            if (s.startsWith(u"click ")) {
                auto* b = dialog.findChild<QAbstractButton*>(s.mid(6));
                QVERIFY2(b, qPrintable(s));
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
                continue;
            }
            const qsizetype equals = s.indexOf(u'=');
            auto* field = dialog.findChild<QLineEdit*>(s.left(equals));
            QVERIFY2(field && field->isEnabled(), qPrintable(s));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, s.mid(equals + 1));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}

void OffersWindowTest::backToCalculator() {
    reactivate();
    QTRY_COMPARE(QApplication::activeWindow(), &window());
}

void OffersWindowTest::activate() {
    if (QApplication::activeWindow() == opened()) return;
    opened()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), opened());
}

void OffersWindowTest::pressButton(const char* name) {
    auto* b = opened()->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(b != nullptr && b->isEnabled(), name);
    activate();
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    dialogs_.failIfAny();
}

void OffersWindowTest::add(const Answer& answer) {
    answerOffer(answer);
    pressButton("addOffer");
}

morvelin::OfferComparison OffersWindowTest::coreComparison() {
    return morvelin::compareOffers(opened()->comparison().rows.empty() ? std::vector<Offer>{} : [&] {
        std::vector<Offer> offers;
        for (const morvelin::OfferRow& row : opened()->comparison().rows) offers.push_back(row.offer);
        offers[0].loan = morvelin::offerLoanOnScreen(core());
        return offers;
    }());
}

QStringList OffersWindowTest::shownTable() {
    const QAbstractItemModel& m = *opened()->table()->model();
    QStringList cells;
    for (int c = 0; c < m.columnCount(); ++c) {
        cells << m.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m.rowCount(); ++r) cells << m.data(m.index(r, c)).toString();
    }
    return cells;
}

QStringList OffersWindowTest::coreTable() {
    QStringList cells;
    for (const morvelin::OfferColumn& c : morvelin::offerColumns(coreComparison())) {
        cells << QString::fromStdU16String(c.title);
        for (const morvelin::Cell& cell : c.cells) cells << morvelin::ui::offerCellText(cell, QLocale(), true);
    }
    return cells;
}

QString OffersWindowTest::cell(std::size_t row, int offer) {
    const QAbstractItemModel& m = *opened()->table()->model();
    return m.data(m.index(static_cast<int>(row), offer)).toString();
}

void OffersWindowTest::opens_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the menu item's access key") << "menu";
    QTest::newRow("the schedule window's button") << "schedule";
}

// This loan first, as the main panel holds it; beside the calculator, a window of its own.
void OffersWindowTest::opens() {
    QFETCH(QString, how);
    play(Monthly);
    OffersWindow* offers = nullptr;
    if (how == u"menu") {
        offers = openOffers();
    } else {
        step("alt S");
        auto* schedule = qobject_cast<morvelin::ui::ScheduleWindow*>(window().scheduleWindow());
        QVERIFY(schedule);
        QTRY_COMPARE(QApplication::activeWindow(), schedule);
        auto* button = schedule->findChild<QAbstractButton*>(QStringLiteral("compareOffers"));
        QVERIFY(button && button->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(opened() != nullptr && QApplication::activeWindow() == opened());
        offers = opened();
    }
    QVERIFY(offers);
    QCOMPARE(offers->windowTitle(), QStringLiteral("Compare offers"));
    QVERIFY(offers->isWindow());
    QCOMPARE(window().menus().offers->text(), QStringLiteral("Com&pare offers"));
    const QAbstractItemModel& m = *offers->table()->model();
    QCOMPARE(m.columnCount(), 1);
    QCOMPARE(m.rowCount(), 10);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("This loan"));
    QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("Installment"));
    QCOMPARE(m.headerData(9, Qt::Vertical).toString(), QStringLiteral("APRC"));
    QCOMPARE(shownTable(), (QStringList{"This loan", "8,791.59", "12", "105,499.08", "5,499.08", "0.00", "5,499.08",
                                        "105,499.08", "100,000.00", "10.00 %", "10.5 %"}));
    QCOMPARE(offers->words()->text(), QStringLiteral("Lowest APR and lowest total cost of credit: This loan."));
    QVERIFY(!offers->findChild<QAbstractButton*>(QStringLiteral("removeOffer"))->isEnabled());
    QVERIFY(!offers->findChild<QAbstractButton*>(QStringLiteral("putOnMainPanel"))->isEnabled());
    QVERIFY(boxes_.empty());
}

void OffersWindowTest::addsOffers_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Offer>("offer");
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    using morvelin::FeeWay;
    using morvelin::Quote;
    using morvelin::UpfrontFee;
    QTest::newRow("quoted by its rate") << english
                                        << Answer{"offerLabel=Bank B", "offerPrincipal=100,000", "offerCount=24",
                                                  "offerQuoted=9.5"}
                                        << Offer{u"Bank B", {u"100000", u"24", u"12", Quote::Rate, u"9.5"}, {}};
    QTest::newRow("quoted by its installment, a fee paid at signing")
        << english
        << Answer{"offerLabel=Car", "click quoteInstalment", "offerQuoted=8,800", "upfrontFee=250.50", "eachFee=2"}
        << Offer{u"Car",
                 {u"100000", u"12", u"12", Quote::Instalment, u"8800"},
                 {UpfrontFee{u"250.50"}, u"2", u"0", std::nullopt}};
    QTest::newRow("a percent financed, a last fee and dates")
        << english << Answer{"offerLabel=Dated", "upfrontFee=1.5",   "click upfrontPercent",  "click upfrontFinanced",
                             "finalFee=75",      "click offerDated", "payoutDate=2026-01-15", "firstDate=2026-03-01"}
        << Offer{u"Dated",
                 {u"100000", u"12", u"12", Quote::Rate, u"10"},
                 {UpfrontFee{u"1.5", true, FeeWay::Financed}, u"0", u"75",
                  morvelin::OfferDates{*morvelin::parseDate("2026-01-15"), *morvelin::parseDate("2026-03-01")}}};
    QTest::newRow("German figures")
        << german << Answer{"offerLabel=Sparkasse", "offerPrincipal=120.000,50", "offerQuoted=7,25", "eachFee=1,5"}
        << Offer{u"Sparkasse", {u"120000.50", u"12", u"12", Quote::Rate, u"7.25"}, {std::nullopt, u"1.5", u"0", {}}};
}

// The dialog opens on this loan's figures; the offer is taken as typed, in the plain form, and its
// column shows the core's figures as the locale writes them.
void OffersWindowTest::addsOffers() {
    QFETCH(QLocale, locale);
    QFETCH(Answer, answer);
    QFETCH(Offer, offer);
    QLocale::setDefault(locale);
    play(Monthly);
    QVERIFY(openOffers());
    add(answer);
    QVERIFY(boxes_.empty());
    QCOMPARE(opened()->comparison().rows.size(), std::size_t(2));
    QCOMPARE(opened()->comparison().rows[1].offer, offer);
    QCOMPARE(opened()->current(), std::optional<std::size_t>(1));
    QCOMPARE(shownTable(), coreTable());
    QCOMPARE(cell(0, 0), morvelin::ui::moneyText(u"8791.59", locale));
}

void OffersWindowTest::refusedOffersChangeNothing_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("no label") << Answer{"offerLabel="} << "Offer 1: the label must not be empty.";
    QTest::newRow("a principal that is no number")
        << Answer{"offerPrincipal=lots"}
        << "Offer 1: the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000.";
    QTest::newRow("a German comma under English")
        << Answer{"offerQuoted=9,5"}
        << "Offer 1: the yearly rate must be a percent from 0 to below 100 with at most 4 decimals.";
    QTest::newRow("a negative fee")
        << Answer{"eachFee=-1"}
        << "Offer 1: the fee with every installment must be an amount of 0 or more with at most 2 decimals.";
    QTest::newRow("a payout day that is no day")
        << Answer{"click offerDated", "payoutDate=2026-02-30", "firstDate=2026-03-01"}
        << "Offer 1: the payout day must be a day of the form YYYY-MM-DD.";
    QTest::newRow("an installment that never repays")
        << Answer{"click quoteInstalment", "offerQuoted=100"}
        << "Offer 1: the installment never repays the loan: 12 installments of 100 pay less than 100000.";
}

// The core's message naming the field in a message box, then the dialog again with what was typed;
// cancelled, the list and the window are as they were.
void OffersWindowTest::refusedOffersChangeNothing() {
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    play(Monthly);
    QVERIFY(openOffers());
    const QStringList before = shownTable();
    answerOffer(answer);
    QStringList typedAgain;
    dialogs_.expect<OfferDialog>([&](OfferDialog& dialog) {
        for (const QString& s : answer)
            if (!s.startsWith(u"click "))
                typedAgain << s.left(s.indexOf(u'=')) + u'=' +
                                  dialog.findChild<QLineEdit*>(s.left(s.indexOf(u'=')))->text();
        dialog.reject();
    });
    pressButton("addOffer");
    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(boxes_[0].text, message);
    QCOMPARE(boxes_[0].title, QStringLiteral("Compare offers"));
    QStringList typed = answer;
    typed.removeIf([](const QString& s) { return s.startsWith(u"click "); });
    QCOMPARE(typedAgain, typed);
    QCOMPARE(opened()->comparison().rows.size(), std::size_t(1));
    QCOMPARE(shownTable(), before);
}

// Enter edits the offer selected, Duplicate copies it, Delete removes it; this loan's dialog takes
// its fees and dates only.
void OffersWindowTest::editsCopiesAndRemoves() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=A", "offerQuoted=9"});
    QTableView* table = opened()->table();
    activate();
    table->setFocus();
    answerOffer({"offerLabel=A2", "offerCount=24"});
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_COMPARE(opened()->comparison().rows[1].offer.label, std::u16string(u"A2"));
    dialogs_.failIfAny();
    QCOMPARE(opened()->comparison().rows[1].offer.loan.count, std::u16string(u"24"));

    pressButton("duplicateOffer");
    QCOMPARE(opened()->comparison().rows.size(), std::size_t(3));
    QCOMPARE(opened()->comparison().rows[2].offer.label, std::u16string(u"A2 (copy)"));
    QCOMPARE(opened()->current(), std::optional<std::size_t>(2));

    activate();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(opened()->comparison().rows.size(), std::size_t(2));
    QCOMPARE(opened()->current(), std::optional<std::size_t>(1));

    // This loan: its loan is the main panel's, its fees are kept here.
    opened()->setCurrent(0);
    dialogs_.expect<OfferDialog>([](OfferDialog& dialog) {
        QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("offerPrincipal"))->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fees and dates of this loan"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("offerPrincipal"))->text(), QStringLiteral("100000"));
        auto* fee = dialog.findChild<QLineEdit*>(QStringLiteral("upfrontFee"));
        QTest::keyClicks(fee, QStringLiteral("500"));
        QTest::keyClick(fee, Qt::Key_Return);
    });
    pressButton("editOffer");
    QCOMPARE(opened()->comparison().rows[0].offer.costs.upfront->figure, std::u16string(u"500"));
    QCOMPARE(cell(morvelin::CostRow - 1, 0), QStringLiteral("500.00"));  // the fees
    QCOMPARE(shownTable(), coreTable());
    QVERIFY(boxes_.empty());
}

// Typed on the main panel and calculated, this loan's column follows; a hidden window catches up when
// it is shown again.
void OffersWindowTest::thisLoanFollowsTheMainPanel() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=B", "offerQuoted=9"});
    backToCalculator();
    play({"click Text5", "key End", "key Backspace", "key Backspace", "type 8", "click Com"});
    QTRY_COMPARE(cell(0, 0), QStringLiteral("8,698.84"));
    QCOMPARE(shownTable(), coreTable());
    QCOMPARE(opened()->words()->text(), QStringLiteral("Lowest APR and lowest total cost of credit: This loan."));

    opened()->close();
    play({"click Text3", "key End", "key Backspace", "key Backspace", "type 24", "click Com"});
    step("alt P");
    QTRY_COMPARE(cell(1, 0), QStringLiteral("24"));
    QCOMPARE(shownTable(), coreTable());

    // A main panel whose figures say nothing: this loan says so, the offers stay.
    backToCalculator();
    play({"click Text2", "key End", "key Backspace", "key Backspace", "key Backspace", "key Backspace", "key Backspace",
          "key Backspace", "click Com"});
    boxes_.clear();
    QTRY_COMPARE(cell(0, 0), QStringLiteral("cannot be computed"));
    QVERIFY(opened()->messages()->text().startsWith(u"This loan: "));
    QCOMPARE(opened()->words()->text(), QStringLiteral("Lowest APR and lowest total cost of credit: Offer 1, \"B\"."));
}

// By the window's own user actions: the mode that takes its quote picked, its figures typed,
// CALCULATE pressed; this loan is that offer then, its fees too, and the schedule shows it.
void OffersWindowTest::putsAnOfferOnTheMainPanel() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=Car", "offerPrincipal=20000", "offerCount=48", "click quoteInstalment", "offerQuoted=480",
         "upfrontFee=300"});
    pressButton("putOnMainPanel");
    QVERIFY(boxes_.empty());
    QCOMPARE(textOf("Combo1"), QStringLiteral("Rate of Interest"));
    QCOMPARE(textOf("Text2"), QStringLiteral("20000"));
    QCOMPARE(textOf("Text6"), QStringLiteral("480"));
    QCOMPARE(textOf("Text5"), QStringLiteral("7.1158"));
    QCOMPARE(opened()->comparison().rows[0].offer.costs, opened()->comparison().rows[1].offer.costs);
    QCOMPARE(opened()->comparison().rows[0].figures.index(), std::size_t(0));
    for (std::size_t r = 0; r < morvelin::OfferFigureRows.size(); ++r) QCOMPARE(cell(r, 0), cell(r, 1));
    QCOMPARE(opened()->status()->text(),
             QStringLiteral("Put Offer 1, \"Car\" on the main panel: this loan is that offer now."));
    backToCalculator();
    step("alt S");
    auto* schedule = qobject_cast<morvelin::ui::ScheduleWindow*>(window().scheduleWindow());
    QTRY_VERIFY(schedule != nullptr && schedule->isVisible());
    QCOMPARE(schedule->table()->model()->rowCount(), 49);
}

// The lowest APR and the lowest total cost of credit, in bold and named in words; a longer term at a
// lower rate costs more in all.
void OffersWindowTest::marksTheCheapest() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=long", "offerCount=60", "offerQuoted=7"});
    add({"offerLabel=short", "offerCount=36", "offerQuoted=8"});
    const morvelin::OfferComparison c = coreComparison();
    QCOMPARE(c.byApr, std::optional<std::size_t>(1));
    QCOMPARE(c.byCost, std::optional<std::size_t>(0));
    QCOMPARE(opened()->words()->text(), QString::fromStdU16String(morvelin::cheapestWords(c)));
    QCOMPARE(opened()->words()->text(),
             QStringLiteral("Lowest APR: Offer 1, \"long\". Lowest total cost of credit: This loan."));
    const QAbstractItemModel& m = *opened()->table()->model();
    for (int offer = 0; offer < 3; ++offer) {
        const bool apr = offer == 1, cost = offer == 0;
        QCOMPARE(m.data(m.index(static_cast<int>(morvelin::AprRow), offer), Qt::FontRole).isValid(), apr);
        QCOMPARE(m.data(m.index(static_cast<int>(morvelin::CostRow), offer), Qt::FontRole).isValid(), cost);
    }
    QCOMPARE(m.data(m.index(static_cast<int>(morvelin::AprRow), 1), Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("APR, long, lowest APR"));
}

// A line an offer, from its upfront fee to its total cost of credit, by installment; by date when
// every offer has dates.
void OffersWindowTest::drawsWhatEachHasCost() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=fee", "upfrontFee=400", "offerCount=24"});
    morvelin::ui::OffersChart* chart = opened()->chart();
    QCOMPARE(chart->lines().size(), 2);
    QVERIFY(!chart->byDate());
    const QList<QPointF> fee = chart->lines()[1]->points();
    QCOMPARE(fee.size(), 25);
    QCOMPARE(fee.front(), QPointF(0, 400));
    const auto& figures = std::get<morvelin::OfferFigures>(opened()->comparison().rows[1].figures);
    QCOMPARE(fee.back(), QPointF(24, static_cast<double>(figures.costOfCredit) / 100));
    QCOMPARE(chart->lines()[1]->name(), QStringLiteral("fee"));

    opened()->setCurrent(0);
    dialogs_.expect<OfferDialog>([](OfferDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("offerDated")), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("payoutDate")), QStringLiteral("2026-01-01"));
        auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("firstDate"));
        QTest::keyClicks(first, QStringLiteral("2026-02-01"));
        QTest::keyClick(first, Qt::Key_Return);
    });
    pressButton("editOffer");
    QVERIFY(!chart->byDate());  // the other offer has no dates
    opened()->setCurrent(1);
    dialogs_.expect<OfferDialog>([](OfferDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("offerDated")), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("payoutDate")), QStringLiteral("2026-03-01"));
        auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("firstDate"));
        QTest::keyClicks(first, QStringLiteral("2026-04-01"));
        QTest::keyClick(first, Qt::Key_Return);
    });
    pressButton("editOffer");
    QVERIFY(chart->byDate());
    QCOMPARE(chart->lines()[1]->points().front().x(),
             static_cast<double>(QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()));
    QVERIFY(chart->accessibleDescription().startsWith(u"The cost of credit so far of each offer: This loan, "));
}

void OffersWindowTest::showsTheDiscountedFlows_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("sum");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "99,000.00";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "99.000,00";
}

// On request, the offer selected: its payout, each payment with its discount at the APR, and their
// present values summing to the amount financed.
void OffersWindowTest::showsTheDiscountedFlows() {
    QFETCH(QLocale, locale);
    QFETCH(QString, sum);
    QLocale::setDefault(locale);
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=fee", "upfrontFee=1000"});
    QVERIFY(!opened()->flowsTable()->isVisible());
    pressButton("showFlows");
    QVERIFY(opened()->flowsTable()->isVisible());
    const QAbstractItemModel& flows = *opened()->flowsTable()->model();
    QCOMPARE(flows.rowCount(), 14);
    QCOMPARE(flows.data(flows.index(0, 0)).toString(), QStringLiteral("payout"));
    QCOMPARE(flows.data(flows.index(0, 2)).toString(), sum);
    QCOMPARE(flows.data(flows.index(13, 4)).toString(), sum);
    QCOMPARE(flows.data(flows.index(12, 2)).toString(), morvelin::ui::moneyText(u"8791.59", locale));
    QVERIFY(opened()->flowsNote()->text().contains(sum + QStringLiteral(", the amount financed ") + sum));
    // Another offer selected, its flows.
    opened()->setCurrent(0);
    QCOMPARE(flows.data(flows.index(0, 2)).toString(), morvelin::ui::moneyText(u"100000", locale));
    pressButton("showFlows");
    QVERIFY(!opened()->flowsTable()->isVisible());
}

void OffersWindowTest::exports_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<morvelin::CsvForm>("form");
    QTest::newRow("comma-separated") << "CSV, comma-separated, decimal point (*.csv)"
                                     << morvelin::CsvForm::CommaDecimalPoint;
    QTest::newRow("semicolon-separated") << "CSV, semicolon-separated, decimal comma (*.csv)"
                                         << morvelin::CsvForm::SemicolonDecimalComma;
}

// The form chosen in the save dialog, the core's text in the file.
void OffersWindowTest::exports() {
    QFETCH(QString, filter);
    QFETCH(morvelin::CsvForm, form);
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=B, \"the bank\"", "offerQuoted=9"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("offers.csv"));
    QString proposed;
    dialogs_.expect<QFileDialog>([&](QFileDialog& dialog) {
        proposed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        dialog.selectNameFilter(filter);
        chooseFile(dialog, path);
    });
    pressButton("exportCsv");
    QCOMPARE(proposed, QStringLiteral("offers-2.csv"));
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(contents(path), QString::fromStdString(morvelin::offersCsv(coreComparison(), form)));
    QVERIFY(opened()->status()->text().startsWith(u"Saved the offers as CSV ("));
}

void OffersWindowTest::copies() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=B", "offerQuoted=9"});
    QGuiApplication::clipboard()->clear();
    activate();
    opened()->table()->setFocus();
    QTest::keyClick(opened()->table(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(morvelin::offersTsv(coreComparison(), ',')));
    QCOMPARE(opened()->status()->text(),
             QStringLiteral("Copied the offers to the clipboard, with \",\" as decimal sign."));
}

// Print asks for the printer first; Save as PDF writes ten offers, as many across as fit, then the
// chart.
void OffersWindowTest::printsAndSavesAPdf() {
    play(Monthly);
    QVERIFY(openOffers());
    bool asked = false;
    dialogs_.expect<QPrintDialog>([&asked](QPrintDialog& dialog) {
        asked = true;
        dialog.reject();
    });
    pressButton("print");
    QVERIFY(asked);
    QVERIFY(opened()->status()->text().isEmpty());
    for (int n = 1; n <= 9; ++n) add({QStringLiteral("offerLabel=Offer number %1").arg(n), "offerQuoted=9"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("offers.pdf"));
    dialogs_.expect<QFileDialog>([&path](QFileDialog& dialog) { chooseFile(dialog, path); });
    pressButton("savePdf");
    QTRY_VERIFY(contents(path).startsWith(u"%PDF"));
    QVERIFY(opened()->status()->text().startsWith(u"Saved the offers as PDF ("));
    QVERIFY(opened()->status()->text().endsWith(QStringLiteral(" in %1.").arg(QDir::toNativeSeparators(path))));
}

// As CALCULATE's results are: the description of the table changes to each offer's APR and total
// cost of credit that changed, and a reader is told.
void OffersWindowTest::tellsAScreenReader() {
    QStringList told;
    morvelin::ui::recordNotices([&told](QAccessibleEvent& event) {
        if (event.type() == QAccessible::DescriptionChanged && event.object()->objectName() == u"offersTable")
            told << static_cast<QWidget*>(event.object())->accessibleDescription();
    });
    play(Monthly);
    QVERIFY(openOffers());
    QVERIFY(told.isEmpty());
    add({"offerLabel=B", "offerQuoted=9", "upfrontFee=100"});
    QTRY_COMPARE(told, QStringList{"Offer 1, \"B\": APR 9.19 %, total cost of credit 5,041.80"});
    backToCalculator();
    play({"click Text5", "key End", "key Backspace", "key Backspace", "type 8", "click Com"});
    QTRY_COMPARE(told.size(), 2);
    QCOMPARE(told[1], QStringLiteral("This loan: APR 8.00 %, total cost of credit 4,386.08"));
    morvelin::ui::recordNotices({});
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(opened()->table());
    QVERIFY(table);
    QCOMPARE(table->text(QAccessible::Description), told[1]);
    QAccessibleInterface* offers = QAccessible::queryAccessibleInterface(opened());
    QCOMPARE(offers->role(), QAccessible::Window);
}

// Save plan writes the offers with the plan; Open plan brings them back into the window, this loan's
// fee too, in place of those it held.
void OffersWindowTest::savedAndOpenedWithThePlan() {
    play(Monthly);
    QVERIFY(openOffers());
    add({"offerLabel=Bank B", "offerCount=24", "offerQuoted=9.5", "upfrontFee=1.5", "click upfrontPercent"});
    opened()->setCurrent(0);
    dialogs_.expect<OfferDialog>([](OfferDialog& dialog) {
        auto* fee = dialog.findChild<QLineEdit*>(QStringLiteral("eachFee"));
        QTest::keyClick(fee, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fee, QStringLiteral("3"));
        QTest::keyClick(fee, Qt::Key_Return);
    });
    pressButton("editOffer");
    const QStringList saved = shownTable();
    backToCalculator();
    step("alt S");
    auto* schedule = qobject_cast<morvelin::ui::ScheduleWindow*>(window().scheduleWindow());
    QTRY_VERIFY(schedule != nullptr && schedule->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("offers.morvelin"));
    schedule->savePlanTo(path);
    QVERIFY(contents(path).contains(u"\"offers\": ["));

    // Another list, then the file again.
    opened()->setCurrent(1);
    pressButton("removeOffer");
    add({"offerLabel=Other", "offerQuoted=12"});
    QVERIFY(shownTable() != saved);
    schedule->openPlanFrom(path);
    QVERIFY(boxes_.empty());
    QTRY_COMPARE(shownTable(), saved);
    QCOMPARE(opened()->comparison().rows[0].offer.costs.eachFee, std::u16string(u"3"));
    QCOMPARE(opened()->comparison().rows[1].offer.label, std::u16string(u"Bank B"));
}

QTEST_MAIN(OffersWindowTest)
#include "offers_window_test.moc"
