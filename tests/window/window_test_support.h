// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drop_down.h"
#include "unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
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

// A new window, shown as the program shows it. A window that never appears ends the run at once.
inline std::unique_ptr<TForm1> showNewWindow() {
    auto window = std::make_unique<TForm1>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never shown");
    return window;
}

// What a modal message box showed before the test pressed its OK button.
struct ShownMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    qsizetype buttonCount = 0;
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
        shown = ShownMessageBox{box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                                box->buttons().size()};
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
