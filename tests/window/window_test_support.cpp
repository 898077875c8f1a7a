// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test_support.h"

#include "announcer.h"

#include "drop_down.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWindow>

#if defined(WINDOW_TESTS_ON_X) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// The other two overloads end here, so these checks on the focus window hold for them as well. The
// key goes to the window rather than to a widget, which leaves it to Qt to find the widget or
// shortcut that takes it.
bool press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow *window = QGuiApplication::focusWindow();
    HELPER_VERIFY2(window, "no window has the keyboard focus");
    HELPER_VERIFY2(window->isVisible(), "the window with the keyboard focus is hidden");
    QTest::keyClick(window, key, modifiers);
    return true;
}

// Of a sequence such as "Ctrl+K, Ctrl+C" just Ctrl+K is pressed. The emptiness check has to come
// first, as key[0] needs a key to be there.
bool press(const QKeySequence &key) {
    HELPER_VERIFY2(!key.isEmpty(), "no key to press");
    return press(key[0].key(), key[0].keyboardModifiers());
}

bool press(QKeySequence::StandardKey command) {
    // A command without a binding gives an empty list, whose value(0) is an empty sequence; the
    // overload above reports that as a failure.
    return press(QKeySequence::keyBindings(command).value(0));
}

bool type(const QString &text) {
    for (const QChar c : text) {
        // Looked up again for each character, because a key just typed may have opened or closed a
        // popup and so moved the focus.
        QWindow *window = QGuiApplication::focusWindow();
        HELPER_VERIFY2(window, "no window has the keyboard focus");
        HELPER_VERIFY2(window->isVisible(), "the window with the keyboard focus is hidden");
        // The text has to be Latin-1: toLatin1() gives 0 for a character outside it.
        QTest::keyClick(window, c.toLatin1());
    }
    return true;
}

bool onAnXServer() {
    return QGuiApplication::platformName() == u"xcb"_s;
}

bool pressOnTheXServer(const QString &keyName) {
    HELPER_VERIFY2(onAnXServer(), "not on an X server");
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, {u"key"_s, u"--clearmodifiers"_s, keyName});
    // Also false when xdotool could not be started. The exit status is compared before the exit
    // code because the code means something only after a normal exit.
    HELPER_VERIFY2(xdotool.waitForFinished(10'000), "xdotool did not end");
    HELPER_COMPARE(xdotool.exitStatus(), QProcess::NormalExit);
    HELPER_VERIFY2(xdotool.exitCode() == 0, xdotool.readAllStandardError().constData());
    return true;
}

namespace {

#if defined(WINDOW_TESTS_ON_X) && QT_CONFIG(xcb)
// Sees a change of one property of one window come back from the X server.
class PropertyChangeWatch final : public QAbstractNativeEventFilter {
public:
    PropertyChangeWatch(xcb_window_t window, xcb_atom_t property)
        : m_window(window)
        , m_property(property) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyChangeWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool seen() const { return m_seen; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
            m_seen = m_seen || (change->window == m_window && change->atom == m_property);
        }
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_property;
    bool m_seen = false;
};

// Waits until Qt has handled every event the X server has made for the program so far. The
// server takes the keyboard from a window while a popup over it grabs it and gives it back as
// the popup goes; the window then hears itself deactivated and activated again, each as the
// server's events come, which on a busy machine can be well after the popup has gone, the
// window already taken for active, and a test typing into it (a drop-down selects its text as
// the focus comes back). A property changed on the window comes back as an event after all of
// them.
bool catchUpWithTheXServer(QWindow *window) {
    // The offscreen platform answers for X too (it may draw through one), but it is no X server
    // of the window's.
    if (!onAnXServer())
        return true;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    HELPER_VERIFY2(x11 && x11->connection(), "Qt's X platform gives no connection to its server");
    xcb_connection_t *connection = x11->connection();
    static const xcb_atom_t marker = [connection] {
        static constexpr char name[] = "_WINDOW_TEST_CAUGHT_UP";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    HELPER_VERIFY2(marker != XCB_ATOM_NONE, "the X server made no atom to mark the events with");
    const auto windowId = static_cast<xcb_window_t>(window->winId());
    const PropertyChangeWatch watch(windowId, marker);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, marker, XCB_ATOM_CARDINAL, 32,
                        0, nullptr);
    xcb_flush(connection);
    HELPER_VERIFY2(QTest::qWaitFor([&] { return watch.seen(); }),
                   "the X server never told of the window's marked property");
    return true;
}
#else
bool catchUpWithTheXServer(QWindow *) {
    return true;
}
#endif

} // namespace

bool giveKeyboardTo(QWidget *widget) {
    QWidget *window = widget->window();
    HELPER_TRY_VERIFY(!QApplication::activePopupWidget());
    HELPER_TRY_VERIFY(!QApplication::activeModalWidget());
    QWindow *handle = window->windowHandle();
    HELPER_VERIFY2(handle, "the window is not shown");
    // What the window system still has queued first: a popup's own activation among it.
    QCoreApplication::processEvents();
    HELPER_VERIFY(catchUpWithTheXServer(handle));
    const auto focused = [&] {
        if (QGuiApplication::focusWindow() == handle && QApplication::activeWindow() == window)
            return true;
        window->activateWindow();
        return false;
    };
    HELPER_VERIFY2(QTest::qWaitFor(focused), "the window never got the keyboard focus");
    return true;
}

// The watch is installed on qApp, so the application must exist before a test object is built.
WindowTestCase::WindowTestCase() {
    watchForUnexpectedBoxes();
}

QLineEdit *WindowTestCase::inputField(const QString &name) const {
    if (auto *dropDown = m_form->findChild<DropDown *>(name))
        return dropDown->lineEdit();
    return control<QLineEdit>(name);
}

void WindowTestCase::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // A failure here makes Qt Test skip the test function, so no test runs against a window
    // without the keyboard.
    QVERIFY(giveKeyboardTo(m_form.get()));
}

