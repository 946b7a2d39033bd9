// Where the schedule window opens beside the calculator: screens large and small, a calculator near
// either edge, window frames, a screen that is not the first.
#include "schedule/window_placement.h"

#include <QTest>

using morvelin::ui::placeBeside;
using morvelin::ui::Placement;

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placesBeside_data();
    void placesBeside();
};

// The expected numbers follow from a gap of 8 pixels and from the smallest size, 600 x 400, that
// placesBeside() passes in.
void WindowPlacementTest::placesBeside_data() {
    QTest::addColumn<QRect>("other");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect calculator(197, 67, 419, 459);
    const QSize schedule(1000, 680);
    // The calculator ends at 197 + 419 = 616; 8 pixels on is 624.
    QTest::newRow("room on the right") << calculator << QRect(0, 0, 1920, 1200) << QMargins() << schedule
                                       << QRect(624, 67, 1000, 680);
    // The right has 1920 - 1619 = 301 pixels, too few; on the left x is 1200 - 8 - 1000 = 192.
    QTest::newRow("room on the left only")
        << QRect(1200, 67, 419, 459) << QRect(0, 0, 1920, 1200) << QMargins() << schedule << QRect(192, 67, 1000, 680);
    // From 624 to 1366 there are 742 of the 1250 pixels wanted.
    QTest::newRow("narrowed to the room on the right")
        << calculator << QRect(0, 0, 1366, 768) << QMargins() << QSize(1250, 680) << QRect(624, 67, 742, 680);
    // The left has 198 pixels, the right 800 - 615 = 185, so the left edge is taken at the
    // smallest width. The height is cut to the screen's 600, which moves the top to 0.
    QTest::newRow("no room beside: at its smallest at the edge of the side with more, within the screen")
        << QRect(198, 68, 417, 457) << QRect(0, 0, 800, 600) << QMargins() << QSize(1250, 680) << QRect(0, 0, 600, 600);
    // Here the right has 233 pixels against 150, and x is 800 - 600 = 200.
    QTest::newRow("less room on the left: at the right edge")
        << QRect(150, 68, 417, 457) << QRect(0, 0, 800, 600) << QMargins() << QSize(700, 500)
        << QRect(200, 68, 600, 500);
    // From 624 just 576 pixels remain, under the smallest 600, so x is 1200 - 600 and 16 pixels of
    // the calculator are covered.
    QTest::newRow("a little room on the right: over a sliver")
        << QRect(197, 67, 419, 459) << QRect(0, 0, 1200, 800) << QMargins() << QSize(1250, 680)
        << QRect(600, 67, 600, 680);
    QTest::newRow("smaller than its smallest: the screen's width")
        << QRect(100, 0, 300, 300) << QRect(0, 0, 500, 400) << QMargins() << QSize(1250, 680) << QRect(0, 0, 500, 400);
    // The outer edge starts at 197 + 421 + 8 = 626 and the content one pixel further; the top is
    // 37 + 30 = 67.
    QTest::newRow("the frame counted") << QRect(197, 37, 421, 490) << QRect(0, 0, 1920, 1200) << QMargins(1, 30, 1, 1)
                                       << schedule << QRect(627, 67, 1000, 680);
    QTest::newRow("taller than the screen")
        << calculator << QRect(0, 0, 1920, 600) << QMargins() << schedule << QRect(624, 0, 1000, 600);
    // The lowest top that fits is 1000 - 680 = 320.
    QTest::newRow("lower than the screen allows")
        << QRect(197, 500, 419, 459) << QRect(0, 0, 1920, 1000) << QMargins() << schedule << QRect(624, 320, 1000, 680);
    QTest::newRow("a second screen") << QRect(2000, 100, 419, 459) << QRect(1920, 0, 1280, 1024) << QMargins()
                                     << QSize(700, 500) << QRect(2427, 100, 700, 500);
}

// Checks the exact rectangle, then two rules that hold for each row. QRect::right() is the last
// pixel inside, one less than the edge, but in the difference of two of them that cancels out.
void WindowPlacementTest::placesBeside() {
    QFETCH(QRect, other);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, wanted);
    QFETCH(QRect, placed);
    const QRect geometry = placeBeside({other, available, frame, wanted, QSize(600, 400)});
    QCOMPARE(geometry, placed);
    const QRect withFrame = geometry.marginsAdded(frame);
    QVERIFY(available.contains(withFrame));
    // Clear of the other window wherever the screen leaves room for the smallest size beside it.
    if (available.right() - other.right() >= 600 + frame.left() + frame.right() + 8 ||
        other.left() - available.left() >= 600 + frame.left() + frame.right() + 8)
        QVERIFY(!withFrame.intersects(other));
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
