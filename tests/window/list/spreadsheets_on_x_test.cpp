// SPDX-License-Identifier: GPL-3.0-or-later
// The copy and the paste with the real spreadsheets, on an X server of the test's own: the
// whole list copied, pasted into Gnumeric and into LibreOffice Calc by their own Ctrl+V,
// copied there again and pasted back into the list, every cell through the X clipboard as a
// user's copy goes. And a clipboard owner that dies in the middle of a transfer. Run with
// "-platform xcb" (tests/with_own_x_server.sh); on any other platform it is skipped, and so is
// a spreadsheet that is not installed (Calc's desktop program, libreoffice-calc, not the
// headless one, which has no X clipboard).
#include "window_test_support.h"

#include "entry_texts.h"
#include "sales_list.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Typed {
    QString brand;
    QString month;
    QString quantity;
    QString counted; // the quantity as the chart counts it
};

// Texts a spreadsheet reads as something else when it takes them as typed: formulas, a link,
// numbers, a date, a boolean, markup, blanks that HTML folds; quantities in every form the
// integer rule reads.
const QList<Typed> kEntries = {
    {u"=1+1"_s, u"MARET"_s, u"$10"_s, u"16"_s},
    {u"=HYPERLINK(\"http://example.com\";\"x\")"_s, u"JANUARI"_s, u"x10"_s, u"16"_s},
    {u"\"Quote\" <b> & Co"_s, u"FEBRUARI"_s, u"0X1f"_s, u"31"_s},
    {u"  KAWASAKI  NINJA "_s, u"APRIL"_s, u"+4"_s, u"4"_s},
    {u"0012"_s, u"MEI"_s, u"-0"_s, u"0"_s},
    {u"-5"_s, u"JUNI"_s, u"0012"_s, u"12"_s},
    {u"1/2"_s, u"JULI"_s, u" 7"_s, u"7"_s},
    {u"TRUE"_s, u"AGUSTUS"_s, u"-7"_s, u"-7"_s},
    {u"  KIA"_s, u"SEPTEMBER"_s, u"-2147483648"_s, u"-2147483648"_s},
    {u"'apostrophe"_s, u"DESEMBER"_s, u"$7FFFFFFF"_s, u"2147483647"_s},
};

// Runs the program with the arguments, without waiting for it: the test's own event loop keeps
// answering the X clipboard meanwhile.
std::unique_ptr<QProcess> startProgram(const QString &program, const QStringList &arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    return process;
}

// The same, the program and what it starts in a process group of their own, to be ended
// together.
std::unique_ptr<QProcess> startInGroup(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setProcessEnvironment(environment);
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    process->start(program, arguments);
    return process;
}

