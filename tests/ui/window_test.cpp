// The real window under real mouse and key events: layout, binding to the core, keys and boxes.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <tuple>

#include "ui/look.h"
#include "window_fixture.h"

using morvelin::ui::Face;

namespace {
// A typical request: 100000 over 12 monthly instalments at 12 % a year.
const QStringList TypicalRequest = {"click Text2", "type 100000", "key Tab", "type 12",
                                    "key Tab",     "type 12",     "key Tab", "type 12"};

QRgb pixelAt(QWidget* area, QWidget* inside, QPoint at) {
    const QImage image = area->grab().toImage();
    return image.pixel(inside->mapTo(area, at));
}

// Where a control draws its focus ring: the middle of the left edge of its surface (the text area
// of a scrolling box).
QColor ringPixel(QWidget* control) {
    QWidget* surface = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) surface = area->viewport();
    return QColor(pixelAt(control, surface, QPoint(0, surface->height() / 2)));
}
}  // namespace

class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void opensAsLaidOut();
    void namesWidgetsAfterTheirControls();
    void placesAndSizes_data();
    void placesAndSizes();
    void widgetFonts_data();
    void widgetFonts();
    void fontsResolveToFreeSubstitutes_data();
    void fontsResolveToFreeSubstitutes();
    void typicalRequestEndToEnd();
    void emptyPrincipalIsZeroBeforeCalculate();
    void lettersAreRefused_data();
    void lettersAreRefused();
    void decimalSignOfTheLocale_data();
    void decimalSignOfTheLocale();
    void enterInAFieldCalculates_data();
    void enterInAFieldCalculates();
    void modeListKeys_data();
    void modeListKeys();
    void pickByMouseLocksTheComputedField();
    void tabOrder_data();
    void tabOrder();
    void altCCalculatesAndNeverQuits();
    void accessKeys_data();
    void accessKeys();
    void menuBarByLoneAltOrF10_data();
    void menuBarByLoneAltOrF10();
    void messageBoxes_data();
    void messageBoxes();
    void busyOverlayPaintedWhileSearchRuns();
    void pixels();
    void widgetsMirrorTheCore_data();
    void widgetsMirrorTheCore();
    void accessibleNames_data();
    void accessibleNames();
    void focusIsVisible_data();
    void focusIsVisible();
    void aboutPanelHoldsTheKeys_data();
    void aboutPanelHoldsTheKeys();
    void selectingByKeysReachesTheCore();
    void notesShowFromTheStartAndCopyTheirText();
    void contextMenuPasteIsAUserEdit();
    void dropIsAUserEdit();
    void endsAtOnce_data();
    void endsAtOnce();

private:
    void verifyMirror();
};

