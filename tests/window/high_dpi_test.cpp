// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of two device pixels to the pixel (run with QT_SCALE_FACTOR=2): it
// keeps its designed layout in logical pixels, and draws text and chart with the screen's
// full resolution rather than drawing at one and being blown up.
#include "unit1.h"
#include "window_test_support.h"

#include "bar_chart.h"
#include "drop_down.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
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

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsAtTwoDevicePixelsToThePixel();
    void layoutStaysInLogicalPixels_data();
    void layoutStaysInLogicalPixels();
    void drawnAtTheScreensResolution_data();
    void drawnAtTheScreensResolution();

private:
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(form, name);
    }

    TForm1 *form = nullptr;
};

void HighDpiTest::initTestCase() {
    QVERIFY2(qEnvironmentVariable("QT_SCALE_FACTOR") == u"2"_s,
             "run this test with QT_SCALE_FACTOR=2");
}

void HighDpiTest::init() {
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void HighDpiTest::cleanup() {
    delete form;
    form = nullptr;
}

void HighDpiTest::windowIsAtTwoDevicePixelsToThePixel() {
    QCOMPARE(form->devicePixelRatio(), kScale);
    QCOMPARE(form->windowHandle()->devicePixelRatio(), kScale);
    // Position and outer size as designed, in logical pixels.
    QCOMPARE(form->frameGeometry(), QRect(192, 114, 681, 564));
    const QPixmap picture = form->grab();
    QCOMPARE(picture.devicePixelRatio(), kScale);
    QCOMPARE(picture.size(), form->size() * 2);
}

void HighDpiTest::layoutStaysInLogicalPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const auto row = [](const QString &name, QRect geometry) {
        QTest::newRow(qPrintable(name)) << name << geometry;
    };
    row(u"GroupBox1"_s, {16, 8, 281, 153});
    row(u"Cmbomerk"_s, {104, 24, 145, 21});
    row(u"CmbBulan"_s, {104, 64, 145, 21});
    row(u"EdtJumlah"_s, {104, 112, 137, 21});
    row(u"GroupBox2"_s, {312, 8, 337, 505});
    row(u"StringGridPenjualan"_s, {8, 24, 321, 473});
    row(u"GroupBox3"_s, {24, 168, 257, 65});
    row(u"BtnSimpan"_s, {32, 24, 83, 25});
    row(u"BtnReset"_s, {144, 24, 75, 25});
    row(u"GroupBox4"_s, {8, 248, 297, 249});
    row(u"ChartGrafik"_s, {8, 48, 280, 185});
    row(u"CboPilihBulan"_s, {80, 16, 201, 21});
    // Labels keep their place; their width follows their text, which is measured in logical
    // pixels too, so it must not grow with the scale.
    row(u"Label1"_s, {16, 24, 79, 13});
    row(u"Label2"_s, {16, 72, 27, 13});
    row(u"LblJumlah"_s, {16, 120, 33, 13});
    row(u"Label4"_s, {16, 24, 49, 13});
    row(u"Label3"_s, {16, 504, 229, 20});
}

void HighDpiTest::layoutStaysInLogicalPixels() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    const QWidget *widget = control<QWidget>(name);
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= geometry.width());
        // The text fits, and a text drawn at twice its size would not: at most a little wider
        // than designed, as the substitute font is.
        QVERIFY(widget->width() >= label->sizeHint().width());
        QVERIFY(widget->width() < geometry.width() * 3 / 2);
        QVERIFY(widget->height() < geometry.height() * 3 / 2);
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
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
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    auto *month = control<DropDown>(u"CmbBulan"_s);
    brand->setSelectedIndex(1);
    month->setSelectedIndex(3);
    control<QLineEdit>(u"EdtJumlah"_s)->setText(u"12"_s);
    control<QPushButton>(u"BtnSimpan"_s)->click();
    pickWithKeyboard(control<DropDown>(u"CboPilihBulan"_s), 3);
    QCOMPARE(control<BarChart>(u"ChartGrafik"_s)->accessibleDescription(),
             u"Grafik Total Jumlah Penjualan: MARET 12"_s);

    QWidget *widget = control<QWidget>(name);
    const QImage picture = widget->grab().toImage();
    QCOMPARE(picture.size(), widget->size() * 2);
    const int blocks = detailedBlocks(picture);
    QVERIFY2(blocks >= atLeast,
             qPrintable(u"%1 blocks of two by two device pixels show detail"_s.arg(blocks)));
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