void WindowTestCase::cleanup() {
    // A box that is shown but runs no event loop of its own escapes the watch; it would meet
    // the next test.
    QString leftOpen;
    // Done before the form is destroyed, since a box that is the form's child would go with it
    // unreported. Title and text are read before close(), which may delete the box.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        leftOpen = modal->windowTitle();
        if (const auto *box = qobject_cast<const QMessageBox *>(modal))
            leftOpen += u": "_s + box->text();
        modal->close();
    }
    // Before the check below, because a failing QVERIFY2 returns at once and the window would live
    // on.
    m_form.reset();
    QVERIFY2(leftOpen.isNull(), qPrintable(u"a box was left open: "_s + leftOpen));
}

// Built on the first call and shared afterwards. Each rectangle is x, y, width, height relative to
// the parent: Cmbomerk at 104, 24 in GroupBox1, itself at 16, 8, lies at 120, 32 in Form1.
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

// For use in a test's _data function. The columns must be declared before the first row, and each
// row streams its values in the same order and types.
void addDesignedPlaceRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    for (const DesignedPlace &place : designedPlaces())
        QTest::newRow(qPrintable(place.name)) << place.name << place.parent << place.geometry;
}

// Waits for the window to be exposed, not for it to have the keyboard; a caller that sends keys
// needs giveKeyboardTo as well.
std::unique_ptr<TForm1> showNewWindow() {
    auto window = std::make_unique<TForm1>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never shown");
    return window;
}

