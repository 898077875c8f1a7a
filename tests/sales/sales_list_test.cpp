// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

#include "entry_texts.h"
#include "totals_recount.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using sales::SalesEntry;
using sales::SalesList;

// Reads up to the terminating zero, so a table can keep its expected texts as plain char16_t
// literals and turn them into a QString when they are compared.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// The state prepare() must leave, whatever the list held before. Row 0 of the grid is the header
// and counts in Baris(), so a list without entries has Baris() 1 and the first entry goes to grid
// row 1. Four empty data rows follow the header, which makes five grid rows.
void expectPrepared(const SalesList &list) {
    EXPECT_EQ(list.Baris(), 1u);
    EXPECT_EQ(list.gridColumnCount(), 3);
    EXPECT_EQ(list.gridRowCount(), 5u);
    EXPECT_EQ(list.cell(0, 0), s(u"Merk Kendaraan"));
    EXPECT_EQ(list.cell(1, 0), s(u"Bulan"));
    EXPECT_EQ(list.cell(2, 0), s(u"Jumlah"));
    for (std::size_t row = 1; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(list.cell(column, row).isEmpty()) << column << "," << row;
}

// Until prepare() runs there are no headers, Baris() is 0 and five columns exist. Row counts
// differ by one between the two views: gridRowCount() counts the header row, rowCount() does not.
TEST(SalesList, BeforePreparationIsEmptyWithDesignedShape) {
    SalesList list;
    // Declared after the list it is given, so it is destroyed first, while that list still exists.
    const TotalsRecount recount(list);
    EXPECT_EQ(list.Baris(), 0u);
    EXPECT_EQ(list.gridColumnCount(), 5);
    EXPECT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.gridRowCount(), 5u);
    EXPECT_TRUE(list.cell(0, 0).isEmpty());
    EXPECT_TRUE(list.data(list.index(0, 4)).toString().isEmpty()) << "the designed fifth column";
    EXPECT_TRUE(list.headerData(4, Qt::Horizontal).toString().isEmpty());

    list.prepare();
    EXPECT_EQ(list.columnCount(), 3) << "preparing cuts the designed columns to three";
}

// With Baris() still 0, an entry written at that row would land in the header row. The write has
// to leave the counter, grid row 0 and grid row 1 as they were.
TEST(SalesList, AnEntryBeforePreparationTouchesNoHeader) {
    SalesList list;
    const TotalsRecount recount(list);
    writeTexts(list, {s(u"HONDA"), s(u"MARET"), s(u"12")});
    EXPECT_EQ(list.Baris(), 0u);
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(list.cell(column, 0).isEmpty()) << column;
        EXPECT_TRUE(list.cell(column, 1).isEmpty()) << column;
    }
}

TEST(SalesList, PreparingAnEmptyListWritesOnlyTheHeaders) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    expectPrepared(list);
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), s(u"Bulan"));
    // The model's rows are 0 to 3 here, so section 4 is the first past the end and gives an
    // invalid variant, not an empty text.
    EXPECT_FALSE(list.headerData(4, Qt::Vertical).isValid());
}

// A sighted user tells the rows apart by their brands, in the fixed column; so does the row's
// header, which a screen reader announces.
TEST(SalesList, ARowIsHeadedByItsBrand) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    writeTexts(list, {s(u"HONDA"), s(u"MARET"), s(u"12")});
    for (const int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole)})
        EXPECT_EQ(list.headerData(0, Qt::Vertical, role).toString(), s(u"HONDA")) << role;
    // An empty row has no brand to be headed by: the accessible text says so in a word, while the
    // displayed header stays empty.
    EXPECT_EQ(list.headerData(1, Qt::Vertical, Qt::AccessibleTextRole).toString(), s(u"kosong"));
    EXPECT_EQ(list.headerData(1, Qt::Vertical).toString(), QString());

    // Attached after the first entry, so the one signal counted belongs to the second. It must
    // name section 1 as both its first and its last, the only header that changed.
    QSignalSpy headers(&list, &QAbstractItemModel::headerDataChanged);
    writeTexts(list, {s(u"YAMAHA"), s(u"MEI"), s(u"1")});
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(headers[0][1].toInt(), 1);
    EXPECT_EQ(headers[0][2].toInt(), 1);
    EXPECT_EQ(list.headerData(1, Qt::Vertical).toString(), s(u"YAMAHA"));
}

