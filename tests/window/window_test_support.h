// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drop_down.h"
#include "unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// The window's control of that name. A missing control ends the run at once: every check that
// follows would only report the same fault again.
template <typename T> T *findControl(const QObject *window, const QString &name) {
    auto *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A key press as the user makes it: to the window with the focus, or to the open popup list,
// which Qt hands the key to itself.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow *window = QGuiApplication::focusWindow();
    QVERIFY2(window, "no window has the keyboard focus");
    QTest::keyClick(window, key, modifiers);
}

// Text typed key by key into the window with the focus.
inline void type(const QString &text) {
    for (const QChar c : text) {
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY2(window, "no window has the keyboard focus");
        QTest::keyClick(window, c.toLatin1());
    }
}

// The window as a user meets it: built, shown and active, with its controls found by name. A
// test class holds one and opens it in init(), closes it in cleanup().
class WindowFixture {
public:
    void open() {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void close() { m_form.reset(); }

    TForm1 *form() const { return m_form.get(); }
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(m_form.get(), name);
    }

private:
    std::unique_ptr<TForm1> m_form;
};

// What a modal message box showed before the test pressed its OK button.
struct ShownMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    qsizetype buttonCount = 0;
    QString detailedText;
    QRect frame;  // where the box lay on the screen
    QRect screen; // the screen's available area
};

// Runs `action`; if it opens a modal message box, reads it and presses its OK button as a user
// would. Returns what the box showed, or nothing when no box opened.
inline std::optional<ShownMessageBox> answerMessageBox(const std::function<void()> &action) {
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

// Opens the drop-down's list and takes the item with the keyboard, as a user would: Home, Down
// to the item, Enter.
inline void pickWithKeyboard(DropDown *target, int item) {
    target->setFocus();
    target->showPopup();
    QAbstractItemView *list = target->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

// Saves an entry as a user does: picks the brand and the month from their lists with the
// keyboard, types the quantity and clicks Simpan. Returns the message box the save raised, if
// any, answered.
inline std::optional<ShownMessageBox> saveEntry(const WindowFixture &window, int brand, int month,
                                                const QString &quantity) {
    pickWithKeyboard(window.control<DropDown>(QStringLiteral("Cmbomerk")), brand);
    pickWithKeyboard(window.control<DropDown>(QStringLiteral("CmbBulan")), month);
    auto *edit = window.control<QLineEdit>(QStringLiteral("EdtJumlah"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, quantity);
    return answerMessageBox([&] {
        QTest::mouseClick(window.control<QPushButton>(QStringLiteral("BtnSimpan")), Qt::LeftButton);
    });
}