namespace {

// The answer an answerMessageBox waits to give, and what the box it answered showed. Shared
// with the box's handler, which may outlive the call when a box runs no event loop of its own.
struct WaitingAnswer {
    Answer answer = Answer::ClickOk;
    // Emptied just before it is run, so it runs at most once.
    std::function<void(QMessageBox *)> beforeAnswering;
    bool claimed = false; // a box has opened for it
    // Stays empty until a box has been read, which is how answerMessageBox reports that none was.
    std::optional<ShownMessageBox> shown;
};

// The innermost answerMessageBox now running, or null when none is; BoxWatch takes the answer for
// a new box from here.
std::shared_ptr<WaitingAnswer> waitingAnswer;

// Waiting for a box's own event loop, or for it to take the keyboard focus, is bounded: these
// are guards against a hang, not measurements.
constexpr int kLoopGuardMs = 1'000;
// When this one expires the test fails, whereas after kLoopGuardMs the box is handled even though
// no loop of its own was seen.
constexpr int kFocusGuardMs = 10'000;

QString textOf(const QDialog *dialog) {
    const auto *box = qobject_cast<const QMessageBox *>(dialog);
    QString text = box ? box->text() : u"(a dialog that is no message box)"_s;
    if (text.size() > 400)
        text = text.left(400) + u'\u2026';
    return u"\"%1\": %2"_s.arg(dialog->windowTitle(), text);
}

// qFail records the failure but does not leave the test function; reject() then ends the dialog's
// exec(), so the code that opened it can return.
void failAndClose(QDialog *dialog, const QString &why) {
    QTest::qFail(qPrintable(why + u' ' + textOf(dialog)), __FILE__, __LINE__);
    dialog->reject();
}

// The values follow the order of ShownMessageBox's members, so a member added or moved there has
// to be matched here.
ShownMessageBox readBox(const QMessageBox *box) {
    return {box->windowTitle(),  box->text(),           box->icon(),
            box->textFormat(),   box->buttons().size(), box->informativeText(),
            box->detailedText(), box->frameGeometry(),  box->screen()->availableGeometry()};
}

// Answers a modal dialog, or fails the test for it and closes it, once the dialog's own event
// loop runs: closed before exec() has entered that loop, the dialog would leave exec() waiting
// for ever.
void handleDialog(const QPointer<QDialog> &dialog, int shownAtLoopLevel,
                  const std::shared_ptr<WaitingAnswer> &answer, const QDeadlineTimer &loopGuard,
                  const QDeadlineTimer &focusGuard) {
    // Between two attempts the dialog may have been closed or deleted, which leaves nothing to
    // answer.
    if (!dialog || !dialog->isVisible())
        return;
    // The guards are copied along unchanged, so all attempts count against the same deadlines.
    // With the dialog as the timer's context, a pending attempt is dropped when the dialog is
    // destroyed.
    const auto tryAgainSoon = [=] {
        QTimer::singleShot(5, dialog, [=] {
            handleDialog(dialog, shownAtLoopLevel, answer, loopGuard, focusGuard);
        });
    };
    // A box shown at loop level 0 is ready once exec() has raised the level to 1. If the timer
    // fires while the level is still 0, for example from processEvents(), it tries again 5 ms
    // later.
    if (QThread::currentThread()->loopLevel() <= shownAtLoopLevel && !loopGuard.hasExpired()) {
        tryAgainSoon();
        return;
    }
    if (!answer) {
        failAndClose(dialog, u"A message box opened that the test did not expect:"_s);
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(dialog.data());
    if (!box) {
        failAndClose(dialog, u"A dialog opened where the test expected a message box:"_s);
        return;
    }
    // A mouse click is sent to the button itself and needs no focus, so only PressReturn waits for
    // it.
    if (answer->answer == Answer::PressReturn &&
        QGuiApplication::focusWindow() != box->windowHandle()) {
        if (focusGuard.hasExpired())
            failAndClose(dialog, u"The message box never took the keyboard focus:"_s);
        else
            tryAgainSoon();
        return;
    }
    if (answer->beforeAnswering) {
        // Once: what it does may run event loops of its own, in which this is called again.
        const auto use = std::exchange(answer->beforeAnswering, {});
        use(box);
        // The callback may itself have closed the box; then there is nothing left to read or
        // click.
        if (!dialog || !dialog->isVisible())
            return;
    }
    // Read before it is answered, since the answer closes the box and may delete it.
    answer->shown = readBox(box);
    // With ClickOk, a box that has no OK button is rejected instead, so that its loop still ends.
    if (answer->answer == Answer::PressReturn)
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

// A popup (a menu, a drop-down's list) that nothing has used for this long was left open by the
// test: a guard against a hang, not a measurement. A test uses an open popup at once, key by
// key, each step waited for no longer than five seconds.
constexpr int kIdlePopupGuardMs = 5'000;

// What a popup is, for the failure that names it: its name or class, and a menu's items.
QString nameOf(const QWidget *popup) {
    QString name = popup->objectName().isEmpty()
                       ? QString::fromLatin1(popup->metaObject()->className())
                       : popup->objectName();
    if (const auto *menu = qobject_cast<const QMenu *>(popup)) {
        QStringList items;
        for (const QAction *item : menu->actions()) {
            if (!item->isSeparator())
                items.append(item->text());
        }
        name += u" ("_s + items.join(u", "_s) + u')';
    }
    return name;
}

// Fails the test that is running for a popup it left open, once nothing has used the popup for
// a while, and closes it, so that the event loop it runs returns and the test ends in seconds
// instead of at CTest's time limit.
class IdlePopupGuard : public QObject {
public:
    explicit IdlePopupGuard(QWidget *popup)
        : QObject(popup)
        , m_popup(popup) {
        m_idle.setSingleShot(true);
        m_idle.setInterval(kIdlePopupGuardMs);
        connect(&m_idle, &QTimer::timeout, this, [this] {
            if (!m_popup->isVisible())
                return;
            QTest::qFail(qPrintable(u"A popup was left open: "_s + nameOf(m_popup)), __FILE__,
                         __LINE__);
            m_popup->close();
        });
    }

    // The popup was shown or used: the guard starts again.
    void used() { m_idle.start(); }
    void hidden() { m_idle.stop(); }

private:
    QWidget *m_popup;
    QTimer m_idle;
};

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Sees every modal dialog as it is shown, and hands it to its handler; and every popup, which
// it guards against being left open.
class BoxWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched->isWidgetType())
            followPopup(static_cast<QWidget *>(watched), event->type());
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal())
            return false;
        std::shared_ptr<WaitingAnswer> answer;
        if (waitingAnswer && !waitingAnswer->claimed) {
            waitingAnswer->claimed = true;
            answer = waitingAnswer;
        }
        const int level = QThread::currentThread()->loopLevel();
        const QDeadlineTimer loopGuard(kLoopGuardMs);
        const QDeadlineTimer focusGuard(kFocusGuardMs);
        QTimer::singleShot(
            0, dialog, [dialog = QPointer<QDialog>(dialog), level, answer, loopGuard, focusGuard] {
                handleDialog(dialog, level, answer, loopGuard, focusGuard);
            });
        return false;
    }