TEST(SalesList, EntriesFillRowsInOrderAndPreparingEmptiesThem) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    // The blank before 7 and the form $10 are there to show that cells give back the typed text,
    // not a number formatted anew.
    const SalesEntry entries[] = {{s(u"HONDA"), s(u"MARET"), s(u"12")},
                                  {s(u"YAMAHA"), s(u"APRIL"), s(u" 7")},
                                  {s(u"KAWASAKI"), s(u"MEI"), s(u"$10")}};
    for (const SalesEntry &entry : entries)
        writeTexts(list, entry);
    EXPECT_EQ(list.Baris(), 4u);
    // Entry i of the array stands in grid row i + 1, below the header.
    for (std::size_t row = 1; row <= 3; ++row) {
        EXPECT_EQ(list.cell(0, row), entries[row - 1].brand);
        EXPECT_EQ(list.cell(1, row), entries[row - 1].month);
        EXPECT_EQ(list.cell(2, row), entries[row - 1].quantity);
    }
    // Model row 1 is grid row 2: index() leaves the header out, cell() counts it.
    EXPECT_EQ(list.data(list.index(1, 2)).toString(), s(u" 7"));

    list.prepare();
    expectPrepared(list);
    // After a second preparation the counter is back at 1, so this entry takes grid row 1 again
    // and does not follow the three old ones.
    writeTexts(list, entries[2]);
    EXPECT_EQ(list.cell(0, 1), s(u"KAWASAKI"));
}

TEST(SalesList, GrowsPastTheDesignedRowsAndShrinksBackWhenPrepared) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    // 300 entries go past 255, where a counter of one byte would wrap and send later entries over
    // the header and the first rows.
    for (int i = 1; i <= 300; ++i)
        writeTexts(list, {s(u"HONDA"), s(u"JUNI"), QString::number(i)});
    EXPECT_EQ(list.Baris(), 301u) << "the counter must not wrap";
    // The header and 300 entries make 301 grid rows. The four designed rows are filled first and
    // count among them, so growth adds 296.
    EXPECT_EQ(list.gridRowCount(), 301u);
    EXPECT_EQ(list.rowCount(), 300);
    EXPECT_EQ(list.cell(2, 5), s(u"5"));
    EXPECT_EQ(list.cell(2, 300), s(u"300"));
    EXPECT_EQ(list.cell(0, 0), s(u"Merk Kendaraan")) << "the header row is never overwritten";

    list.prepare();
    expectPrepared(list);
}

// A quantity is listed exactly as it was typed, whatever form of its value it is, and counts
// as its value.
TEST(SalesList, AQuantityIsListedAsTypedAndCountsAsItsValue) {
    // Each typed form with the value it must count as. $ and x mark hexadecimal, and a sign goes
    // before the mark: -x1f is -(16 + 15) = -31. The last two are the ends of the 32-bit range.
    const struct {
        const char16_t *typed;
        std::int64_t value;
    } quantities[] = {{u"12", 12},
                      {u"-0", 0},
                      {u"0", 0},
                      {u"007", 7},
                      {u"+4", 4},
                      {u" 7", 7},
                      {u"$10", 16},
                      {u"-x1f", -31},
                      {u"-2147483648", -2147483648LL},
                      {u"2147483647", 2147483647}};
    // A new list for each quantity, so the total of month 5, MEI, is that single value and not a
    // running sum.
    for (const auto &quantity : quantities) {
        SalesList list;
        const TotalsRecount recount(list);
        list.prepare();
        ASSERT_TRUE(writeTexts(list, {s(u"HONDA"), s(u"MEI"), s(quantity.typed)}));
        EXPECT_EQ(list.cell(2, 1), s(quantity.typed));
        EXPECT_EQ(list.monthTotals().of(5), quantity.value) << list.cell(2, 1).toStdString();
    }
}

