// SPDX-License-Identifier: GPL-3.0-or-later
// The group boxes as drawn: the caption on the frame's top line, the frame clear of every
// control inside, and no picture loaded to draw them.
#include "main_window.h"
#include "window_test_support.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class GroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawingTheWindowLoadsNoImagePlugin();
    void captionSitsOnTheFrameAboveEveryControl_data();
    void captionSitsOnTheFrameAboveEveryControl();

private:
    std::unique_ptr<TForm1> m_form;
};

void GroupBoxTest::init() {
    m_form = showNewWindow();
}

void GroupBoxTest::cleanup() {
    m_form.reset();
}

void GroupBoxTest::drawingTheWindowLoadsNoImagePlugin() {
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("this system does not list a process's loaded libraries");
    (void)m_form->grab();
    // The first frame has nothing to decode: a frame drawn from a picture would load the image
    // plugins (and libjpeg with them) at start.
    const QByteArray loaded = maps.readAll();
    QVERIFY2(!loaded.contains("/imageformats/"), "an image plugin was loaded");
}

void GroupBoxTest::captionSitsOnTheFrameAboveEveryControl_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name : {u"GroupBox1"_s, u"GroupBox2"_s, u"GroupBox3"_s, u"GroupBox4"_s})
        QTest::newRow(qPrintable(name)) << name;
}

void GroupBoxTest::captionSitsOnTheFrameAboveEveryControl() {
    QFETCH(QString, name);
    auto *box = findControl<QGroupBox>(m_form.get(), name);
    const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int right = picture.width() - 4; // a column right of the caption
    const QRgb background = picture.pixel(right, 0);

    // The frame's top line, found where the caption does not reach.
    int frameTop = -1;
    for (int y = 0; y < picture.height() && frameTop < 0; ++y) {
        if (picture.pixel(right, y) != background)
            frameTop = y;
    }
    QVERIFY(frameTop > 0);
    for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(child->y() > frameTop + 1,
                 qPrintable(u"%1 at y %2 meets the frame at y %3"_s.arg(child->objectName())
                                .arg(child->y())
                                .arg(frameTop)));
    }

    // The caption's letters reach above and below the line, and the line is broken for them.
    const auto inkInRow = [&](int y) {
        for (int x = 8; x < 8 + box->fontMetrics().horizontalAdvance(box->title()); ++x) {
            if (picture.pixel(x, y) != background && picture.pixel(x, y) != picture.pixel(right, y))
                return true;
        }
        return false;
    };
    QVERIFY(inkInRow(frameTop - 2));
    QVERIFY(inkInRow(frameTop + 2));
    QVERIFY(picture.pixel(9, frameTop) != picture.pixel(right, frameTop) ||
            picture.pixel(10, frameTop) != picture.pixel(right, frameTop));
}

WINDOW_TEST_MAIN(GroupBoxTest)
#include "group_box_test.moc"