void WindowTest::opensAsLaidOut() {
    QCOMPARE(window().windowTitle(), QStringLiteral("Morvelin"));
    QCOMPARE(window().clientArea()->size(), QSize(415, 436));
    QCOMPARE(window().minimumSize(), window().maximumSize());
    QVERIFY(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window().windowFlags() & Qt::WindowMaximizeButtonHint));
    // The icon is drawn from its SVG (Qt's SVG plugin, Debian's libqt6svg6, reads it), given once
    // the first frame is out.
    QTRY_VERIFY(!window().windowIcon().pixmap(32).isNull());
    QCOMPARE(QApplication::focusWidget(), widget("Combo1"));
    QCOMPARE(textOf("Combo1"), QStringLiteral("Equated Installment"));
    QVERIFY(qobject_cast<QLineEdit*>(widget("Text6"))->isReadOnly());
    QVERIFY(!widget("Command2")->isEnabled());
    // What the window does not show is not built yet: each hidden panel waits for its first showing.
    for (const char* hidden : {"Frame3", "Frame4", "Frame5", "Frame6", "Text15", "Text7", "Label17"})
        QVERIFY2(window().findChild<QWidget*>(QLatin1String(hidden)) == nullptr, hidden);
    window().buildAllPanels();
    for (const char* hidden : {"Frame3", "Frame4", "Frame5", "Frame6", "Text15"}) QVERIFY(!widget(hidden)->isVisible());
    QCOMPARE(QApplication::focusWidget(), widget("Combo1"));
    // The menus as laid out.
    const QList<QAction*> top = window().menuBar()->actions();
    QCOMPARE(top.size(), 4);
    QCOMPARE(top[0]->text(), QStringLiteral("&Close"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Schedule"));        // the repayment schedule's window
    QCOMPARE(top[2]->text(), QStringLiteral("Com&pare offers"));  // the offers compared, beside it
    QCOMPARE(top[3]->text(), QStringLiteral("&About"));
    QCOMPARE(window().menus().info->text(), QStringLiteral("&Information"));
    QCOMPARE(window().menus().thanks->text(), QStringLiteral("&Thanks"));
}

void WindowTest::namesWidgetsAfterTheirControls() {
    window().buildAllPanels();
    std::vector<std::string> names = {"Combo1"};
    for (auto* box : core().textBoxes()) names.push_back(box->name());
    for (auto* button : core().buttons()) names.push_back(button->name());
    for (auto* frame : core().frames()) names.push_back(frame->name);
    for (const std::string& name : names) QVERIFY2(widget(name.c_str()), name.c_str());
    QCOMPARE(qobject_cast<QLabel*>(widget("Label17"))->text(),
             QStringLiteral("   Calculating.....                         Please Wait"));
}

void WindowTest::placesAndSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // in the client area, pixels at 15 twips
    QTest::newRow("Frame2") << "Frame2" << QRect(8, 9, 401, 65);
    QTest::newRow("Frame1") << "Frame1" << QRect(8, 72, 401, 297);
    QTest::newRow("Frame3") << "Frame3" << QRect(8, 9, 401, 361);
    QTest::newRow("Frame4") << "Frame4" << QRect(8, 168, 401, 121);
    QTest::newRow("Frame6") << "Frame6" << QRect(8, 9, 401, 401);
    QTest::newRow("Combo1") << "Combo1" << QRect(112, 30, 281, 26);
    QTest::newRow("Text2") << "Text2" << QRect(232, 88, 161, 28);
    QTest::newRow("Text14") << "Text14" << QRect(232, 328, 161, 28);
    QTest::newRow("Text1") << "Text1" << QRect(264, 29, 137, 28);
    QTest::newRow("Text16") << "Text16" << QRect(8, 15, 398, 355);
    QTest::newRow("Com") << "Com" << QRect(15, 376, 105, 33);
    QTest::newRow("Command1") << "Command1" << QRect(328, 376, 73, 33);
    QTest::newRow("Command4") << "Command4" << QRect(128, 321, 153, 33);
    QTest::newRow("Label4") << "Label4" << QRect(16, 168, 209, 32);
}

void WindowTest::placesAndSizes() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    window().buildAllPanels();
    QWidget* w = widget(name.toLatin1().constData());
    QCOMPARE(QRect(w->mapTo(window().clientArea(), QPoint(0, 0)), w->size()), place);
}

void WindowTest::widgetFonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("input field") << "Text2"
                                 << "Liberation Sans" << 16 << false;
    QTest::newRow("status output") << "Text7"
                                   << "P052" << 16 << false;
    QTest::newRow("notes") << "Text16"
                           << "DejaVu Sans" << 13 << false;
    QTest::newRow("contact address") << "Text17"
                                     << "Liberation Mono" << 17 << false;
    QTest::newRow("mode list") << "Combo1"
                               << "DejaVu Sans" << 15 << false;
    QTest::newRow("CALCULATE") << "Com"
                               << "Liberation Serif" << 16 << false;
    QTest::newRow("Click") << "Command4"
                           << "DejaVu Sans" << 16 << false;
    QTest::newRow("mode label") << "Label6"
                                << "DejaVu Sans" << 15 << true;
    QTest::newRow("field label") << "Label2"
                                 << "DejaVu Sans" << 13 << false;
    QTest::newRow("busy label") << "Label17"
                                << "Liberation Mono" << 27 << false;
}

void WindowTest::widgetFonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    window().buildAllPanels();
    const QFontInfo info(widget(name.toLatin1().constData())->font());
    QVERIFY2(info.family().startsWith(family), qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
}

void WindowTest::fontsResolveToFreeSubstitutes_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("MS Serif") << int(Face::MsSerif) << "Liberation Serif";
    QTest::newRow("MS Sans Serif") << int(Face::MsSansSerif) << "Liberation Sans";
    QTest::newRow("Verdana") << int(Face::Verdana) << "DejaVu Sans";
    QTest::newRow("Book Antiqua") << int(Face::BookAntiqua) << "P052";
    QTest::newRow("Courier New") << int(Face::CourierNew) << "Liberation Mono";
}

void WindowTest::fontsResolveToFreeSubstitutes() {
    QFETCH(int, face);
    QFETCH(QString, family);
    const QFont font = morvelin::ui::layoutFont(static_cast<Face>(face), 12);
    QCOMPARE(QFontInfo(font).pixelSize(), 16);
    // Fontconfig may name the foundry after the family: "P052 [UKWN]".
    QVERIFY2(QFontInfo(font).family().startsWith(family), qPrintable(QFontInfo(font).family()));
}