// The list keeps each text once, however many entries name it: a brand saved again, or a
// quantity typed again in the same form, adds no text.
TEST(SalesList, KeepsEachTextOnce) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    // Three rounds write six entries. The quantities 0, 1 and 2 are plain decimals and add no
    // stored text, nor do the months, which leaves the two brands and $10.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(writeTexts(list, {s(u"HONDA"), s(u"MARET"), QString::number(i)}));
        ASSERT_TRUE(writeTexts(list, {s(u"KTM"), s(u"MEI"), s(u"$10")}));
    }
    EXPECT_EQ(list.entries().texts().size(), 3u) << "HONDA, KTM and $10";
    // Rounds alternate HONDA and KTM, so grid rows 5 and 6 are the third round. Both must still
    // read in full although their texts were stored in the first.
    EXPECT_EQ(list.cell(0, 5), s(u"HONDA"));
    EXPECT_EQ(list.cell(2, 6), s(u"$10"));
}

// Reading outside the grid in any direction gives an empty text, and the row count checked at the
// end shows that asking for row 99 does not make the grid grow.
TEST(SalesList, CellsOutsideTheGridReadEmpty) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    writeTexts(list, {s(u"HONDA"), s(u"MARET"), s(u"12")});
    EXPECT_TRUE(list.cell(3, 1).isEmpty()) << "a cut column";
    EXPECT_TRUE(list.cell(-1, 1).isEmpty());
    EXPECT_TRUE(list.cell(0, 99).isEmpty());
    EXPECT_EQ(list.gridRowCount(), 5u);
}

TEST(SalesList, AnEntryIsAnnouncedForEveryRoleItIsReadIn) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    // One entry must give one signal spanning its three cells, not one for each cell.
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    writeTexts(list, {s(u"HONDA"), s(u"MARET"), s(u"12")});
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex first = changed[0][0].value<QModelIndex>();
    const QModelIndex last = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(first, list.index(0, 0));
    EXPECT_EQ(last, list.index(0, 2));
    // The roles have to be named in the signal. Qt takes an empty role list to mean that all roles
    // changed, but this check would fail on it.
    const auto roles = changed[0][2].value<QList<int>>();
    for (const int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole)}) {
        EXPECT_TRUE(roles.contains(role)) << role;
        EXPECT_EQ(list.data(list.index(0, 1), role).toString(), s(u"MARET")) << role;
    }
}

TEST(SalesList, AnEmptyCellReadsKosongButShowsNothing) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    writeTexts(list, {s(u"HONDA"), s(u"MARET"), s(u"12")});
    // Two cells of the row right after the entry and one of the last designed row: an empty cell
    // reads the same wherever it stands.
    for (const auto &[row, column] : {std::pair(1, 2), std::pair(1, 0), std::pair(3, 2)}) {
        const QModelIndex cell = list.index(row, column);
        EXPECT_EQ(list.data(cell, Qt::AccessibleTextRole).toString(), s(u"kosong")) << row;
        EXPECT_EQ(list.data(cell, Qt::DisplayRole).toString(), QString()) << row;
    }
    EXPECT_EQ(list.data(list.index(0, 0), Qt::AccessibleTextRole).toString(), s(u"HONDA"));
    EXPECT_EQ(list.headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
              s(u"Merk Kendaraan"));
}

// The list's data rows as "brand|month|quantity", an empty row as "||".
QStringList rowsOf(const SalesList &list) {
    QStringList rows;
    // Empty designed rows are included, so comparing two results also catches a list that came
    // back with a different number of rows.
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < SalesList::kColumns; ++column)
            cells.append(list.data(list.index(row, column)).toString());
        rows.append(cells.join(QChar(u'|')));
    }
    return rows;
}

