// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace {

using sales::SalesEntry;
using sales::SalesList;

QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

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

TEST(SalesList, BeforePreparationIsEmptyWithDesignedShape) {
    SalesList list;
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

TEST(SalesList, AnEntryBeforePreparationTouchesNoHeader) {
    SalesList list;
    list.writeEntry({s(u"HONDA"), s(u"MARET"), s(u"12")});
    EXPECT_EQ(list.Baris(), 0u);
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(list.cell(column, 0).isEmpty()) << column;
        EXPECT_TRUE(list.cell(column, 1).isEmpty()) << column;
    }
}

TEST(SalesList, PreparingAnEmptyListWritesOnlyTheHeaders) {
    SalesList list;
    list.prepare();
    expectPrepared(list);
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), s(u"Bulan"));
    EXPECT_EQ(list.headerData(0, Qt::Vertical).toString(), s(u"1")) << "rows are read by number";
    EXPECT_FALSE(list.headerData(4, Qt::Vertical).isValid());
}

TEST(SalesList, EntriesFillRowsInOrderAndPreparingEmptiesThem) {
    SalesList list;
    list.prepare();
    const SalesEntry entries[] = {{s(u"HONDA"), s(u"MARET"), s(u"12")},
                                  {s(u"YAMAHA"), s(u"APRIL"), s(u" 7")},
                                  {s(u"KAWASAKI"), s(u"MEI"), s(u"$10")}};
    for (const SalesEntry &entry : entries)
        list.writeEntry(entry);
    EXPECT_EQ(list.Baris(), 4u);
    for (std::size_t row = 1; row <= 3; ++row) {
        EXPECT_EQ(list.cell(0, row), entries[row - 1].brand);
        EXPECT_EQ(list.cell(1, row), entries[row - 1].month);
        EXPECT_EQ(list.cell(2, row), entries[row - 1].quantity);
    }
    EXPECT_EQ(list.data(list.index(1, 2)).toString(), s(u" 7"));

    list.prepare();
    expectPrepared(list);
    list.writeEntry(entries[2]);
    EXPECT_EQ(list.cell(0, 1), s(u"KAWASAKI"));
}

TEST(SalesList, GrowsPastTheDesignedRowsAndShrinksBackWhenPrepared) {
    SalesList list;
    list.prepare();
    for (int i = 1; i <= 300; ++i)
        list.writeEntry({s(u"HONDA"), s(u"JUNI"), QString::number(i)});
    EXPECT_EQ(list.Baris(), 301u) << "the counter must not wrap";
    EXPECT_EQ(list.gridRowCount(), 301u);
    EXPECT_EQ(list.rowCount(), 300);
    EXPECT_EQ(list.cell(2, 5), s(u"5"));
    EXPECT_EQ(list.cell(2, 300), s(u"300"));
    EXPECT_EQ(list.cell(0, 0), s(u"Merk Kendaraan")) << "the header row is never overwritten";
    EXPECT_GE(list.heldDataRows(), 300u);

    list.prepare();
    expectPrepared(list);
    EXPECT_EQ(list.heldDataRows(), 4u) << "the grown list's storage goes back";
}

TEST(SalesList, CellsOutsideTheGridReadEmpty) {
    SalesList list;
    list.prepare();
    list.writeEntry({s(u"HONDA"), s(u"MARET"), s(u"12")});
    EXPECT_TRUE(list.cell(3, 1).isEmpty()) << "a cut column";
    EXPECT_TRUE(list.cell(-1, 1).isEmpty());
    EXPECT_TRUE(list.cell(0, 99).isEmpty());
    EXPECT_EQ(list.gridRowCount(), 5u);
}

TEST(SalesList, AnEntryIsAnnouncedForEveryRoleItIsReadIn) {
    SalesList list;
    list.prepare();
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.writeEntry({s(u"HONDA"), s(u"MARET"), s(u"12")});
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex first = changed[0][0].value<QModelIndex>();
    const QModelIndex last = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(first, list.index(0, 0));
    EXPECT_EQ(last, list.index(0, 2));
    const auto roles = changed[0][2].value<QList<int>>();
    for (const int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole)}) {
        EXPECT_TRUE(roles.contains(role)) << role;
        EXPECT_EQ(list.data(list.index(0, 1), role).toString(), s(u"MARET")) << role;
    }
}

