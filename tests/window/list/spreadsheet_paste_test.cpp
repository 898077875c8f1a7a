// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting rows copied in a spreadsheet, through the window as a user pastes them: the clipboard
// holds the flavours LibreOffice Calc and Gnumeric really gave (tests/data/clipboards), and the
// paste reads the table of the one that tells the most. And pastes the memory cannot hold,
// refused with a box before they are read.
#include "window_test_support.h"

#include "month_list.h"
#include "sales_list.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The clipboard's flavours: each format with its bytes.
using Flavours = QList<std::pair<QString, QByteArray>>;

QByteArray captured(const QString &name) {
    QFile file(u":/clipboards/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheet's rows that make entries, as the grid lists them: each number cell's value, each
// text cell as typed, a merged brand and month in both rows they span.
const QStringList kSheetEntries = {u"HONDA|MARET|10"_s,
                                   u"YAMAHA|MARET|100"_s,
                                   u"SUZUKI|APRIL|25"_s,
                                   u"HONDA|MEI|1234"_s,
                                   u"KAWASAKI|JUNI|1234"_s,
                                   u"HONDA|JULI|10000"_s,
                                   u"YAMAHA|AGUSTUS|7"_s,
                                   u"SUZUKI|SEPTEMBER|10"_s,
                                   u"VESPA|OKTOBER|$10"_s,
                                   u"  KIA|NOVEMBER|3"_s,
                                   u"\"Avanza\"|DESEMBER|7"_s,
                                   u"TOYOTA|JANUARI|1"_s,
                                   u"TOYOTA|FEBRUARI|2"_s,
                                   u"DAIHATSU|MARET|4"_s,
                                   u"NISSAN|MARET|5"_s,
                                   u"HONDA|MEI|5"_s,
                                   u"=1+1|MEI|1"_s,
                                   u"HONDA|MEI|-5"_s,
                                   u"HONDA|MARET|12"_s,
                                   u"HONDA|MEI| 7"_s};

// The capture without the sheet's rows 19 to 21 (1.5, 3000000000, 50%), which make no entry.
QByteArray calcHtmlOfEntries() {
    QByteArray html = captured(u"calc_copy.html"_s);
    for (const char *value : {"sdval=\"1.5\"", "sdval=\"3000000000\"", "sdval=\"0.5\""}) {
        const qsizetype cell = html.indexOf(value);
        const qsizetype from = html.lastIndexOf("<tr>", cell);
        html.remove(from, html.indexOf("</tr>", cell) + 5 - from);
    }
    return html;
}

QByteArray gnumericCellsOfEntries() {
    QByteArrayList lines = captured(u"gnumeric_copy.xml"_s).split('\n');
    for (const char *row : {"<gnm:Cell Row=\"18\"", "<gnm:Cell Row=\"19\"", "<gnm:Cell Row=\"20\""})
        lines.removeIf([&](const QByteArray &line) { return line.trimmed().startsWith(row); });
    return lines.join('\n');
}

void putOnClipboard(const Flavours &flavours) {
    auto *data = new QMimeData;
    for (const auto &[format, bytes] : flavours)
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

#if defined(__linux__)
// The address space the process may take, in bytes, for as long as it lives: `room` more than
// it has taken, then back to what it was.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t room) {
        getrlimit(RLIMIT_AS, &m_before);
        unsigned long long pages = 0;
        if (std::FILE *file = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(file, "%llu", &pages) != 1)
                pages = 0;
            std::fclose(file);
        }
        rlimit limit = m_before;
        limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + room;
        m_set = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_before); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;
    bool isSet() const noexcept { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};
#endif

} // namespace

class SpreadsheetPasteTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void pastesASpreadsheetsTableByItsCellsValues_data();
    void pastesASpreadsheetsTableByItsCellsValues();
    void refusesTheRowsOfNoWholeNumberInOneBox();
    void readsTheTextOfAnHtmlFlavourWithoutATable();
    void refusesAPasteTheMemoryCannotHold_data();
    void refusesAPasteTheMemoryCannotHold();

private:
    QTableView *grid() const { return control<QTableView>(u"StringGridPenjualan"_s); }
    [[nodiscard]] bool pasteIntoTheList() {
        grid()->setFocus();
        HELPER_TRY_VERIFY(grid()->hasFocus());
        return press(QKeySequence::Paste);
    }
};