private:
    static void followPopup(QWidget *widget, QEvent::Type type) {
        const bool input = isInput(type);
        if (!input && type != QEvent::Show && type != QEvent::Hide)
            return;
        QWidget *popup = widget->window();
        if (popup->windowType() != Qt::Popup || (!input && widget != popup))
            return;
        IdlePopupGuard *guard = nullptr;
        for (QObject *child : popup->children()) {
            if ((guard = dynamic_cast<IdlePopupGuard *>(child)))
                break;
        }
        if (!guard)
            guard = new IdlePopupGuard(popup);
        if (type == QEvent::Hide)
            guard->hidden();
        else
            guard->used();
    }
};

} // namespace

void watchForUnexpectedBoxes() {
    // The watch is a child of qApp and goes with it; the QPointer then turns null, and a later
    // application gets a watch of its own.
    static QPointer<BoxWatch> watch;
    if (watch)
        return;
    watch = new BoxWatch(qApp);
    qApp->installEventFilter(watch);
}

std::optional<ShownMessageBox>
answerMessageBox(const std::function<void()> &action, Answer answer,
                 const std::function<void(QMessageBox *)> &beforeAnswering) {
    auto waiting = std::make_shared<WaitingAnswer>();
    waiting->answer = answer;
    waiting->beforeAnswering = beforeAnswering;
    // The previous answer is kept and put back after the action, so calls can nest, for instance
    // from within beforeAnswering.
    const std::shared_ptr<WaitingAnswer> outer = std::exchange(waitingAnswer, waiting);
    // A box opened with exec() is answered inside this call, by timers running in its own loop, so
    // `shown` is filled by the time the action returns.
    action();
    waitingAnswer = outer;
    return waiting->shown;
}

// The item counts from 0: item 2 is Home, Down, Down, Return.
bool pickWithKeyboard(DropDown *target, int item) {
    target->setFocus();
    target->showPopup();
    QAbstractItemView *list = target->view();
    HELPER_TRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    HELPER_TRY_VERIFY(!list->isVisible());
    // The list being hidden is not enough: the next key would be lost if the focus had not yet
    // come back to the window.
    HELPER_VERIFY(giveKeyboardTo(target));
    return true;
}