TEST(SalesList, AnEmptyCellReadsKosongButShowsNothing) {
    SalesList list;
    list.prepare();
    list.writeEntry({s(u"HONDA"), s(u"MARET"), QString()});
    for (const auto &[row, column] : {std::pair(0, 2), std::pair(1, 0), std::pair(3, 2)}) {
        const QModelIndex cell = list.index(row, column);
        EXPECT_EQ(list.data(cell, Qt::AccessibleTextRole).toString(), s(u"kosong")) << row;
        EXPECT_EQ(list.data(cell, Qt::DisplayRole).toString(), QString()) << row;
    }
    EXPECT_EQ(list.data(list.index(0, 0), Qt::AccessibleTextRole).toString(), s(u"HONDA"));
    EXPECT_EQ(list.headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
              s(u"Merk Kendaraan"));
}

// What Qt's model tester finds wrong, collected instead of printed.
QStringList g_modelComplaints;

void collectModelComplaints(QtMsgType type, const QMessageLogContext &context,
                            const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_modelComplaints.append(QString::fromLatin1(context.category) + s(u": ") + message);
}

TEST(SalesList, KeepsQtsModelContractThroughPreparingGrowingAndResetting) {
    g_modelComplaints.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectModelComplaints);
    {
        SalesList list;
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        list.prepare();
        for (int i = 1; i <= 12; ++i)
            list.writeEntry({s(u"HONDA"), s(u"MEI"), QString::number(i)});
        list.prepare();
        list.writeEntry({s(u"YAMAHA"), s(u"JUNI"), s(u"3")});
        list.prepare();
        for (int i = 1; i <= 6; ++i)
            list.writeEntry({s(u"SUZUKI"), s(u"MEI"), QString::number(i)});
        list.removeLastEntry();
        SalesList::Contents taken = list.takeContents();
        list.writeEntry({s(u"HONDA"), s(u"MEI"), s(u"1")});
        list.restoreContents(std::move(taken));
        for (int i = 0; i < 6; ++i)
            list.removeLastEntry();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelComplaints.isEmpty()) << g_modelComplaints.join(QChar(u'\n')).toStdString();
}

TEST(SalesList, TakingBackTheLastEntryEmptiesItsRowOrRemovesAGrownOne) {
    SalesList list;
    list.prepare();
    list.removeLastEntry();
    expectPrepared(list);

    for (int i = 1; i <= 5; ++i)
        list.writeEntry({s(u"HONDA"), s(u"MEI"), QString::number(i)});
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
    list.writeEntry({s(u"YAMAHA"), s(u"JUNI"), s(u"9")});
    EXPECT_EQ(list.cell(0, 4), s(u"YAMAHA")) << "the next entry takes the row back";
}

TEST(SalesList, TakenContentsComeBackWholeWithoutCopyingATextAndThePreparedListBetween) {
    SalesList list;
    list.prepare();
    for (int i = 1; i <= 7; ++i)
        list.writeEntry({s(u"HONDA"), s(u"MEI"), QString::number(i)});
    const QChar *stored = list.cell(2, 7).constData();

    SalesList::Contents taken = list.takeContents();
    expectPrepared(list);
    list.writeEntry({s(u"SUZUKI"), s(u"JULI"), s(u"2")});
    list.restoreContents(std::move(taken));

    EXPECT_EQ(list.Baris(), 8u);
    EXPECT_EQ(list.gridRowCount(), 8u);
    for (std::size_t row = 1; row <= 7; ++row)
        EXPECT_EQ(list.cell(2, row), QString::number(row));
    EXPECT_EQ(list.cell(2, 7).constData(), stored) << "the text itself, not a copy";
    EXPECT_EQ(list.cell(0, 0), s(u"Merk Kendaraan"));
}

TEST(SalesList, CellsCanBeSelectedButNeverEdited) {
    SalesList list;
    list.prepare();
    EXPECT_FALSE(list.flags(list.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(list.flags(list.index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsSelectable) << "brand is a fixed column";
}

} // namespace
