// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: the window as a user meets it, its controls by name, answering
// its message boxes and picking from its drop-downs as a user does.
#pragma once

#include "main_window.h"
#include "qt_translation.h"

#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// From Qt 6.7 on, the QTRY_ macros take their timeout as a std::chrono duration and narrow its
// count, a long, to int in the code they expand into: a -Wconversion warning in every test that
// waits, though the narrowing is Qt's. The macros the tests use are made anew from Qt's own
// QTRY_IMPL, as Qt makes them, with this one warning off within their expansion alone.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0) && defined(__GNUC__)
#define WITHOUT_QTS_NARROWING(...)                                                                 \
    do {                                                                                           \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"")          \
            __VA_ARGS__ _Pragma("GCC diagnostic pop")                                              \
    } while (false)
#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    WITHOUT_QTS_NARROWING(QTRY_IMPL(expr, timeout) QVERIFY(expr);)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5s)
#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                          \
    WITHOUT_QTS_NARROWING(QTRY_IMPL(expr, timeout) QVERIFY2(expr, message);)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5s)
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                         \
    WITHOUT_QTS_NARROWING(QTRY_IMPL((expr) == (expected), timeout) QCOMPARE(expr, expected);)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 5s)
#endif

class Announcer;
class DropDown;
class QAbstractItemModel;
class QLineEdit;

// Checks for the helpers below, which return bool (or an optional). Each reports a failure
// where it happens, as QVERIFY does, and makes the helper return at once with an empty value
// (false, nothing), so that the test's own QVERIFY(helper(...)) ends the test there instead
// of going on in a wrong state.
#define HELPER_VERIFY2(statement, description)                                                     \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, (description), __FILE__,     \
                            __LINE__))                                                             \
            return {};                                                                             \
    } while (false)
#define HELPER_VERIFY(statement) HELPER_VERIFY2(statement, "")
#define HELPER_COMPARE(actual, expected)                                                           \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return {};                                                                             \
    } while (false)
