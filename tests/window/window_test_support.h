// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: the window as a user meets it, its controls by name, answering
// its message boxes and picking from its drop-downs as a user does.
#pragma once

#include "unit1.h"

#include <QKeySequence>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DropDown;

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
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The first key of the sequence, pressed the same way.
void press(const QKeySequence &key);
// The first key the desktop binds to the command.
void press(QKeySequence::StandardKey command);
// Text typed key by key into the window with the focus.
void type(const QString &text);

// A test of the window: before each test function the window is built, shown and active, as
// a user meets it; after it, the window is gone.
class WindowTestCase : public QObject {
    Q_OBJECT

protected:
    TForm1 *form() const { return m_form.get(); }
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(m_form.get(), name);
    }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<TForm1> m_form;
};

// A new window, shown as the program shows it. A window that never appears ends the run at once.
std::unique_ptr<TForm1> showNewWindow();

// Where the window's design puts a control: its parent, and its place and size in the parent.
struct DesignedPlace {
    QString name;
    QString parent;
    QRect geometry;
};

// Every placed control of the window, as designed: the table a layout test runs through.
const QList<DesignedPlace> &designedPlaces();
// Adds a row for each designed place to the test data: columns name, parent and geometry.
void addDesignedPlaceRows();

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
std::optional<ShownMessageBox> answerMessageBox(const std::function<void()> &action);

// Opens the drop-down's list and takes the item with the keyboard, as a user would: Home, Down
// to the item, Enter.
void pickWithKeyboard(DropDown *target, int item);

// Saves an entry as a user does: picks the brand and the month from their lists with the
// keyboard, types the quantity and clicks Simpan. Returns the message box the save raised, if
// any, answered.
std::optional<ShownMessageBox> saveEntry(const TForm1 *form, int brand, int month,
                                         const QString &quantity);