void WindowTest::typicalRequestEndToEnd() {
    play(TypicalRequest);
    step("click Com");
    QCOMPARE(textOf("Text6"), QStringLiteral("8884.88"));
    QCOMPARE(textOf("Text13"), QStringLiteral("106618.56"));
    QCOMPARE(textOf("Text14"), QStringLiteral("6618.56"));
    QVERIFY(widget("Command2")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), widget("Com"));

    play({"click Command2", "click Text1", "type 6", "key Enter"});
    QVERIFY(widget("Frame3")->isVisible());
    QVERIFY(!widget("Frame1")->isVisible());
    QCOMPARE(textOf("Command2"), QStringLiteral("B&ASIC"));
    const std::pair<const char*, const char*> status[] = {{"Text7", "53309.28"}, {"Text8", "51492.1"},
                                                          {"Text9", "1817.18"},  {"Text10", "53309.28"},
                                                          {"Text11", "48507.9"}, {"Text12", "4801.38"}};
    for (const auto& [name, text] : status) QCOMPARE(textOf(name), QString::fromLatin1(text));
    QVERIFY(boxes_.empty());
}

void WindowTest::emptyPrincipalIsZeroBeforeCalculate() {
    play({"click Text2", "key Backspace"});
    QCOMPARE(textOf("Text2"), QString());
    step("click Com");
    // The principal's LostFocus ran before CALCULATE's Click: the command saw "0" and did nothing.
    QCOMPARE(textOf("Text2"), QStringLiteral("0"));
    QCOMPARE(textOf("Text6"), QStringLiteral("0"));
    QVERIFY(!widget("Command2")->isEnabled());
    QVERIFY(boxes_.empty());
}

void WindowTest::lettersAreRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("principal") << "Text2"
                               << "1a2b3"
                               << "123";
    QTest::newRow("count") << "Text3"
                           << "x1.2"
                           << "12";
    QTest::newRow("per year") << "Text4"
                              << "1e2"
                              << "12";
    QTest::newRow("rate") << "Text5"
                          << "1.5%"
                          << "1.5";
    QTest::newRow("rate, second point") << "Text5"
                                        << "1.5.2"
                                        << "1.52";
}

void WindowTest::lettersAreRefused() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    play({"click " + field, "type " + typed});
    QCOMPARE(textOf(field.toLatin1().constData()), shown);
}

// The window takes the decimal sign from the default locale: under German "8,5" types 8.5 and
// calculates on it, under English the comma is refused and the rate reads 85.
void WindowTest::decimalSignOfTheLocale_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("instalment");
    QTest::newRow("German, comma") << QLocale::German << "8,5"
                                   << "8.5"
                                   << "8721.98";
    QTest::newRow("German, point") << QLocale::German << "8.5"
                                   << "8.5"
                                   << "8721.98";
    QTest::newRow("English, comma") << QLocale::English << "8,5"
                                    << "85"
                                    << "12646.17";
}

void WindowTest::decimalSignOfTheLocale() {
    QFETCH(QLocale::Language, language);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, instalment);
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    play({"click Text2", "type 100000", "key Tab", "type 12", "key Tab", "type 12", "key Tab", "type " + typed});
    QLocale::setDefault(before);
    QCOMPARE(textOf("Text5"), shown);
    QCOMPARE(QString::fromStdU16String(core().Text5.text()), shown);
    step("click Com");
    QCOMPARE(textOf("Text6"), instalment);
    QVERIFY(boxes_.empty());
}

void WindowTest::enterInAFieldCalculates_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("rate field") << TypicalRequest;
    QTest::newRow("principal field") << (TypicalRequest + QStringList{"click Text2", "type 100000"});
    QTest::newRow("per-year field") << (TypicalRequest + QStringList{"click Text4", "type 12"});
}

void WindowTest::enterInAFieldCalculates() {
    QFETCH(QStringList, steps);
    play(steps);
    QWidget* field = QApplication::focusWidget();
    step("key Enter");
    QCOMPARE(textOf("Text6"), QStringLiteral("8884.88"));
    QCOMPARE(textOf("Text13"), QStringLiteral("106618.56"));
    QVERIFY(field != widget("Com"));
    QCOMPARE(QApplication::focusWidget(), widget("Com"));
}