// Runs xdotool with the arguments, the test's event loop turning until it ends: whether it did
// what it was asked, and its output.
bool runXdotool(const QStringList &arguments, QByteArray *output = nullptr) {
    const std::unique_ptr<QProcess> run = startProgram(u"xdotool"_s, arguments);
    if (!QTest::qWaitFor([&] { return run->state() == QProcess::NotRunning; }, 30'000))
        return false;
    if (output)
        *output = run->readAllStandardOutput().trimmed();
    return run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0;
}

// The same, for a step the test needs done.
[[nodiscard]] bool xdotool(const QStringList &arguments) {
    HELPER_VERIFY2(runXdotool(arguments),
                   qPrintable(u"xdotool %1 failed"_s.arg(arguments.join(u' '))));
    return true;
}

// The window of the name, once it is shown: its id.
[[nodiscard]] bool findWindow(const QString &name, QByteArray &id) {
    const auto found = [&] {
        QByteArray output;
        if (!runXdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, name}, &output))
            return false;
        id = output.split('\n').value(0);
        return !id.isEmpty();
    };
    HELPER_VERIFY2(QTest::qWaitFor(found, 60'000), qPrintable(u"no window named "_s + name));
    return true;
}

// The number of the X atom of the name, made if the X server has none yet (with python-xlib);
// 0 when it cannot be had.
std::uint32_t atomNumber(const QString &name) {
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s,
                                         u"import sys; from Xlib import display; "
                                         "print(display.Display().intern_atom(sys.argv[1]))"_s,
                                         name});
    if (!python.waitForFinished(30'000))
        return 0;
    return python.readAllStandardOutput().trimmed().toUInt();
}

// Counts the requests that other programs send the test's X connection for the clipboard's
// contents in one format: a spreadsheet asks which formats there are, then for the one it
// takes.
class SelectionRequests final : public QAbstractNativeEventFilter {
public:
    explicit SelectionRequests(std::uint32_t target)
        : m_target(target) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SelectionRequests() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    SelectionRequests(const SelectionRequests &) = delete;
    SelectionRequests &operator=(const SelectionRequests &) = delete;

    int count() const noexcept { return m_count; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        // An xcb event's first byte is its type (its high bit set for one that another client
        // sent); a selection request's target is the 32 bits at byte 20.
        constexpr std::uint8_t kSelectionRequest = 30;
        const auto *bytes = static_cast<const unsigned char *>(message);
        std::uint32_t target = 0;
        if (type == "xcb_generic_event_t" && (bytes[0] & 0x7f) == kSelectionRequest) {
            std::memcpy(&target, bytes + 20, sizeof target);
            m_count += target == m_target;
        }
        return false;
    }

private:
    std::uint32_t m_target;
    int m_count = 0;
};

// Whether another program owns the clipboard and offers the format.
bool clipboardOffers(const QString &format) {
    const QMimeData *held = QGuiApplication::clipboard()->mimeData();
    return !QGuiApplication::clipboard()->ownsClipboard() && held && held->hasFormat(format);
}

} // namespace

class SpreadsheetsOnXTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase();
    void gnumericTakesTheCellsAsTypedAndGivesThemBack();
    void calcTakesTheCellsAsTypedAndGivesThemBack();
    void aTransferThatBreaksOffIsSaid();
    void cleanup();

private:
    QTableView *grid() const { return control<QTableView>(u"StringGridPenjualan"_s); }
    // The entries listed, Ctrl+A and Ctrl+C pressed in the list.
    [[nodiscard]] bool copyTheList();
    // The list reset, then Ctrl+V pressed in it: whether it then lists the entries as counted.
    [[nodiscard]] bool pasteBackGivesTheEntriesAsCounted();
    // Ctrl+V pressed in the spreadsheet's window, which takes the copy's flavour `taken`; then,
    // once it has the cells, their range selected and copied there, the spreadsheet's copy
    // offering `copiedFormat`.
    [[nodiscard]] bool pasteAndCopyIn(const QByteArray &window, const QString &taken,
                                      const QString &copiedFormat);

    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_spreadsheet;
};

void SpreadsheetsOnXTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("the X clipboard needs the xcb platform: run with -platform xcb");
    QVERIFY(m_home.isValid());
}

void SpreadsheetsOnXTest::cleanup() {
    if (m_spreadsheet) {
        // The spreadsheet's programs are a process group of their own (see startInGroup):
        // LibreOffice's starter leaves its soffice.bin behind.
        if (m_spreadsheet->processId() > 0)
            ::kill(-static_cast<pid_t>(m_spreadsheet->processId()), SIGKILL);
        m_spreadsheet->waitForFinished();
        m_spreadsheet.reset();
    }
}

bool SpreadsheetsOnXTest::copyTheList() {
    for (const Typed &entry : kEntries)
        HELPER_VERIFY(
            writeTexts(form()->salesListForTesting(), {entry.brand, entry.month, entry.quantity}));
    HELPER_VERIFY(giveKeyboardTo(form()));
    grid()->setFocus();
    HELPER_TRY_VERIFY(grid()->hasFocus());
    HELPER_VERIFY(pressOnTheXServer(u"ctrl+a"_s));
    HELPER_VERIFY(pressOnTheXServer(u"ctrl+c"_s));
    HELPER_TRY_VERIFY(QGuiApplication::clipboard()->ownsClipboard());
    return true;
}

