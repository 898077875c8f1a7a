// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of two device pixels to the pixel (the test's main sets the scale): it
// keeps its designed size in logical pixels, and draws text and chart with the screen's full
// resolution rather than drawing at one and being blown up. The main window's tests run at
// this scale too, for its layout.
#include "main_window.h"
#include "window_test_support.h"

#include "bar_chart.h"
#include "drop_down.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal kScale = 2.0;

// How many aligned 2x2 blocks of device pixels are not of one colour. A picture drawn at one
// device pixel to the pixel and then scaled up has none: each of its pixels became one block.
int detailedBlocks(const QImage &image) {
    int blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                ++blocks;
        }
    }
    return blocks;
}

} // namespace

class HighDpiTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowKeepsItsDesignedSizeWithTwiceThePixels();
    void drawnAtTheScreensResolution_data();
    void drawnAtTheScreensResolution();
};

void HighDpiTest::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), kScale);
}

// Position and outer size as designed, in logical pixels, drawn with twice the pixels a side.
void HighDpiTest::windowKeepsItsDesignedSizeWithTwiceThePixels() {
    QCOMPARE(form()->windowHandle()->devicePixelRatio(), kScale);
    QCOMPARE(form()->frameGeometry(), QRect(192, 114, 681, 564));
    const QPixmap picture = form()->grab();
    QCOMPARE(picture.devicePixelRatio(), kScale);
    QCOMPARE(picture.size(), form()->size() * 2);
}

void HighDpiTest::drawnAtTheScreensResolution_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("atLeast");

    // Text edges alone give a label dozens of such blocks; the chart has its title, axis
    // numbers, mark and bar edges.
    QTest::newRow("label text") << u"Label1"_s << 20;
    QTest::newRow("button caption") << u"BtnSimpan"_s << 20;
    QTest::newRow("drop-down text") << u"Cmbomerk"_s << 20;
    QTest::newRow("chart with a bar") << u"ChartGrafik"_s << 200;
}

void HighDpiTest::drawnAtTheScreensResolution() {
    QFETCH(QString, name);
    QFETCH(int, atLeast);

    // Chart one entry's month, so the chart shows its title, axes, a bar and its mark.
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QVERIFY(pickWithKeyboard(control<DropDown>(u"CboPilihBulan"_s), 3));
    QCOMPARE(control<BarChart>(u"ChartGrafik"_s)->accessibleDescription(),
             u"Grafik Total Jumlah Penjualan: MARET 12"_s);

    QWidget *widget = control<QWidget>(name);
    const QImage picture = widget->grab().toImage();
    QCOMPARE(picture.size(), widget->size() * 2);
    const int blocks = detailedBlocks(picture);
    QVERIFY2(blocks >= atLeast,
             qPrintable(u"%1 blocks of two by two device pixels show detail"_s.arg(blocks)));
}

WINDOW_TEST_MAIN_AT_SCALE(HighDpiTest, 2)
#include "high_dpi_test.moc"