void WindowTest::modeListKeys_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("computed");
    QTest::newRow("down") << QStringList{"key Down"} << "Rate of Interest"
                          << "Text5";
    QTest::newRow("down, down, up") << QStringList{"key Down", "key Down", "key Up"} << "Rate of Interest"
                                    << "Text5";
    QTest::newRow("first letter") << QStringList{"type P"} << "Principal Amount"
                                  << "Text2";
    QTest::newRow("letter of no item") << QStringList{"type x"} << "Equated Installment"
                                       << "Text6";
}

void WindowTest::modeListKeys() {
    QFETCH(QStringList, steps);
    QFETCH(QString, mode);
    QFETCH(QString, computed);
    QCOMPARE(QApplication::focusWidget(), widget("Combo1"));
    play(steps);
    QCOMPARE(textOf("Combo1"), mode);
    for (const char* field : {"Text2", "Text3", "Text4", "Text5", "Text6"})
        QCOMPARE(qobject_cast<QLineEdit*>(widget(field))->isReadOnly(), computed == QLatin1String(field));
}

void WindowTest::pickByMouseLocksTheComputedField() {
    step("pick 2");
    QCOMPARE(textOf("Combo1"), QStringLiteral("Total Number of Installments"));
    // The popup lists the items in the list's own font.
    auto* list = qobject_cast<QComboBox*>(widget("Combo1"));
    QCOMPARE(QFontInfo(list->view()->font()).family(), QFontInfo(list->font()).family());
    QCOMPARE(QFontInfo(list->view()->font()).pixelSize(), 15);
    QVERIFY(qobject_cast<QLineEdit*>(widget("Text3"))->isReadOnly());
    QVERIFY(!qobject_cast<QLineEdit*>(widget("Text6"))->isReadOnly());
    // The computed field leaves the Tab order.
    play({"click Text2", "key Tab"});
    QCOMPARE(QApplication::focusWidget(), widget("Text4"));
}

void WindowTest::tabOrder_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("order");
    const QStringList main = {"Combo1", "Text2", "Text3", "Text4", "Text5", "Com", "Command3", "Command1", "Combo1"};
    QTest::newRow("main panel, Tab") << QStringList{} << "Tab" << main;
    QStringList backwards = main;
    std::reverse(backwards.begin(), backwards.end());
    QTest::newRow("main panel, Shift+Tab") << QStringList{} << "Backtab" << backwards;
    QTest::newRow("status panel, Tab") << (TypicalRequest + QStringList{"click Com", "click Command2", "click Com"})
                                       << "Tab"
                                       << QStringList{"Com", "Command2", "Command3", "Command1", "Text1", "Com"};
    QTest::newRow("notes panel, Tab") << QStringList{"click Command3"} << "Tab"
                                      << QStringList{"Text16", "Command3", "Command1", "Text16"};
}

void WindowTest::tabOrder() {
    QFETCH(QStringList, setup);
    QFETCH(QString, key);
    QFETCH(QStringList, order);
    play(setup);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (qsizetype i = 1; i < order.size(); ++i) {
        step("key " + key);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        QCOMPARE(QString::fromStdString(core().focus()->name()), order[i]);
    }
}

void WindowTest::altCCalculatesAndNeverQuits() {
    play(TypicalRequest);
    step("alt C");
    QCOMPARE(textOf("Text6"), QStringLiteral("8884.88"));
    QCOMPARE(QApplication::focusWidget(), widget("Com"));
    // Qt would let CALCULATE and Close take turns with one key: the second press must calculate too.
    play({"click Text5", "type 10", "alt C"});
    QCOMPARE(textOf("Text6"), QStringLiteral("8791.59"));
    QVERIFY(window().isVisible());
    QVERIFY(!core().ended());
}

void WindowTest::accessKeys_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("visibleFrame");
    QTest::addColumn<bool>("aboutMenuOpen");
    const QStringList calculated = TypicalRequest + QStringList{"click Com"};
    QTest::newRow("Alt+A opens the status panel") << (calculated + QStringList{"alt A"}) << "Frame3" << false;
    QTest::newRow("Alt+A with ADDITIONAL disabled opens the About menu") << QStringList{"alt A"} << "Frame1" << true;
    QTest::newRow("Alt+O opens the notes") << QStringList{"alt O"} << "Frame5" << false;
    QTest::newRow("Alt+C with CALCULATE disabled does nothing") << QStringList{"alt O", "alt C"} << "Frame5" << false;
    QTest::newRow("Alt+C in the about panel is its Click button")
        << QStringList{"menu Info", "alt C"} << "Frame1" << false;
}