// A list of the entries numbered 1 to n: brand HONDA, month MEI, the number as quantity.
void fill(SalesList &list, int n) {
    // Preparing first drops whatever the list held, so fill(list, 0) gives a prepared list without
    // entries.
    list.prepare();
    for (int i = 1; i <= n; ++i)
        writeTexts(list, {s(u"HONDA"), s(u"MEI"), QString::number(i)});
}

// The quantities listed, and "-" for each empty row: the shape of the list at a glance.
QString quantitiesOf(const SalesList &list) {
    QStringList quantities;
    // At least the four designed rows appear once the list is prepared: three entries read "1 2 3
    // -".
    for (int row = 0; row < list.rowCount(); ++row) {
        const QString quantity = list.data(list.index(row, 2)).toString();
        quantities.append(quantity.isEmpty() ? s(u"-") : quantity);
    }
    return quantities.join(QChar(u' '));
}

// Spans are in model rows, counted from 0, with both ends included. Entry n of fill() stands in
// row n - 1, so {2, 5} takes entries 3 to 6 and eight entries leave "1 2 7 8".
struct RemovalCase {
    const char *name;
    int entries;
    std::vector<SalesList::RowSpan> spans;
    const char16_t *left; // quantitiesOf() after the removal
    std::size_t removed;
};

// GoogleTest finds this overload by the argument's type and prints the case's name when a test
// fails, in place of the struct's raw bytes.
void PrintTo(const RemovalCase &c, std::ostream *os) {
    *os << c.name;
}

class Removal : public testing::TestWithParam<RemovalCase> {};

// Removes a case's spans and puts them back, comparing the whole list with its state before. The
// spans may be out of order, overlap or lie outside the list.
TEST_P(Removal, TakesOutTheEntriesAndPutsThemBackInTheirPlaces) {
    const RemovalCase &c = GetParam();
    SalesList list;
    const TotalsRecount recount(list);
    fill(list, c.entries);
    const QStringList before = rowsOf(list);
    // Counted before the removal: the runs made from the spans must hold each entry once, so
    // overlapping spans do not count one twice.
    EXPECT_EQ(SalesList::entriesIn(list.entryRunsIn(c.spans)), c.removed);

    // The result owns what was taken out and is moved into putBack(), so it can be put back just
    // once.
    SalesList::RemovedEntries removed = list.removeEntries(c.spans);
    EXPECT_EQ(removed.count(), c.removed);
    EXPECT_EQ(quantitiesOf(list), s(c.left));
    // The counter falls by the entries removed, not by the rows asked for. With two entries and
    // the span {1, 3}, one entry goes and Baris() is 2 - 1 + 1 = 2.
    EXPECT_EQ(list.Baris(), static_cast<std::size_t>(c.entries) - c.removed + 1);
    EXPECT_GE(list.rowCount(), 4) << "never fewer than the designed rows";
    EXPECT_TRUE(list.cell(0, 0) == s(u"Merk Kendaraan"));

    list.putBack(std::move(removed));
    EXPECT_EQ(rowsOf(list), before);
    EXPECT_EQ(list.Baris(), static_cast<std::size_t>(c.entries) + 1);
}