bool SpreadsheetsOnXTest::pasteAndCopyIn(const QByteArray &window, const QString &taken,
                                         const QString &copiedFormat) {
    const std::uint32_t target = atomNumber(taken);
    HELPER_VERIFY2(target != 0, qPrintable(u"no X atom for "_s + taken));
    const SelectionRequests requests(target);
    // The server has no window manager: the keyboard's focus is given to the window directly.
    HELPER_VERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, QString::fromLatin1(window)}));
    HELPER_VERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, u"ctrl+v"_s}));
    // Answered, the spreadsheet has the cells before any key pressed after the answer.
    HELPER_VERIFY2(QTest::qWaitFor([&] { return requests.count() > 0; }, 60'000),
                   qPrintable(u"the spreadsheet never asked for "_s + taken));
    // Then the range pasted is selected from its first cell to the last one used, and copied.
    // An import dialog (Calc may ask how to read HTML) is answered with its defaults first.
    const auto copied = [&] {
        if (clipboardOffers(copiedFormat) &&
            QGuiApplication::clipboard()->mimeData()->data(copiedFormat).contains("KAWASAKI"))
            return true;
        QByteArray dialog;
        if (runXdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Import"_s}, &dialog) &&
            !dialog.isEmpty()) {
            runXdotool({u"windowfocus"_s, QString::fromLatin1(dialog.split('\n').value(0))});
            runXdotool({u"key"_s, u"Return"_s});
        } else {
            runXdotool({u"windowfocus"_s, QString::fromLatin1(window)});
            runXdotool({u"key"_s, u"--clearmodifiers"_s, u"ctrl+Home"_s, u"shift+ctrl+End"_s,
                        u"ctrl+c"_s});
        }
        QTest::qWait(200);
        return false;
    };
    HELPER_VERIFY2(
        QTest::qWaitFor(copied, 60'000),
        qPrintable(u"the spreadsheet's copy of the cells never came: "_s + copiedFormat));
    return true;
}

bool SpreadsheetsOnXTest::pasteBackGivesTheEntriesAsCounted() {
    HELPER_VERIFY(giveKeyboardTo(form()));
    control<QPushButton>(u"BtnReset"_s)->click();
    grid()->setFocus();
    HELPER_TRY_VERIFY(grid()->hasFocus());
    HELPER_VERIFY(pressOnTheXServer(u"ctrl+v"_s));
    QStringList expected;
    for (const Typed &entry : kEntries)
        expected.append(entry.brand + u'|' + entry.month + u'|' + entry.counted);
    HELPER_TRY_VERIFY(form()->salesList().entryCount() == std::size_t(kEntries.size()));
    HELPER_COMPARE(listedRows(grid()->model()).mid(0, kEntries.size()), expected);
    return true;
}

// Gnumeric takes its own flavour: every text a string, as typed, every quantity the number
// counted, no formula; its copy of the pasted cells comes back into the list as counted.
void SpreadsheetsOnXTest::gnumericTakesTheCellsAsTypedAndGivesThemBack() {
    const QString gnumeric = QStandardPaths::findExecutable(u"gnumeric"_s);
    if (gnumeric.isEmpty())
        QSKIP("Gnumeric is not installed (./dev test installs gnumeric)");
    QVERIFY(copyTheList());
    // A home of its own, so that no settings of the user's or of another run come in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_home.path());
    m_spreadsheet = startInGroup(gnumeric, {u"--no-splash"_s}, environment);
    QByteArray window;
    QVERIFY(findWindow(u"Book1.gnumeric - Gnumeric"_s, window));
    QVERIFY(pasteAndCopyIn(window, u"application/x-gnumeric"_s, u"application/x-gnumeric"_s));

    QXmlStreamReader cells(
        QGuiApplication::clipboard()->mimeData()->data(u"application/x-gnumeric"_s));
    QStringList read;
    while (!cells.atEnd()) {
        if (cells.readNext() != QXmlStreamReader::StartElement || cells.name() != u"Cell"_s)
            continue;
        const QXmlStreamAttributes attributes = cells.attributes();
        QVERIFY2(!attributes.hasAttribute(u"ExprID"_s) && !attributes.hasAttribute(u"Value"_s),
                 "a formula was made of a cell");
        read.append(attributes.value(u"ValueType"_s).toString() + u':' + cells.readElementText());
    }
    QStringList expected{u"60:Merk Kendaraan"_s, u"60:Bulan"_s, u"60:Jumlah"_s};
    for (const Typed &entry : kEntries)
        expected << u"60:"_s + entry.brand << u"60:"_s + entry.month << u"40:"_s + entry.counted;
    QCOMPARE(read, expected);
    QVERIFY(pasteBackGivesTheEntriesAsCounted());
}

// Calc takes the HTML table: every text a text cell, as typed, blanks included, in the sheet's
// own font, every quantity a number cell; its copy comes back into the list as counted.
void SpreadsheetsOnXTest::calcTakesTheCellsAsTypedAndGivesThemBack() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty() || !QFile::exists(u"/usr/lib/libreoffice/program/libvclplug_genlo.so"_s))
        QSKIP("LibreOffice Calc's desktop program is not installed (libreoffice-calc)");
    QVERIFY(copyTheList());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SAL_USE_VCLPLUGIN"_s, u"gen"_s);
    m_spreadsheet =
        startInGroup(soffice,
                     {u"-env:UserInstallation=file://"_s + m_home.path() + u"/libreoffice"_s,
                      u"--norestore"_s, u"--nologo"_s, u"--calc"_s},
                     environment);
    QByteArray window;
    // xdotool takes the name as a pattern: LibreOffice 7 (Debian 12) names the window
    // "Untitled 1 - LibreOffice Calc", later ones (Debian 13) with an em dash.
    QVERIFY(findWindow(u"^Untitled 1 .+ LibreOffice Calc$"_s, window));
    QVERIFY(pasteAndCopyIn(window, u"text/html"_s, u"application/x-libreoffice-tsvc"_s));
    const QByteArray html = QGuiApplication::clipboard()->mimeData()->data(u"text/html"_s);
    for (const char *fixedWidth : {"<pre", "<tt", "Mono", "Courier"})
        QVERIFY2(!html.contains(fixedWidth),
                 qPrintable(u"a cell in a fixed-width font: "_s + QString::fromLatin1(fixedWidth)));
    QVERIFY(pasteBackGivesTheEntriesAsCounted());
}

