// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test_support.h"

#include "drop_down.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow *window = QGuiApplication::focusWindow();
    QVERIFY2(window, "no window has the keyboard focus");
    QTest::keyClick(window, key, modifiers);
}

void press(const QKeySequence &key) {
    press(key[0].key(), key[0].keyboardModifiers());
}

void press(QKeySequence::StandardKey command) {
    press(QKeySequence::keyBindings(command).value(0));
}

void type(const QString &text) {
    for (const QChar c : text) {
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY2(window, "no window has the keyboard focus");
        QTest::keyClick(window, c.toLatin1());
    }
}

void WindowTestCase::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void WindowTestCase::cleanup() {
    m_form.reset();
}

const QList<DesignedPlace> &designedPlaces() {
    static const QList<DesignedPlace> places = {
        {u"GroupBox1"_s, u"Form1"_s, {16, 8, 281, 153}},
        {u"Cmbomerk"_s, u"GroupBox1"_s, {104, 24, 145, 21}},
        {u"CmbBulan"_s, u"GroupBox1"_s, {104, 64, 145, 21}},
        {u"EdtJumlah"_s, u"GroupBox1"_s, {104, 112, 137, 21}},
        {u"GroupBox2"_s, u"Form1"_s, {312, 8, 337, 505}},
        {u"StringGridPenjualan"_s, u"GroupBox2"_s, {8, 24, 321, 473}},
        {u"GroupBox3"_s, u"Form1"_s, {24, 168, 257, 65}},
        {u"BtnSimpan"_s, u"GroupBox3"_s, {32, 24, 83, 25}},
        {u"BtnReset"_s, u"GroupBox3"_s, {144, 24, 75, 25}},
        {u"GroupBox4"_s, u"Form1"_s, {8, 248, 297, 249}},
        {u"ChartGrafik"_s, u"GroupBox4"_s, {8, 48, 280, 185}},
        {u"CboPilihBulan"_s, u"GroupBox4"_s, {80, 16, 201, 21}},
        // Labels keep their designed place; their width follows their text.
        {u"Label3"_s, u"Form1"_s, {16, 504, 229, 20}},
        {u"Label1"_s, u"GroupBox1"_s, {16, 24, 79, 13}},
        {u"Label2"_s, u"GroupBox1"_s, {16, 72, 27, 13}},
        {u"LblJumlah"_s, u"GroupBox1"_s, {16, 120, 33, 13}},
        {u"Label4"_s, u"GroupBox4"_s, {16, 24, 49, 13}},
    };
    return places;
}

void addDesignedPlaceRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    for (const DesignedPlace &place : designedPlaces())
        QTest::newRow(qPrintable(place.name)) << place.name << place.parent << place.geometry;
}

std::unique_ptr<TForm1> showNewWindow() {
    auto window = std::make_unique<TForm1>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never shown");
    return window;
}

std::optional<ShownMessageBox> answerMessageBox(const std::function<void()> &action) {
    std::optional<ShownMessageBox> shown;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (waited.elapsed() > 10'000) // a guard against a hang, not a measurement
                poll.stop();
            return;
        }
        poll.stop();
        shown = ShownMessageBox{box->windowTitle(),    box->text(),
                                box->icon(),           box->textFormat(),
                                box->buttons().size(), box->detailedText(),
                                box->frameGeometry(),  box->screen()->availableGeometry()};
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return shown;
}

void pickWithKeyboard(DropDown *target, int item) {
    target->setFocus();
    target->showPopup();
    QAbstractItemView *list = target->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    // A window manager gives the window the focus back from the closed list; offscreen there is
    // none to do it.
    target->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
}

std::optional<ShownMessageBox> saveEntry(const TForm1 *form, int brand, int month,
                                         const QString &quantity) {
    pickWithKeyboard(findControl<DropDown>(form, u"Cmbomerk"_s), brand);
    pickWithKeyboard(findControl<DropDown>(form, u"CmbBulan"_s), month);
    auto *edit = findControl<QLineEdit>(form, u"EdtJumlah"_s);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, quantity);
    return answerMessageBox(
        [&] { QTest::mouseClick(findControl<QPushButton>(form, u"BtnSimpan"_s), Qt::LeftButton); });
}