void WindowTest::accessKeys() {
    QFETCH(QStringList, steps);
    QFETCH(QString, visibleFrame);
    QFETCH(bool, aboutMenuOpen);
    play(steps);
    QVERIFY(widget(visibleFrame.toLatin1().constData())->isVisible());
    QVERIFY(!shows("Frame6"));
    QCOMPARE(window().menus().about->isVisible(), aboutMenuOpen);
    if (aboutMenuOpen) window().menus().about->close();
    QVERIFY(window().isVisible());
    QVERIFY(!core().ended());
}

void WindowTest::menuBarByLoneAltOrF10_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("lone Alt") << "Alt";
    QTest::newRow("F10") << "F10";
}

void WindowTest::menuBarByLoneAltOrF10() {
    QFETCH(QString, key);
    step("key " + key);
    QMenuBar* bar = window().menuBar();
    QCOMPARE(bar->activeAction(), window().menus().close);
    // Right past Schedule and Compare offers, then Down opens About; Escape twice gives the keyboard
    // back to the mode list.
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), window().menus().schedule);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), window().menus().offers);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), window().menus().about->menuAction());
    QTest::keyClick(bar, Qt::Key_Down);
    QTRY_VERIFY(window().menus().about->isVisible());
    QTest::keyClick(window().menus().about, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), widget("Combo1"));
    QVERIFY(!core().ended());
}

void WindowTest::messageBoxes_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("thanks") << QStringList{"menu Thanks"}
                            << "I would like to sincerely thank Ferrowin for his suggestions to improve this program."
                            << "Thanks";
    QTest::newRow("rate over 100 on leaving")
        << QStringList{"click Text5", "type 150", "key Tab"} << "Please enter the rate between 0 and 100 only"
        << "Invalid";
    QTest::newRow("rate over 100 on Enter")
        << QStringList{"click Text5", "type 150", "key Enter"} << "Please enter the rate between 0 and 100"
        << "Error";
    QTest::newRow("no title: the window's caption")
        << QStringList{"click Text4", "type 400", "click Com"}
        << "You cannot have  more than 365/366 installments payable in a year. If they are, please add the value of "
           "installments payable on one day to be entered in the Equated installment field. If Equated installment "
           "is being calculated, it will show the clubbed amount."
        << "Morvelin";
    QTest::newRow("rate too low for the status")
        << QStringList{"click Text2", "type 100000", "key Tab",    "type 12",   "key Tab",
                       "type 12",     "key Tab",     "type 0.005", "click Com", "click Command2"}
        << "The interest percentage is very low. Additional calculations cannot be made with precision."
        << "Sorry";
    QTest::newRow("rate search: 100 % already passes")
        << QStringList{"pick 1",  "click Text2", "type 100000", "key Tab",     "type 12",
                       "key Tab", "type 12",     "click Text6", "type 100000", "click Com"}
        << "The figures entered are incorrect. The interest percentage is either greater than or equal to 100 or is "
           "negative."
        << "Error";
}

void WindowTest::messageBoxes() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(QString, title);
    play(steps);
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].text, text);
    QCOMPARE(boxes_[0].title, title);
    QVERIFY(boxes_[0].okOnly);
    // The box is gone and the window takes input again.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!core().busy());
    QVERIFY(QApplication::focusWidget() != nullptr);
}

void WindowTest::busyOverlayPaintedWhileSearchRuns() {
    play({"pick 1", "click Text2", "type 100000", "key Tab", "type 12", "key Tab", "type 12", "click Text6",
          "type 9000"});
    int paints = 0;
    QRgb overlay = 0;
    bool searching = false;
    connect(&window(), &morvelin::ui::MainWindow::busyOverlayPainted, this, [&] {
        ++paints;
        searching = core().busy() && core().Frame4.visible && textOf("Text5") == QLatin1String("0");
        overlay = pixelAt(window().clientArea(), widget("Frame4"), QPoint(10, 100));
    });
    step("click Com");
    QVERIFY(paints > 0);
    QVERIFY(searching);
    QCOMPARE(QColor(overlay), QColor(223, 217, 213));
    QVERIFY(!widget("Frame4")->isVisible());
    QCOMPARE(textOf("Text5"), QStringLiteral("14.4521"));
    QCOMPARE(textOf("Text13"), QStringLiteral("108000"));
}

