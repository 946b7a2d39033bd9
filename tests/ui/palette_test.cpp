// The window keeps its own colours under a dark desktop theme: every text it draws is dark on a
// light ground, whatever palette the application was given before the window was built.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <map>
#include <memory>
#include <tuple>

#include "dialog_watchdog.h"
#include "schedule/linked_schedule.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

// A dark palette as dark desktop themes give it (GTK's Adwaita dark, qt6ct's and KDE's dark schemes).
QPalette darkPalette() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(53, 53, 53)},
        {QPalette::WindowText, QColor(238, 238, 236)},
        {QPalette::Base, QColor(45, 45, 45)},
        {QPalette::AlternateBase, QColor(60, 60, 60)},
        {QPalette::Text, QColor(238, 238, 236)},
        {QPalette::Button, QColor(60, 60, 60)},
        {QPalette::ButtonText, QColor(238, 238, 236)},
        {QPalette::Light, QColor(80, 80, 80)},
        {QPalette::Midlight, QColor(70, 70, 70)},
        {QPalette::Mid, QColor(40, 40, 40)},
        {QPalette::Dark, QColor(30, 30, 30)},
        {QPalette::Shadow, QColor(10, 10, 10)},
        {QPalette::Highlight, QColor(21, 83, 158)},
        {QPalette::HighlightedText, QColor(255, 255, 255)},
        {QPalette::ToolTipBase, QColor(30, 30, 30)},
        {QPalette::ToolTipText, QColor(238, 238, 236)},
        {QPalette::PlaceholderText, QColor(150, 150, 150)},
    };
    for (const auto& [role, color] : roles) dark.setColor(role, color);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(145, 145, 145));
    return dark;
}

// The ways a theme hands its palette to the program: the application palette, and the palettes a
// platform theme gives each kind of widget (the GTK theme gives its own to labels, line edits,
// buttons, menus, the menu bar and message box texts).
enum class Theme { Light, DarkApplication, DarkWidgetClasses };

void applyTheme(Theme theme) {
    if (theme == Theme::Light) return;
    QApplication::setPalette(darkPalette());
    if (theme == Theme::DarkWidgetClasses)
        for (const char* name : {"QLabel", "QLineEdit", "QAbstractButton", "QMenuBar", "QMenu", "QComboBox",
                                 "QMessageBoxLabel", "QTextEdit", "QPlainTextEdit", "QAbstractItemView"})
            QApplication::setPalette(darkPalette(), name);
}

int luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// What a piece of the screen holds: its ground (the most frequent colour) and its darkest pixel,
// which lies in the text drawn on it.
struct Ink {
    int ground = 0;
    int darkest = 255;
};

Ink inkOf(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    Ink ink;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            ++counts[c];
            ink.darkest = std::min(ink.darkest, luma(c));
        }
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > most->second) most = it;
    ink.ground = most == counts.end() ? 0 : luma(most->first);
    return ink;
}

// Text on a light ground, drawn dark: the ground well above the middle, the text well below it
// (grey, but still far darker than its ground, for a disabled control).
void verifyDarkOnLight(const QImage& image, QRect area, const char* what, int darkest = 90) {
    const Ink ink = inkOf(image, area);
    const QByteArray where = QByteArray(what) + ": ground " + QByteArray::number(ink.ground) + ", darkest " +
                             QByteArray::number(ink.darkest);
    QVERIFY2(ink.ground >= 170, where.constData());
    QVERIFY2(ink.darkest <= darkest, where.constData());
}

}  // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textsAreDarkOnLight_data();
    void textsAreDarkOnLight();
    void messageBoxIsDarkOnLight_data();
    void messageBoxIsDarkOnLight();
    void everyRoleIsTheWindowsOwn_data();
    void everyRoleIsTheWindowsOwn();

private:
    void addThemes();
    morvelin::ui::MainWindow& openWindow();
    std::unique_ptr<morvelin::ui::MainWindow> window_;
    QPalette light_;
    DialogWatchdog dialogs_;
};

void PaletteTest::initTestCase() {
    morvelin::ui::prepareApplication();
    light_ = QApplication::palette();
}

void PaletteTest::cleanup() {
    dialogs_.failIfAny();
    window_.reset();
    QApplication::setPalette(light_);
    for (const char* name : {"QLabel", "QLineEdit", "QAbstractButton", "QMenuBar", "QMenu", "QComboBox",
                             "QMessageBoxLabel", "QTextEdit", "QPlainTextEdit", "QAbstractItemView"})
        QApplication::setPalette(light_, name);
}

