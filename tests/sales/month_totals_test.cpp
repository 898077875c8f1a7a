// SPDX-License-Identifier: GPL-3.0-or-later
#include "month_totals.h"

#include "sales_list.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

class MonthTotals : public testing::Test {
protected:
    void SetUp() override { list.prepare(); }
    void add(const char16_t *brand, const char16_t *month, const QString &quantity) {
        list.writeEntry({s(brand), s(month), quantity});
    }

    sales::SalesList list;
};

TEST_F(MonthTotals, AddsEveryBrandOfAMonth) {
    add(u"HONDA", u"MARET", s(u"5"));
    add(u"YAMAHA", u"MARET", s(u"7"));
    add(u"SUZUKI", u"APRIL", s(u"$10"));
    const sales::MonthTotals totals = sales::monthTotals(list);
    ASSERT_FALSE(totals.notAnInteger);
    EXPECT_EQ(totals.of(3), 12);
    EXPECT_EQ(totals.of(4), 16);
    EXPECT_EQ(totals.of(1), 0);
    EXPECT_EQ(totals.of(12), 0);
}

TEST_F(MonthTotals, MonthNamesMatchExactlyAndUnmatchedRowsAreNotConverted) {
    add(u"HONDA", u"januari", s(u"not a number"));
    add(u"HONDA", u"jaNUARI", s(u"abc"));
    add(u"HONDA", u"-Pilih-", s(u"abc"));
    add(u"HONDA", u"JANUARI ", s(u"abc"));
    add(u"HONDA", u"JANUARI", s(u"2"));
    const sales::MonthTotals totals = sales::monthTotals(list);
    ASSERT_FALSE(totals.notAnInteger) << totals.notAnInteger->toStdString();
    EXPECT_EQ(totals.of(1), 2);
}

TEST_F(MonthTotals, StopsAtTheFirstQuantityThatIsNoInteger) {
    add(u"HONDA", u"APRIL", s(u"12a"));
    add(u"HONDA", u"MEI", s(u"abc"));
    const sales::MonthTotals totals = sales::monthTotals(list);
    ASSERT_TRUE(totals.notAnInteger);
    EXPECT_EQ(*totals.notAnInteger, s(u"12a"));
}

TEST_F(MonthTotals, CountsEveryRowOfAGrownList) {
    for (int i = 0; i < 1000; ++i)
        add(u"HONDA", u"JULI", s(u"1"));
    EXPECT_EQ(sales::monthTotals(list).of(7), 1000);
}

TEST_F(MonthTotals, SumsBeyondTheInt32RangeDoNotWrap) {
    const QString max = QString::number(std::numeric_limits<std::int32_t>::max());
    const QString min = QString::number(std::numeric_limits<std::int32_t>::min());
    for (int i = 0; i < 3; ++i) {
        add(u"HONDA", u"MEI", max);
        add(u"HONDA", u"JUNI", min);
    }
    const sales::MonthTotals totals = sales::monthTotals(list);
    EXPECT_EQ(totals.of(5), 3LL * std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(totals.of(6), 3LL * std::numeric_limits<std::int32_t>::min());
}

} // namespace