void WindowTest::pixels() {
    QWidget* area = window().clientArea();
    QCOMPARE(area->grab().size(), QSize(415, 436));
    // The computed field of the mode, pale yellow.
    QCOMPARE(QColor(pixelAt(area, widget("Text6"), QPoint(10, 14))), QColor(254, 255, 225));
    // A frame's etched border runs at half the height of the caption font frames would have.
    QCOMPARE(QFontMetrics(morvelin::ui::layoutFont(Face::MsSansSerif, 8)).height() / 2, 6);
    QCOMPARE(QColor(pixelAt(area, widget("Frame1"), QPoint(200, 6))), QColor(128, 128, 128));
    QCOMPARE(QColor(pixelAt(area, widget("Frame1"), QPoint(200, 7))), QColor(Qt::white));
    // A rule of the inputs: &H00404040 over the frame comes out in its own colour.
    QCOMPARE(QColor(pixelAt(area, widget("Frame1"), QPoint(200, 49))), QColor(64, 64, 64));
    // The status panel's brown rule in mask-pen mode: &H00396C93 AND &H00DFE1E6.
    play(TypicalRequest + QStringList{"click Com", "click Command2"});
    QVERIFY(widget("Frame3")->isVisible());
    QCOMPARE(QColor(pixelAt(area, widget("Frame3"), QPoint(200, 129))), QColor(130, 96, 25));
    QCOMPARE(QColor(pixelAt(area, widget("Frame3"), QPoint(200, 128))), QColor(230, 225, 223));
}

void WindowTest::widgetsMirrorTheCore_data() {
    QTest::addColumn<QStringList>("steps");
    const QStringList calculated = TypicalRequest + QStringList{"click Com"};
    QTest::newRow("at start") << QStringList{};
    QTest::newRow("typing") << QStringList{"click Text2", "type 1234"};
    QTest::newRow("after a calculation") << calculated;
    QTest::newRow("status panel") << (calculated + QStringList{"click Command2", "click Text1", "type 3"});
    QTest::newRow("notes over the status panel") << (calculated + QStringList{"click Command2", "click Command3"});
    QTest::newRow("about panel") << QStringList{"menu Info", "click Text17"};
    QTest::newRow("rate mode") << QStringList{"pick 1", "click Text6"};
}

// Every widget shows its control as the core holds it, the panels built when first shown as well
// as the rest, and those never shown yet once built.
void WindowTest::widgetsMirrorTheCore() {
    QFETCH(QStringList, steps);
    play(steps);
    verifyMirror();
    if (QTest::currentTestFailed()) return;
    window().buildAllPanels();
    verifyMirror();
}

// Each control the core shows has its widget; each widget built shows its control as the core holds it.
void WindowTest::verifyMirror() {
    const QColor system = QApplication::palette().color(QPalette::Active, QPalette::Base);
    for (morvelin::TextBox* box : core().textBoxes()) {
        QWidget* w = window().widgetFor(*box);
        const char* name = box->name().c_str();
        if (w == nullptr) {
            QVERIFY2(!core().shown(*box), name);
            continue;
        }
        QCOMPARE(w->isEnabled(), box->enabled);
        QVERIFY2(w->isVisibleTo(&window()) == core().shown(*box), name);
        QCOMPARE(w->palette().color(QPalette::Active, QPalette::Base), morvelin::ui::qtColor(box->backColor, system));
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit == nullptr) continue;  // the notes box: its own test covers it
        QCOMPARE(edit->text(), QString::fromStdU16String(box->text()));
        QVERIFY2(edit->isReadOnly() == box->locked, name);
        if (core().focus() == box) {
            QCOMPARE(edit->selectionLength(), box->selLength());
            QCOMPARE(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(), box->selStart());
        } else {
            QVERIFY2(!edit->hasSelectedText(), name);
        }
    }
    for (morvelin::Button* button : core().buttons()) {
        auto* w = qobject_cast<QPushButton*>(window().widgetFor(*button));
        if (w == nullptr) {
            QVERIFY2(!core().shown(*button), button->name().c_str());
            continue;
        }
        QCOMPARE(w->text(), QString::fromStdU16String(button->caption));
        QCOMPARE(w->isEnabled(), button->enabled);
        QVERIFY(w->shortcut().isEmpty());
    }
    for (morvelin::Frame* frame : core().frames()) {
        auto* w = window().findChild<QWidget*>(QString::fromStdString(frame->name));
        QCOMPARE(w != nullptr && w->isVisibleTo(&window()), frame->visible);
    }
    QCOMPARE(textOf("Combo1"), QString::fromStdU16String(core().Combo1.text()));
    QCOMPARE(QApplication::focusWidget(), window().widgetFor(*core().focus()));
}