void PaletteTest::addThemes() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("inset");    // pixels of the widget's edge left out: its frame or bevel
    QTest::addColumn<int>("darkest");  // the lightest its text may be
    const std::pair<const char*, Theme> themes[] = {
        {"light", Theme::Light},
        {"dark application palette", Theme::DarkApplication},
        {"dark widget palettes", Theme::DarkWidgetClasses},
    };
    const std::tuple<const char*, int, int> widgets[] = {
        {"Text2", 3, 90},      // an input field and its figure
        {"Text6", 3, 90},      // the computed field, pale yellow
        {"Text7", 3, 90},      // a status result box, in the window colour
        {"Label6", 0, 90},     // "Calculate:"
        {"Label2", 0, 90},     // a field's label
        {"Com", 4, 90},        // a button caption
        {"Command2", 4, 140},  // the caption of a disabled button: grey
        {"Text17", 3, 90},     // the contact address on the about panel
        {"Label20", 2, 90},    // an about text
        {"Combo1", 3, 90},     // the mode shown in the list
    };
    for (const auto& [theme, value] : themes)
        for (const auto& [name, inset, darkest] : widgets)
            QTest::addRow("%s, %s", theme, name) << int(value) << name << inset << darkest;
}

morvelin::ui::MainWindow& PaletteTest::openWindow() {
    window_ = std::make_unique<morvelin::ui::MainWindow>(morvelin::ui::linkedSchedule());
    window_->buildAllPanels();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
    return *window_;
}

void PaletteTest::textsAreDarkOnLight_data() { addThemes(); }

void PaletteTest::textsAreDarkOnLight() {
    QFETCH(int, theme);
    QFETCH(QString, widget);
    QFETCH(int, inset);
    QFETCH(int, darkest);
    applyTheme(static_cast<Theme>(theme));
    morvelin::ui::MainWindow& window = openWindow();
    QWidget* w = window.findChild<QWidget*>(widget);
    QVERIFY(w);
    const QImage image = w->grab().toImage();
    verifyDarkOnLight(image, image.rect().adjusted(inset, inset, -inset, -inset), qPrintable(widget), darkest);
    // The menu bar's items are read on its own ground too.
    QMenuBar* bar = window.menuBar();
    const QImage menu = bar->grab().toImage();
    verifyDarkOnLight(menu, bar->actionGeometry(window.menus().close), "Close on the menu bar");
}

void PaletteTest::messageBoxIsDarkOnLight_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(Theme::Light);
    QTest::newRow("dark application palette") << int(Theme::DarkApplication);
    QTest::newRow("dark widget palettes") << int(Theme::DarkWidgetClasses);
}

void PaletteTest::messageBoxIsDarkOnLight() {
    QFETCH(int, theme);
    applyTheme(static_cast<Theme>(theme));
    morvelin::ui::MainWindow& window = openWindow();
    QImage text;
    QImage button;
    // The box is modal: it is looked at and closed from inside its own event loop.
    dialogs_.expect<QMessageBox>([&](QMessageBox& box) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) text = label->grab().toImage();
        button = box.button(QMessageBox::Ok)->grab().toImage();
        box.button(QMessageBox::Ok)->click();
    });
    window.menus().thanks->trigger();
    QVERIFY(!text.isNull());
    verifyDarkOnLight(text, text.rect(), "the message");
    verifyDarkOnLight(button, button.rect().adjusted(4, 4, -4, -4), "OK");
}

void PaletteTest::everyRoleIsTheWindowsOwn_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("dark application palette") << int(Theme::DarkApplication);
    QTest::newRow("dark widget palettes") << int(Theme::DarkWidgetClasses);
}

// Whatever the theme, each widget of the window draws with the colours it draws with under a light
// one: no role of any colour group is left to the theme.
void PaletteTest::everyRoleIsTheWindowsOwn() {
    QFETCH(int, theme);
    std::map<QString, QPalette> expected;
    {
        morvelin::ui::MainWindow& window = openWindow();
        for (QWidget* w : window.findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) expected[w->objectName()] = w->palette();
        window_.reset();
    }
    applyTheme(static_cast<Theme>(theme));
    morvelin::ui::MainWindow& window = openWindow();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const auto it = expected.find(w->objectName());
        if (w->objectName().isEmpty() || it == expected.end()) continue;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                const QByteArray where = w->objectName().toLatin1() + ", group " + QByteArray::number(group) +
                                         ", role " + QByteArray::number(role);
                QVERIFY2(w->palette().color(g, r) == it->second.color(g, r), where.constData());
            }
    }
}

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
