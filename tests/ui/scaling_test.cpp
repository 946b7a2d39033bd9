// The window's rules on screens scaled by whole and fractional factors: each rule drawn where the
// layout puts it, whole across its length, one device pixel high or its scaled height; the menu
// bar's bottom line unbroken.
#include <QMenuBar>
#include <QTest>
#include <cmath>
#include <set>

#include "ui/look.h"
#include "window_fixture.h"

namespace {

using morvelin::ui::px;

// The window as a screen scaled by `factor` shows it.
QImage shotAt(QWidget& window, double factor) {
    QImage image((QSizeF(window.size()) * factor).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(factor);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

struct RuleLook {
    const char* name;
    const char* surface;  // the widget it is drawn on
    int y;                // pixels from the surface's top at 96 dpi
    QRgb color;
};

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Grey = qRgb(64, 64, 64);
constexpr QRgb Brown = qRgb(130, 96, 25);  // &H00396C93 AND &H00DFE1E6

const RuleLook MainRules[] = {
    {"Line14", "ClientArea", 0, Black}, {"Line2", "Frame1", 49, Grey},  {"Line3", "Frame1", 89, Grey},
    {"Line4", "Frame1", 129, Grey},     {"Line5", "Frame1", 169, Grey}, {"Line6", "Frame1", 209, Grey},
    {"Line7", "Frame1", 250, Grey},
};
const RuleLook StatusRules[] = {
    {"Line1", "Frame3", 63, Black},   {"Line8", "Frame3", 129, Brown},  {"Line9", "Frame3", 169, Brown},
    {"Line10", "Frame3", 211, Black}, {"Line13", "Frame3", 216, Black}, {"Line11", "Frame3", 257, Brown},
    {"Line12", "Frame3", 297, Brown},
};

}  // namespace

class ScalingTest : public WindowFixture {
    Q_OBJECT

private slots:
    void rulesAtEveryScale_data();
    void rulesAtEveryScale();
    void menuBarLineUnbroken_data();
    void menuBarLineUnbroken();

private:
    void verifyRules(double factor, const RuleLook* begin, const RuleLook* end);
};

void ScalingTest::rulesAtEveryScale_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("status");
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        QTest::addRow("main panel at %.2f", factor) << factor << false;
        QTest::addRow("status panel at %.2f", factor) << factor << true;
    }
}

void ScalingTest::rulesAtEveryScale() {
    QFETCH(double, factor);
    QFETCH(bool, status);
    if (status) {
        play({"click Text2", "type 100000", "key Tab", "type 12", "key Tab", "type 12", "key Tab", "type 12",
              "click Com", "click Command2"});
        QVERIFY(widget("Frame3")->isVisible());
        verifyRules(factor, std::begin(StatusRules), std::end(StatusRules));
    } else {
        verifyRules(factor, std::begin(MainRules), std::end(MainRules));
    }
}

// Each rule fills, at every place along it, the same one or more whole device rows within the
// device pixels of its logical row, and no more than its scaled height.
void ScalingTest::verifyRules(double factor, const RuleLook* begin, const RuleLook* end) {
    const QImage image = shotAt(window(), factor);
    const int most = static_cast<int>(std::ceil(factor));
    for (const RuleLook* rule = begin; rule != end; ++rule) {
        QWidget* surface = widget(rule->surface);
        QVERIFY(surface);
        const double y = surface->mapTo(&window(), QPoint(0, rule->y)).y();
        const int left = surface->mapTo(&window(), QPoint(0, 0)).x();
        std::set<int> first;
        for (int x : {left + 12, left + 150, left + 250, left + 390}) {
            std::set<int> rows;
            const int dx = static_cast<int>(x * factor);
            for (int row = static_cast<int>(std::floor(y * factor)) - 2; row <= std::ceil((y + 1) * factor) + 1; ++row)
                if (image.pixel(dx, row) == rule->color) rows.insert(row);
            const QByteArray where = QByteArray(rule->name) + " at x " + QByteArray::number(x) + ": " +
                                     QByteArray::number(int(rows.size())) + " rows";
            QVERIFY2(!rows.empty() && int(rows.size()) <= most, where.constData());
            // Inside its own logical row.
            QVERIFY2(*rows.begin() >= std::floor(y * factor) && *rows.rbegin() < std::ceil((y + 1) * factor),
                     where.constData());
            if (first.empty()) first = rows;
            QVERIFY2(rows == first, (where + ", not the rows at the start").constData());
        }
    }
}

void ScalingTest::menuBarLineUnbroken_data() {
    QTest::addColumn<double>("factor");
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0}) QTest::addRow("%.2f", factor) << factor;
}

// The menu bar's bottom line runs in the same device rows under its items and beside them.
void ScalingTest::menuBarLineUnbroken() {
    QFETCH(double, factor);
    QMenuBar* bar = window().menuBar();
    const QImage image = shotAt(window(), factor);
    const QRgb ground = bar->palette().color(QPalette::Window).rgb();
    const int bottom = static_cast<int>(std::ceil(bar->geometry().bottom() * factor + factor));
    // The line's rows beside the items, at the bar's right end.
    auto lineRows = [&](int x) {
        std::set<int> rows;
        for (int row = bottom - 2 * static_cast<int>(std::ceil(factor)) - 1; row < bottom; ++row) {
            const QRgb c = image.pixel(static_cast<int>(x * factor), row);
            if (c != ground && qRed(c) > 150) rows.insert(row);  // not the rule beneath, which is black
        }
        return rows;
    };
    const std::set<int> beside = lineRows(bar->width() - 3);
    QVERIFY(!beside.empty());
    for (QAction* action : bar->actions()) {
        const QRect item = bar->actionGeometry(action);
        for (int x : {item.left(), item.left() + 1, item.center().x(), item.right()}) {
            QVERIFY2(lineRows(x) == beside, qPrintable(action->text() + " at x " + QString::number(x)));
        }
    }
}

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