bool fillEntry(const TForm1 *form, int brand, int month, const QString &quantity) {
    HELPER_VERIFY(pickWithKeyboard(findControl<DropDown>(form, u"Cmbomerk"_s), brand));
    HELPER_VERIFY(pickWithKeyboard(findControl<DropDown>(form, u"CmbBulan"_s), month));
    auto *edit = findControl<QLineEdit>(form, u"EdtJumlah"_s);
    edit->setFocus();
    // Selected so that the typed quantity replaces what an earlier entry left in the field.
    edit->selectAll();
    QTest::keyClicks(edit, quantity);
    return true;
}

bool saveEntry(const TForm1 *form, int brand, int month, const QString &quantity) {
    HELPER_VERIFY(fillEntry(form, brand, month, quantity));
    const std::optional<ShownMessageBox> refused = answerMessageBox(
        [&] { QTest::mouseClick(findControl<QPushButton>(form, u"BtnSimpan"_s), Qt::LeftButton); });
    // The description is built even when the check passes, hence the test of `refused` before its
    // text is used.
    HELPER_VERIFY2(!refused,
                   qPrintable(u"the save was refused: "_s + (refused ? refused->text : QString())));
    return true;
}

namespace {

[[noreturn]] void badCommandLine(const char *why) {
    std::fprintf(stderr, "%s\n", why);
    std::exit(2);
}

// The offscreen platform's screen, of `size` pixels at the scale, described in a file that lives
// as long as the test. Qt splits the platform's options at every colon, so on Windows, where an
// absolute path holds the drive's, the file is made in the current folder and named relatively.
QByteArray offscreenPlatform(QSize size, int scale) {
#ifdef Q_OS_WIN
    static QTemporaryFile description(u"window-test-screen-XXXXXX.json"_s);
#else
    static QTemporaryFile description(QDir::tempPath() + u"/window-test-screen-XXXXXX.json"_s);
#endif
    if (!description.open())
        badCommandLine("cannot write the offscreen screen's description");
    const QJsonObject screen{{u"name"_s, u"screen"_s},
                             {u"x"_s, 0},
                             {u"y"_s, 0},
                             {u"width"_s, size.width() * scale},
                             {u"height"_s, size.height() * scale}};
    description.resize(0);
    description.write(QJsonDocument(QJsonObject{{u"screens"_s, QJsonArray{screen}}}).toJson());
    description.flush();
#ifdef Q_OS_WIN
    return "offscreen:configfile=" +
           QFile::encodeName(QDir::current().relativeFilePath(description.fileName()));
#else
    return "offscreen:configfile=" + QFile::encodeName(description.fileName());
#endif
}

} // namespace

void prepareWindowTestEnvironment(int &argc, char **argv, int defaultScale) {
    int scale = defaultScale;
    QSize screen(1280, 800);
    int kept = 1;
    // Arguments that are kept move down over those taken out: "test -scale 2 -v1" becomes "test
    // -v1" with argc 2. `kept` never passes `i`, so no argument is overwritten before it is read.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-scale") == 0) {
            // A missing value counts as 0, as does text that atoi cannot read, and the range check
            // refuses both.
            scale = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            if (scale < 1 || scale > 8)
                badCommandLine("-scale needs a whole number of device pixels to the pixel, 1 to 8");
        } else if (std::strcmp(argv[i], "-screen") == 0) {
            int width = 0;
            int height = 0;
            // With sides up to 16384 and a scale up to 8, the device pixels reach 131072 at most,
            // well within an int.
            if (i + 1 >= argc || std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 ||
                width < 1 || height < 1 || width > 16384 || height > 16384)
                badCommandLine("-screen needs the screen's size in pixels, WIDTHxHEIGHT");
            screen = QSize(width, height);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;

    qputenv("QT_QPA_PLATFORM", offscreenPlatform(screen, scale));
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    // Per-screen factors from the desktop would multiply with QT_SCALE_FACTOR and change the scale
    // the test asked for.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // The desktop's theme and style would change the palette, the fonts and the keys.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_STYLE_OVERRIDE");
}

// Covers top-level rows only. An empty cell keeps its separators, so cells "A", "" and "3" give
// "A||3".
QStringList listedRows(const QAbstractItemModel *list) {
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells.append(list->index(row, column).data().toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

ShowCounter::ShowCounter(const Announcer *announcer)
    : m_announcer(announcer) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject *watched, QEvent *event) {
    // The notification of a message is shown once it holds the message.
    if (event->type() == QEvent::Show && watched == m_announcer->lastVoice())
        ++shown;
    return false;
}
