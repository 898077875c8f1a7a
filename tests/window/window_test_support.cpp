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

void WindowTestCase::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void WindowTestCase::cleanup() {
    m_form.reset();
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