// The owner dies after the first piece of ten megabytes: the paste adds nothing and says so.
void SpreadsheetsOnXTest::aTransferThatBreaksOffIsSaid() {
    const QString owner = QFINDTESTDATA("broken_clipboard_owner.py");
    QVERIFY2(!owner.isEmpty(), "broken_clipboard_owner.py is beside the test's source");
    m_spreadsheet =
        startInGroup(u"/usr/bin/python3"_s, {owner}, QProcessEnvironment::systemEnvironment());
    QVERIFY(m_spreadsheet->waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += m_spreadsheet->readAllStandardOutput()).contains("owning") ||
                                 m_spreadsheet->state() == QProcess::NotRunning,
                             30'000);
    QVERIFY2(said.contains("owning"), said.constData());
    QTRY_VERIFY(clipboardOffers(u"text/plain"_s));
    QVERIFY(giveKeyboardTo(form()));
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); });
    QVERIFY(box);
    QCOMPARE(box->text,
             u"Isi papan klip tidak sampai: pemindahannya dari program lain terputus."_s);
    QCOMPARE(box->informativeText, u"Tidak ada entri yang ditempel."_s);
    QCOMPARE(form()->salesList().Baris(), 1u);
}

WINDOW_TEST_MAIN(SpreadsheetsOnXTest)
#include "spreadsheets_on_x_test.moc"
