// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at its designed place where it fits on the screen, otherwise moved onto
// it. Run on screens of several sizes and scales ("-screen WxH", "-scale N"), each a test of its
// own under CTest.
#include "main_window.h"
#include "window_placement.h"
#include "window_test_support.h"

#include <QHash>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QRect kDesigned(TForm1::kDesignedPosition, TForm1::kDesignedSize);

} // namespace

class WindowPlacementTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void placedWithinTheArea_data();
    void placedWithinTheArea();
    void windowOpensOnItsScreen();
};

void WindowPlacementTest::placedWithinTheArea_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");

    QTest::newRow("fits") << QRect(0, 0, 1280, 800) << QPoint(192, 114);
    QTest::newRow("fits exactly") << QRect(192, 114, 681, 564) << QPoint(192, 114);
    QTest::newRow("too low: moved up") << QRect(0, 0, 1024, 600) << QPoint(192, 36);
    QTest::newRow("too narrow: moved left") << QRect(0, 0, 800, 800) << QPoint(119, 114);
    QTest::newRow("a panel above, too low") << QRect(0, 40, 1024, 560) << QPoint(192, 40);
    QTest::newRow("a panel on the left") << QRect(200, 0, 1280, 800) << QPoint(200, 114);
    QTest::newRow("larger than the area: its top left on it")
        << QRect(0, 0, 640, 512) << QPoint(0, 0);
    QTest::newRow("larger, the area elsewhere") << QRect(-640, 30, 640, 480) << QPoint(-640, 30);
    QTest::newRow("taller only") << QRect(0, 0, 1280, 500) << QPoint(192, 0);
    QTest::newRow("no area known") << QRect() << QPoint(192, 114);
}

void WindowPlacementTest::placedWithinTheArea() {
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    QCOMPARE(placeWithin(kDesigned, area), placed);
}

// The window, its frame included, on the screen the test runs on.
void WindowPlacementTest::windowOpensOnItsScreen() {
    // Where it opens on each screen the tests run it on, by the screen's available size in
    // pixels: the designed place, moved up on a low screen, onto its corner at twice the scale.
    static const QHash<QSize, QPoint> expected = {
        {QSize(1280, 800), QPoint(192, 114)},
        {QSize(1024, 600), QPoint(192, 36)},
        {QSize(800, 800), QPoint(119, 114)},
        {QSize(640, 512), QPoint(0, 0)},
    };
    const QRect area = form()->screen()->availableGeometry();
    QVERIFY2(
        expected.contains(area.size()),
        qPrintable(u"no place known for a screen of %1x%2"_s.arg(area.width()).arg(area.height())));
    const QRect frame = form()->frameGeometry();
    QCOMPARE(frame.size(), TForm1::kDesignedSize);
    QCOMPARE(frame.topLeft(), expected.value(area.size()));
    QVERIFY(area.contains(frame.topLeft()));
    if (area.width() >= frame.width() && area.height() >= frame.height())
        QVERIFY(area.contains(frame));
}

WINDOW_TEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
