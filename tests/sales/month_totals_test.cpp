// SPDX-License-Identifier: GPL-3.0-or-later
#include "month_totals.h"

#include "entry_texts.h"
#include "sales_list.h"
#include "totals_recount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Makes a string from a literal that ends with a null character.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// Bears the name of the class it tests, so the tests write sales::MonthTotals for the class
// itself.
class MonthTotals : public testing::Test {
protected:
    // Runs before each test body, so the list is prepared before the first entry is written.
    void SetUp() override { list.prepare(); }
    // Goes through the check of an entry, so false means that the entry was refused or that the
    // list didn't take it. Tests that expect neither leave the result unused.
    bool add(const char16_t *brand, const char16_t *month, const QString &quantity) {
        return writeTexts(list, {s(brand), s(month), quantity});
    }

    sales::SalesList list;
    // Is given the list, so it must be declared after it: members are built in this order and
    // destroyed in reverse, which keeps the list alive for as long as this is.
    const TotalsRecount recount{list};
};

// The brand plays no part in a sum: 5 and 7 of two brands make 12 for month 3. The quantity $10 is
// hexadecimal and counts as 16. Months outside 1 to 12 give 0.
TEST_F(MonthTotals, AddsEveryBrandOfAMonth) {
    add(u"HONDA", u"MARET", s(u"5"));
    add(u"YAMAHA", u"MARET", s(u"7"));
    add(u"SUZUKI", u"APRIL", s(u"$10"));
    const sales::MonthTotals &totals = list.monthTotals();
    EXPECT_EQ(totals.of(3), 12);
    EXPECT_EQ(totals.of(4), 16);
    EXPECT_EQ(totals.of(1), 0);
    EXPECT_EQ(totals.of(12), 0);
    EXPECT_EQ(totals.of(0), 0) << "no month";
    EXPECT_EQ(totals.of(13), 0) << "no month";
}

// The list counts what it holds, so it holds only what it can count: a month item's text, byte
// for byte, and a quantity the integer rule reads, as the checks of a save and a paste make
// them. Anything else is not written.
TEST_F(MonthTotals, AnEntryTheListCouldNotCountIsNotWritten) {
    // The first three fail on the month, by its case, as the placeholder and by a trailing blank;
    // the other three fail on the quantity.
    EXPECT_FALSE(add(u"HONDA", u"januari", s(u"1")));
    EXPECT_FALSE(add(u"HONDA", u"-Pilih-", s(u"1")));
    EXPECT_FALSE(add(u"HONDA", u"JANUARI ", s(u"1")));
    EXPECT_FALSE(add(u"HONDA", u"APRIL", s(u"12a")));
    EXPECT_FALSE(add(u"HONDA", u"MEI", s(u"abc")));
    EXPECT_FALSE(add(u"HONDA", u"MEI", QString()));
    EXPECT_EQ(list.entryCount(), 0u);
    // A valid entry after the refusals shows that they left nothing behind: the sum is 2 and the
    // count 1.
    EXPECT_TRUE(add(u"HONDA", u"JANUARI", s(u"2")));
    EXPECT_EQ(list.monthTotals().of(1), 2);
    EXPECT_EQ(list.entryCount(), 1u);
}

// With a quantity of 1 in each row the sum equals the number of rows, so a row missed or counted
// twice while the list grows would show.
TEST_F(MonthTotals, CountsEveryRowOfAGrownList) {
    for (int i = 0; i < 1000; ++i)
        add(u"HONDA", u"JULI", s(u"1"));
    EXPECT_EQ(list.monthTotals().of(7), 1000);
}

TEST_F(MonthTotals, SumsBeyondTheInt32RangeDoNotWrap) {
    // Three times the largest value is 6442450941, which needs more than 32 bits.
    const QString max = QString::number(std::numeric_limits<std::int32_t>::max());
    const QString min = QString::number(std::numeric_limits<std::int32_t>::min());
    for (int i = 0; i < 3; ++i) {
        add(u"HONDA", u"MEI", max);
        add(u"HONDA", u"JUNI", min);
    }
    const sales::MonthTotals &totals = list.monthTotals();
    // The factor is a 64-bit number, so the expected product is calculated in 64 bits and can't
    // overflow itself.
    EXPECT_EQ(totals.of(5), 3LL * std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(totals.of(6), 3LL * std::numeric_limits<std::int32_t>::min());
}

// Each step changes the entries in another way and then reads the totals, so the order of the
// steps matters.
TEST_F(MonthTotals, FollowTheEntriesTakenOutAndPutBack) {
    add(u"HONDA", u"MEI", s(u"5"));
    add(u"HONDA", u"MEI", s(u"$FFFFFFFF")); // -1
    add(u"HONDA", u"JUNI", s(u"7"));
    list.removeLastEntry();
    EXPECT_EQ(list.monthTotals().of(6), 0);
    // The pair is a first and a last row, both included. Taking out row 0 removes the 5 and leaves
    // -1 for May.
    sales::SalesList::RemovedEntries removed = list.removeEntries({{0, 0}});
    EXPECT_EQ(list.monthTotals().of(5), -1);
    // The removed entries are handed back by move, and the sum is 5 - 1 = 4 again.
    list.putBack(std::move(removed));
    EXPECT_EQ(list.monthTotals().of(5), 4);
    // Taking the contents leaves totals equal to those of a new object; restoring them brings the
    // 4 back.
    sales::SalesList::Contents held = list.takeContents();
    EXPECT_EQ(list.monthTotals(), sales::MonthTotals{});
    list.restoreContents(std::move(held));
    EXPECT_EQ(list.monthTotals().of(5), 4);
}

} // namespace