// Waits for the condition as QTRY_VERIFY does, up to five seconds.
#define HELPER_TRY_VERIFY(statement)                                                               \
    do {                                                                                           \
        const bool met = QTest::qWaitFor([&] { return static_cast<bool>(statement); });            \
        if (!QTest::qVerify(met, #statement, "not within five seconds", __FILE__, __LINE__))       \
            return {};                                                                             \
    } while (false)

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
[[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The first key of the sequence, pressed the same way.
[[nodiscard]] bool press(const QKeySequence &key);
// The first key the desktop binds to the command.
[[nodiscard]] bool press(QKeySequence::StandardKey command);
// Text typed key by key into the window with the focus.
[[nodiscard]] bool type(const QString &text);

// Whether the test runs on an X server (-platform xcb), where a key can be pressed through the
// server itself.
bool onAnXServer();
// The key, by its X name ("Menu", "ctrl+y"), pressed through the X server as a keyboard presses
// it (xdotool), so that Qt's X platform reads it as it reads a user's key: some keys mean more
// there than a key sent to Qt directly (the menu key opens a context menu). Call it on an X
// server only; it returns once the server has the key, which Qt then reads on its own time.
[[nodiscard]] bool pressOnTheXServer(const QString &keyName);

// Gives the widget's window the keyboard focus, as a window manager does when the window is
// shown or a popup list, a menu or a message box over it has closed (offscreen there is none):
// waits until any popup and box are gone, then until the window itself has the focus. Qt hands
// the focus to a popup through the window system's queue, which may deliver it after the popup
// is hidden again; until the window has the focus back, a key can go to the hidden popup, and a
// window shortcut does not fire.
[[nodiscard]] bool giveKeyboardTo(QWidget *widget);

// The model's rows as the grid shows them, each row's cells joined by '|'.
QStringList listedRows(const QAbstractItemModel *list);

// Counts how often the announcer shows a message: a screen reader speaks a notification each time
// it appears.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(const Announcer *announcer);
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Announcer *m_announcer;
};

// A test of the window: before each test function the window is built, shown and active, as
// a user meets it; after it, the window is gone, and so is any box a failed test left open.
class WindowTestCase : public QObject {
    Q_OBJECT

public:
    WindowTestCase();

protected:
    TForm1 *form() const { return m_form.get(); }
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(m_form.get(), name);
    }
    // The edit field of the window's input of that name: a drop-down's field, or the line edit.
    QLineEdit *inputField(const QString &name) const;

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

// What a modal message box showed before the test answered it.
struct ShownMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    qsizetype buttonCount = 0;
    QString informativeText;
    QString detailedText;
    QRect frame;  // where the box lay on the screen
    QRect screen; // the screen's available area
};

// How a test answers the message box it expects.
enum class Answer {
    ClickOk,     // a click on its OK button
    PressReturn, // Return, once the box has the keyboard focus
};

// Runs `action`, which may open one modal message box: the box is read and answered as a user
// would. Returns what the box showed, or nothing when no box opened. Any other box, one that
// opens while no answerMessageBox waits for it, fails the test that is running, naming the
// box's text, and is closed (see watchForUnexpectedBoxes). `beforeAnswering`, when given, is
// run with the box once its event loop runs and it is about to be read: to use the box first.
std::optional<ShownMessageBox>
answerMessageBox(const std::function<void()> &action, Answer answer = Answer::ClickOk,
                 const std::function<void(QMessageBox *)> &beforeAnswering = {});

// From the first window test on, a modal dialog that no answerMessageBox waits for fails the
// test that is running, at once and with the dialog's title and text, and is closed, so that
// its event loop returns and the test ends in seconds instead of at CTest's time limit. So does
// a popup (a menu, a drop-down's list) that the test left open, once nothing has used it for
// five seconds, named with its items. Called by every window test's main and by
// WindowTestCase; once is enough.
void watchForUnexpectedBoxes();

// Opens the drop-down's list and takes the item with the keyboard, as a user would: Home, Down
// to the item, Enter.
[[nodiscard]] bool pickWithKeyboard(DropDown *target, int item);

// Fills the inputs as a user does: picks the brand and the month from their lists with the
// keyboard and types the quantity.
[[nodiscard]] bool fillEntry(const TForm1 *form, int brand, int month, const QString &quantity);
// Fills the inputs and clicks Simpan; true when the entry was saved without a message box.
[[nodiscard]] bool saveEntry(const TForm1 *form, int brand, int month, const QString &quantity);

// Sets up what a window test needs before its application exists, so that the test binary run
// alone behaves exactly as under CTest: the offscreen platform, the C.UTF-8 locale, fonts at 96
// DPI, and the screen's scale, `defaultScale` device pixels to the pixel unless the command
// line asks for another with "-scale N". The offscreen screen is 1280x800 pixels, as the tests'
// X servers are, unless "-screen WxH" asks for another; the window's pixels, which the scale
// makes larger. Both options are taken off the command line before Qt Test reads it. Another
// platform can still be asked for with "-platform xcb", as of any Qt program.
void prepareWindowTestEnvironment(int &argc, char **argv, int defaultScale);

// The main of a window test, which gives Qt's texts in Indonesian as the program does:
// WINDOW_TEST_MAIN(Class), or WINDOW_TEST_MAIN_AT_SCALE(Class, 2)
// for a test of a screen of two device pixels to the pixel.
#define WINDOW_TEST_MAIN_AT_SCALE(TestObject, defaultScale)                                        \
    int main(int argc, char *argv[]) {                                                             \
        prepareWindowTestEnvironment(argc, argv, defaultScale);                                    \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        installQtTranslation();                                                                    \
        watchForUnexpectedBoxes();                                                                 \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
#define WINDOW_TEST_MAIN(TestObject) WINDOW_TEST_MAIN_AT_SCALE(TestObject, 1)