// In the overlapping case {2, 4}, {3, 5} and {6, 6} join into rows 2 to 6, so five entries go and
// not seven, leaving 1, 2, 8 and 9. In the case of all seven, the list shrinks to its four
// designed rows and no further.
INSTANTIATE_TEST_SUITE_P(
    Table, Removal,
    testing::Values(
        RemovalCase{"one_of_three", 3, {{1, 1}}, u"1 3 - -", 1},
        RemovalCase{"the_first_of_a_grown_list", 6, {{0, 0}}, u"2 3 4 5 6", 1},
        RemovalCase{"a_range_of_a_grown_list", 8, {{2, 5}}, u"1 2 7 8", 4},
        RemovalCase{"the_last", 5, {{4, 4}}, u"1 2 3 4", 1},
        RemovalCase{"all_of_a_grown_list", 7, {{0, 6}}, u"- - - -", 7},
        RemovalCase{"past_the_entries_only_the_entries", 2, {{1, 3}}, u"1 - - -", 1},
        RemovalCase{"empty_rows_only", 2, {{2, 3}}, u"1 2 - -", 0},
        RemovalCase{"spans_apart_in_any_order", 9, {{6, 7}, {1, 2}}, u"1 4 5 6 9", 4},
        RemovalCase{"overlapping_and_adjoining_spans", 9, {{2, 4}, {3, 5}, {6, 6}}, u"1 2 8 9", 5},
        RemovalCase{"spans_outside_the_list", 3, {{-5, -1}, {7, 900}}, u"1 2 3 -", 0},
        RemovalCase{"nothing_asked", 3, {}, u"1 2 3 -", 0}),
    [](const testing::TestParamInfo<RemovalCase> &row) { return std::string(row.param.name); });

// An unprepared list already has four model rows, but none holds an entry, so a span over all of
// them takes out nothing and the rows stay.
TEST(SalesList, RemovingBeforeThePreparationRemovesNothing) {
    SalesList list;
    const TotalsRecount recount(list);
    EXPECT_EQ(list.removeEntries({{0, 3}}).count(), 0u);
    EXPECT_EQ(list.rowCount(), 4);
}

TEST(SalesList, TheNextEntryGoesAfterTheLastLeft) {
    SalesList list;
    const TotalsRecount recount(list);
    fill(list, 6);
    // Rows 1 to 4 hold entries 2 to 5. Entry 6 moves up to row 1 behind entry 1, and the next one
    // written goes to row 2, without a gap.
    list.removeEntries({{1, 4}});
    writeTexts(list, {s(u"YAMAHA"), s(u"JUNI"), s(u"7")});
    EXPECT_EQ(quantitiesOf(list), s(u"1 6 7 -"));
    list.removeLastEntry();
    EXPECT_EQ(quantitiesOf(list), s(u"1 6 - -"));
}

TEST(SalesList, PuttingBackCopiesNoText) {
    SalesList list;
    const TotalsRecount recount(list);
    fill(list, 6);
    writeTexts(list, {s(u"KAWASAKI"), s(u"MEI"), s(u"$10")});
    // The addresses of the texts' characters. They are compared and never read through, and an
    // equal address afterwards means the same buffer and not an equal copy.
    const QChar *brand = list.cell(0, 7).constData();
    const QChar *quantity = list.cell(2, 7).constData();
    // Row 6, the entry whose addresses were taken, is the last of this span, so it really leaves
    // the list and returns.
    SalesList::RemovedEntries removed = list.removeEntries({{2, 6}});
    list.putBack(std::move(removed));
    EXPECT_EQ(list.cell(0, 7).constData(), brand);
    EXPECT_EQ(list.cell(2, 7).constData(), quantity);
}

TEST(SalesList, RemovalAndPutBackTellWhereTheEntriesAre) {
    SalesList list;
    const TotalsRecount recount(list);
    fill(list, 9);
    QSignalSpy written(&list, &SalesList::entriesWritten);
    QSignalSpy putIn(&list, &SalesList::entriesPutIn);
    // The spans are given in descending order, while the signals at putting back are expected in
    // ascending order.
    SalesList::RemovedEntries removed = list.removeEntries({{6, 7}, {2, 3}});
    EXPECT_EQ(written.count(), 0) << "a removal writes no entry";
    EXPECT_EQ(putIn.count(), 0);
    list.putBack(std::move(removed));
    // entriesWritten is sent once for the whole stretch from the first row put back to the last, 2
    // to 7, though rows 4 and 5 were never removed. entriesPutIn gives the exact runs.
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written[0][0].toInt(), 2);
    EXPECT_EQ(written[0][1].toInt(), 7);
    // Each run where it stands again, and not the rows between them, which stayed.
    ASSERT_EQ(putIn.count(), 2);
    EXPECT_EQ(putIn[0], (QList<QVariant>{2, 3}));
    EXPECT_EQ(putIn[1], (QList<QVariant>{6, 7}));
}