void WindowTest::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::addColumn<QString>("label");  // the label beside it, none for a box without one
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"Combo1", "Calculate", "Label6"},
        {"Text2", "Principal", "Label2"},
        {"Text3", "Total No. of Installments", "Label3"},
        {"Text4", "Number of Installments in One Year (Please read notes)", "Label4"},
        {"Text5", "Interest In Percent (%)", "Label5"},
        {"Text6", "Equated installment", "Label1"},
        {"Text13", "Total Amount payable", "Label15"},
        {"Text14", "Interest Component in Total Amount payable", "Label16"},
        {"Text1", "Status at installment number", "Label9"},
        {"Text7", "Total Amount Payable (outstanding)", "Label10"},
        {"Text8", "Total Principal Payable (outstanding)", "Label11"},
        {"Text9", "Total Interest Payable (outstanding)", "Label12"},
        {"Text10", "Total Amount Paid", "Label8"},
        {"Text11", "Total Principal Paid", "Label14"},
        {"Text12", "Total Interest Paid", "Label13"},
        {"Text16", "Notes", ""},
        {"Text17", "Contact address", ""},
        {"Com", "CALCULATE", ""},  // a button: its caption without the access-key mark
    };
    for (const auto& [name, accessible, label] : rows) QTest::newRow(name) << name << accessible << label;
}

// Each field is announced by its label's caption (one line, no colon), and the label points to it.
void WindowTest::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QFETCH(QString, label);
    window().buildAllPanels();
    QWidget* w = widget(name.toLatin1().constData());
    QVERIFY(w);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
#ifdef Q_OS_UNIX
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        // Qt names a list by its current item on these desktops and leaves its label to the relation.
        QCOMPARE(list->accessibleName(), accessible);
        accessible = list->currentText();
    }
#endif
    QCOMPARE(face->text(QAccessible::Name), accessible);
    if (label.isEmpty()) return;
    auto* caption = qobject_cast<QLabel*>(widget(label.toLatin1().constData()));
    QVERIFY(caption);
    QCOMPARE(caption->buddy(), w);
    bool labelled = false;
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
        labelled = labelled || other->object() == caption;
    QVERIFY(labelled);
}

void WindowTest::focusIsVisible_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("other");  // a control on the screen without the focus
    QTest::newRow("mode list at the start") << QStringList{} << "Combo1"
                                            << "Text2";
    QTest::newRow("text box") << QStringList{"click Text2"} << "Text2"
                              << "Combo1";
    QTest::newRow("button, by Tab") << QStringList{"click Text5", "key Tab"} << "Com"
                                    << "Text5";
    QTest::newRow("button, by mouse") << QStringList{"click Command3", "click Command3"} << "Command3"
                                      << "Com";
    QTest::newRow("notes") << QStringList{"click Command3"} << "Text16"
                           << "Command3";
    QTest::newRow("notes, then Tab") << QStringList{"click Command3", "key Tab"} << "Command3"
                                     << "Text16";
    QTest::newRow("about panel") << QStringList{"menu Info", "click Text17"} << "Text17"
                                 << "Command4";
    QTest::newRow("about panel, as it opens") << QStringList{"click Text5", "menu Info"} << "Command4"
                                              << "Text17";
}

// The control with the focus draws a ring in the highlight colour along its edge; no other does.
void WindowTest::focusIsVisible() {
    QFETCH(QStringList, steps);
    QFETCH(QString, focused);
    QFETCH(QString, other);
    play(steps);
    QWidget* w = widget(focused.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), w);
    const QColor highlight = w->palette().color(QPalette::Active, QPalette::Highlight);
    QCOMPARE(ringPixel(w), highlight);
    QVERIFY(ringPixel(widget(other.toLatin1().constData())) != highlight);
}

// Information, by the mouse or the keyboard, gives the focus to the about panel's button, so what
// is typed then never reaches the control hidden beneath; closing the panel gives the focus back.
void WindowTest::aboutPanelHoldsTheKeys_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("byMenuKeys");
    QTest::addColumn<QString>("close");
    const QStringList rate = {"click Text5", "type 10"};
    QTest::newRow("rate field, closed by the mouse") << rate << "Text5" << false << "click Command4";
    QTest::newRow("rate field, by the menu keys, closed by Alt+C") << rate << "Text5" << true << "alt C";
    QTest::newRow("mode list, closed by Enter") << QStringList{} << "Combo1" << false << "key Enter";
    QTest::newRow("button, by the menu keys, closed by Enter")
        << QStringList{"click Command3", "click Command3"} << "Command3" << true << "key Enter";
}