void SpreadsheetPasteTest::pastesASpreadsheetsTableByItsCellsValues_data() {
    QTest::addColumn<Flavours>("flavours");
    // Calc gives its text and an HTML table; Gnumeric its text, an HTML table of the texts it
    // shows, and its own cells, which the paste takes before the table.
    QTest::newRow("LibreOffice Calc") << Flavours{{u"text/plain"_s, captured(u"calc_copy.txt"_s)},
                                                  {u"text/html"_s, calcHtmlOfEntries()}};
    QTest::newRow("Gnumeric") << Flavours{{u"application/x-gnumeric"_s, gnumericCellsOfEntries()},
                                          {u"text/html"_s, captured(u"gnumeric_copy.html"_s)},
                                          {u"text/plain"_s, captured(u"gnumeric_copy.txt"_s)}};
}

// The currencies $10, $100 and $25 are counted as 10, 100 and 25, not as the hexadecimal 16,
// 256 and 37 of their plain text; "1,234" and "Rp10.000" are their values; the rows under a
// merged brand or month have it.
void SpreadsheetPasteTest::pastesASpreadsheetsTableByItsCellsValues() {
    QFETCH(Flavours, flavours);
    putOnClipboard(flavours);
    QVERIFY(pasteIntoTheList());
    QCOMPARE(listedRows(grid()->model()), kSheetEntries);
    QCOMPARE(form()->salesList().monthTotals().of(sales::monthNumber(u"MARET"_s)),
             10 + 100 + 4 + 5 + 12);
}

void SpreadsheetPasteTest::refusesTheRowsOfNoWholeNumberInOneBox() {
    putOnClipboard({{u"text/plain"_s, captured(u"calc_copy.txt"_s)},
                    {u"text/html"_s, captured(u"calc_copy.html"_s)}});
    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(pasteIntoTheList()); });
    QVERIFY(box);
    QCOMPARE(box->text, u"Baris 19: '1.5' is not a valid integer value.\n"
                        "Baris 20: '3000000000' is not a valid integer value.\n"
                        "Baris 21: '50%' is not a valid integer value."_s);
    QCOMPARE(box->informativeText, u"Tidak ada entri yang ditempel."_s);
    QCOMPARE(form()->salesList().Baris(), 1u);
}

void SpreadsheetPasteTest::readsTheTextOfAnHtmlFlavourWithoutATable() {
    // As a browser copies a paragraph: the HTML has no table, the text the rows.
    putOnClipboard(
        {{u"text/plain"_s, "HONDA\tMEI\t$10\n"_ba}, {u"text/html"_s, "<p>HONDA MEI $10</p>"_ba}});
    QVERIFY(pasteIntoTheList());
    QCOMPARE(listedRows(grid()->model()).value(0), u"HONDA|MEI|$10"_s);
}

void SpreadsheetPasteTest::refusesAPasteTheMemoryCannotHold_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("lines");
    // A million lines of text, whose entries need more than 64 MB, and two hundred thousand
    // rows of a table, whose parse tree does.
    QTest::newRow("plain text") << u"text/plain"_s << 1'000'000;
    QTest::newRow("an HTML table") << u"text/html"_s << 200'000;
}

// With 64 MB left to the process, a paste that needs more is refused as too large with a box,
// the list untouched; with the memory back, the same paste is read.
void SpreadsheetPasteTest::refusesAPasteTheMemoryCannotHold() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer takes address space of its own, and ends the program where an "
          "allocation fails");
#elif defined(__linux__)
    QFETCH(QString, format);
    QFETCH(int, lines);
    const bool html = format == u"text/html"_s;
    QByteArray pasted = html ? "<table>\n" : "";
    for (int line = 0; line < lines; ++line)
        pasted +=
            html ? "<tr><td>HONDA</td><td>MEI</td><td>1</td></tr>\n"_ba : "HONDA\tMEI\t1\n"_ba;
    if (html)
        pasted += "</table>";
    putOnClipboard({{format, pasted}});
    pasted.clear();
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    std::optional<ShownMessageBox> box;
    {
        const AddressSpaceLimit limit(64 << 20);
        QVERIFY(limit.isSet());
        box = answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); });
    }
    QVERIFY2(box, qPrintable(u"%1 entries listed"_s.arg(form()->salesList().entryCount())));
    QCOMPARE(box->text, u"Teks terlalu besar untuk ditempel."_s);
    QCOMPARE(box->informativeText, u"Tidak ada entri yang ditempel."_s);
    QCOMPARE(form()->salesList().Baris(), 1u);
    QVERIFY(giveKeyboardTo(form()));
    QVERIFY(pasteIntoTheList());
    QCOMPARE(form()->salesList().entryCount(), std::size_t(lines));
#else
    QSKIP("the address space limit is Linux's");
#endif
}

WINDOW_TEST_MAIN(SpreadsheetPasteTest)
#include "spreadsheet_paste_test.moc"