// entriesPutIn tells of entries put in by appendEntries() and putBack(). A single save must not
// send it, or a listener could not tell the two apart.
TEST(SalesList, ASaveIsNoEntryPutIn) {
    SalesList list;
    fill(list, 0);
    QSignalSpy putIn(&list, &SalesList::entriesPutIn);
    writeTexts(list, {s(u"HONDA"), s(u"MEI"), s(u"1")});
    EXPECT_EQ(list.entryCount(), 1u);
    EXPECT_EQ(putIn.count(), 0);
}

struct AppendCase {
    const char *name;
    int entries;
    int appended;
    const char16_t *listed; // quantitiesOf() after; appended ones are numbered from 101
    int changed;            // rows reported changed, filled designed rows
    int inserted;           // rows the list grew by, in one insertion
};

void PrintTo(const AppendCase &c, std::ostream *os) {
    *os << c.name;
}

class Appending : public testing::TestWithParam<AppendCase> {};

// Rows are expected to be reported in two ways: filled designed rows as changed, rows beyond them
// as inserted. With 2 entries and 5 appended, rows 2 and 3 are changed and rows 4 to 6 inserted.
TEST_P(Appending, FillsTheDesignedRowsThenGrowsByTheRestAtOnce) {
    const AppendCase &c = GetParam();
    SalesList list;
    const TotalsRecount recount(list);
    fill(list, c.entries);
    sales::StoredEntries entries;
    // The month goes in as its number, and the quantity as both value and text. The two must
    // agree, since the list shows the text and the totals count the value.
    for (int i = 0; i < c.appended; ++i)
        entries.append(u"YAMAHA", 4, 101 + i, QString::number(101 + i));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy written(&list, &SalesList::entriesWritten);
    QSignalSpy putIn(&list, &SalesList::entriesPutIn);

    EXPECT_TRUE(list.appendEntries(std::move(entries)));
    EXPECT_EQ(quantitiesOf(list), s(c.listed));
    EXPECT_EQ(list.Baris(), static_cast<std::size_t>(c.entries + c.appended + 1));
    // Summed over the signals, so a case fixes how many rows are reported changed but not in how
    // many signals.
    int changedRows = 0;
    for (const QList<QVariant> &signal : changed)
        changedRows +=
            signal[1].value<QModelIndex>().row() - signal[0].value<QModelIndex>().row() + 1;
    EXPECT_EQ(changedRows, c.changed);
    // Growth has to come as one insertion however many rows it adds. Arguments 1 and 2 of
    // rowsInserted are the first and last new row, both included.
    EXPECT_LE(inserted.count(), 1);
    const int insertedRows =
        inserted.isEmpty() ? 0 : inserted[0][2].toInt() - inserted[0][1].toInt() + 1;
    EXPECT_EQ(insertedRows, c.inserted);
    // Appending nothing sends neither signal, as there would be no valid first and last row to
    // name.
    if (c.appended > 0) {
        ASSERT_EQ(written.count(), 1);
        EXPECT_EQ(written[0][0].toInt(), c.entries);
        EXPECT_EQ(written[0][1].toInt(), c.entries + c.appended - 1);
        ASSERT_EQ(putIn.count(), 1);
        EXPECT_EQ(putIn[0], written[0]);
    } else {
        EXPECT_EQ(written.count(), 0);
        EXPECT_EQ(putIn.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Appending,
    testing::Values(AppendCase{"into_an_empty_list", 0, 2, u"101 102 - -", 2, 0},
                    AppendCase{"filling_the_designed_rows", 1, 3, u"1 101 102 103", 3, 0},
                    AppendCase{"past_the_designed_rows", 2, 5, u"1 2 101 102 103 104 105", 2, 3},
                    AppendCase{"to_a_grown_list", 5, 2, u"1 2 3 4 5 101 102", 0, 2},
                    AppendCase{"nothing", 3, 0, u"1 2 3 -", 0, 0}),
    [](const testing::TestParamInfo<AppendCase> &row) { return std::string(row.param.name); });

// The refusal is told by the return value, and the counter stays 0, so the header row is not
// written to.
TEST(SalesList, AppendsNothingBeforeThePreparation) {
    SalesList list;
    const TotalsRecount recount(list);
    sales::StoredEntries entries;
    entries.append(u"HONDA", 5, 1, u"1");
    EXPECT_FALSE(list.appendEntries(std::move(entries)));
    EXPECT_EQ(list.Baris(), 0u);
    EXPECT_TRUE(list.cell(0, 1).isEmpty());
}

// The limit itself cannot be reached in a test: whether a list has room is told by its count
// alone, and checked at the edge.
TEST(SalesList, HasRoomUpToItsLastRowAndNotOneBeyond) {
    constexpr std::size_t max = SalesList::kMaxDataRows;
    // The largest 32-bit int, which is as far as a model's rowCount() and row numbers can go.
    static_assert(max == 2147483647u);
    EXPECT_TRUE(SalesList::hasRoom(0, 0));
    EXPECT_TRUE(SalesList::hasRoom(0, max));
    EXPECT_FALSE(SalesList::hasRoom(0, max + 1));
    EXPECT_TRUE(SalesList::hasRoom(max - 10, 10));
    EXPECT_FALSE(SalesList::hasRoom(max - 10, 11));
    EXPECT_TRUE(SalesList::hasRoom(max, 0));
    EXPECT_FALSE(SalesList::hasRoom(max, 1));
    // Taking this count from the limit in unsigned arithmetic would wrap to a huge number, so it
    // has to be refused before any such subtraction.
    EXPECT_FALSE(SalesList::hasRoom(max + 1, 0)) << "a count past the limit has none";
    // Added up in std::size_t, 5 and the largest value wrap to 4, which would seem to fit.
    EXPECT_FALSE(SalesList::hasRoom(5, std::numeric_limits<std::size_t>::max()))
        << "no wrap-around";
}

// What Qt's model tester finds wrong, collected instead of printed.
QStringList g_modelComplaints;

// Qt takes a plain function as its message handler, one that cannot capture anything, which is why
// the messages go to a variable outside the test.
void collectModelComplaints(QtMsgType type, const QMessageLogContext &context,
                            const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_modelComplaints.append(QString::fromLatin1(context.category) + s(u": ") + message);
}

// Takes the list through each way its shape changes, with Qt's tester attached from before the
// first preparation. The inner block ends the list and the tester before the old handler returns,
// so complaints made during their destruction are collected too.
TEST(SalesList, KeepsQtsModelContractThroughPreparingGrowingAndResetting) {
    g_modelComplaints.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectModelComplaints);
    {
        SalesList list;
        const TotalsRecount recount(list);
        // In this mode a failed check is logged as a warning and does not end the program, so it
        // reaches the handler installed above.
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        list.prepare();
        for (int i = 1; i <= 12; ++i)
            writeTexts(list, {s(u"HONDA"), s(u"MEI"), QString::number(i)});
        list.prepare();
        writeTexts(list, {s(u"YAMAHA"), s(u"JUNI"), s(u"3")});
        list.prepare();
        for (int i = 1; i <= 6; ++i)
            writeTexts(list, {s(u"SUZUKI"), s(u"MEI"), QString::number(i)});
        list.removeLastEntry();
        SalesList::Contents taken = list.takeContents();
        writeTexts(list, {s(u"HONDA"), s(u"MEI"), s(u"1")});
        list.restoreContents(std::move(taken));
        // Five entries came back with the contents, so the sixth removal meets an empty list.
        for (int i = 0; i < 6; ++i)
            list.removeLastEntry();
        // Appending, removing and putting back, the designed rows filled, emptied and grown past.
        const auto pasted = [](int count) {
            sales::StoredEntries entries;
            for (int i = 1; i <= count; ++i)
                entries.append(u"YAMAHA", 7, i, QString::number(i));
            return entries;
        };
        list.appendEntries(pasted(2));
        // Eleven entries now: of these nine, two fill the designed rows left and seven make the
        // list grow.
        list.appendEntries(pasted(9));
        // Takes 1 + 6 = 7 of the eleven. The next removal then takes the four left, its span
        // reaching far past the end.
        SalesList::RemovedEntries some = list.removeEntries({{0, 0}, {3, 8}});
        SalesList::RemovedEntries rest = list.removeEntries({{0, 99}});
        // Put back in reverse order: the places kept in each removal are those of the list just
        // before it, so the later one has to be undone first.
        list.putBack(std::move(rest));
        list.putBack(std::move(some));
        list.removeEntries({{1, 1}});
    }
    // Restored before the check below, so that later tests log as usual.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelComplaints.isEmpty()) << g_modelComplaints.join(QChar(u'\n')).toStdString();
}

TEST(SalesList, TakingBackTheLastEntryEmptiesItsRowOrRemovesAGrownOne) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    // On a prepared list without entries this changes nothing. In particular the counter does not
    // fall below 1, which would expose the header row.
    list.removeLastEntry();
    expectPrepared(list);

    // Five entries are one more than the designed rows hold, so the first removal below takes away
    // a row and the second only empties one.
    for (int i = 1; i <= 5; ++i)
        writeTexts(list, {s(u"HONDA"), s(u"MEI"), QString::number(i)});
    EXPECT_EQ(list.gridRowCount(), 6u);
    list.removeLastEntry();
    EXPECT_EQ(list.Baris(), 5u);
    EXPECT_EQ(list.gridRowCount(), 5u) << "the row the list grew by goes";
    EXPECT_EQ(list.cell(2, 4), s(u"4"));
    list.removeLastEntry();
    EXPECT_EQ(list.Baris(), 4u);
    EXPECT_EQ(list.gridRowCount(), 5u) << "a designed row stays, emptied";
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(list.cell(column, 4).isEmpty()) << column;
    writeTexts(list, {s(u"YAMAHA"), s(u"JUNI"), s(u"9")});
    EXPECT_EQ(list.cell(0, 4), s(u"YAMAHA")) << "the next entry takes the row back";
}