void WindowTest::aboutPanelHoldsTheKeys() {
    QFETCH(QStringList, steps);
    QFETCH(QString, held);
    QFETCH(bool, byMenuKeys);
    QFETCH(QString, close);
    play(steps);
    QWidget* beneath = widget(held.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), beneath);
    const QString rate = textOf("Text5");
    if (byMenuKeys) {
        // F10, right past Close, Schedule and Compare offers to About, down into it: Information is
        // its first item.
        step("key F10");
        QMenuBar* bar = window().menuBar();
        for (int item = 0; item < 3; ++item) QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_VERIFY(window().menus().about->isVisible());
        QTest::keyClick(window().menus().about, Qt::Key_Return);
    } else {
        step("menu Info");
    }
    QTRY_VERIFY(shows("Frame6"));
    QCOMPARE(QApplication::focusWidget(), widget("Command4"));
    QCOMPARE(core().focus(), &core().Command4);
    play({"type 5", "key Backspace", "key Down"});
    QCOMPARE(textOf("Text5"), rate);
    QCOMPARE(textOf("Combo1"), QStringLiteral("Equated Installment"));
    QVERIFY(shows("Frame6"));
    step(close);
    QVERIFY(!shows("Frame6"));
    QCOMPARE(QApplication::focusWidget(), beneath);
    QCOMPARE(window().widgetFor(*core().focus()), beneath);
    QVERIFY(boxes_.empty());
}

void WindowTest::selectingByKeysReachesTheCore() {
    play({"click Text2", "type 5"});
    QCOMPARE(textOf("Text2"), QStringLiteral("5"));
    // Shift+Home selects what the caret passes; the next key replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(core().Text2.selStart(), 0);
    QCOMPARE(core().Text2.selLength(), 1);
    step("type 72");
    QCOMPARE(textOf("Text2"), QStringLiteral("72"));
    // Plain Home and End move the core's caret.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    step("type 1");
    QCOMPARE(textOf("Text2"), QStringLiteral("172"));
    QCOMPARE(qobject_cast<QLineEdit*>(widget("Text2"))->cursorPosition(), 1);
}

void WindowTest::notesShowFromTheStartAndCopyTheirText() {
    step("click Command3");
    auto* notes = qobject_cast<QPlainTextEdit*>(widget("Text16"));
    QVERIFY(notes);
    QCOMPARE(QApplication::focusWidget(), notes);
    QString shown = QString::fromStdU16String(core().Text16.text());
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(notes->toPlainText(), shown);
    QCOMPARE(notes->textCursor().position(), 0);
    QCOMPARE(notes->verticalScrollBar()->value(), 0);
    // Down moves onto the second line, which starts after the first CR LF; Shift+End selects it.
    QTest::keyClick(notes, Qt::Key_Down);
    QCOMPARE(core().Text16.selStart(), 2);
    QTest::keyClick(notes, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(core().Text16.selLength(), 7);
    QTest::keyClick(notes, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" NOTES:"));
    // Typing changes nothing in the locked notes.
    step("type x");
    QCOMPARE(notes->toPlainText(), shown);
}

void WindowTest::contextMenuPasteIsAUserEdit() {
    QGuiApplication::clipboard()->setText(QStringLiteral("3x4"));
    bool chosen = false;
    // The menu runs its own event loop: its Paste item is chosen from inside it.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_P);
        chosen = true;
    });
    QWidget* count = widget("Text3");
    QContextMenuEvent event(QContextMenuEvent::Mouse, count->rect().center(),
                            count->mapToGlobal(count->rect().center()));
    QApplication::sendEvent(count, &event);
    QVERIFY(chosen);
    // The paste took the focus to the box, replaced its selected "0" and raised no KeyPress.
    QCOMPARE(textOf("Text3"), QStringLiteral("3x4"));
    QCOMPARE(core().focus(), &core().Text3);
}

void WindowTest::dropIsAUserEdit() {
    play(TypicalRequest + QStringList{"click Com", "click Text3"});
    QVERIFY(widget("Command2")->isEnabled());
    QWidget* count = widget("Text3");
    QMimeData data;
    data.setText(QStringLiteral("24"));
    const QPoint at = count->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(count, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(count, &drop);
    // The selected count was replaced, and its change reaction cleared the stale results.
    QCOMPARE(textOf("Text3"), QStringLiteral("24"));
    QCOMPARE(textOf("Text13"), QStringLiteral("0"));
    QVERIFY(!widget("Command2")->isEnabled());
}

void WindowTest::endsAtOnce_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("END") << QStringList{"click Command1"};
    QTest::newRow("Alt+E") << QStringList{"alt E"};
    QTest::newRow("Close on the menu bar") << QStringList{"menu Close"};
}

void WindowTest::endsAtOnce() {
    QFETCH(QStringList, steps);
    play(steps);
    QVERIFY(core().ended());
    QVERIFY(!window().isVisible());
    QVERIFY(boxes_.empty());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