TEST(SalesList, TakenContentsComeBackWholeWithoutCopyingATextAndThePreparedListBetween) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    for (int i = 1; i <= 7; ++i)
        writeTexts(list, {s(u"KTM %1").arg(i), s(u"MEI"), QString::number(i)});
    const QChar *stored = list.cell(0, 7).constData();

    // Taking the contents leaves the list prepared by itself, and the entry written before they
    // return is dropped when they do.
    SalesList::Contents taken = list.takeContents();
    expectPrepared(list);
    writeTexts(list, {s(u"SUZUKI"), s(u"JULI"), s(u"2")});
    list.restoreContents(std::move(taken));

    EXPECT_EQ(list.Baris(), 8u);
    EXPECT_EQ(list.gridRowCount(), 8u);
    for (std::size_t row = 1; row <= 7; ++row)
        EXPECT_EQ(list.cell(2, row), QString::number(row));
    EXPECT_EQ(list.cell(0, 7).constData(), stored) << "the text itself, not a copy";
    EXPECT_EQ(list.cell(0, 0), s(u"Merk Kendaraan"));
}

// The month cell can be selected and the brand cell cannot, since the brand column is shown fixed
// beside the others.
TEST(SalesList, CellsCanBeSelectedButNeverEdited) {
    SalesList list;
    const TotalsRecount recount(list);
    list.prepare();
    EXPECT_FALSE(list.flags(list.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(list.flags(list.index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsSelectable) << "brand is a fixed column";
}

} // namespace
