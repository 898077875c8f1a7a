// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recounted_totals.h"
#include "sales_list.h"

#include <QObject>

#include <gtest/gtest.h>

// Recounts the list's month totals after every change the list tells its views of, for as long
// as it lives, and fails the test for each change after which the totals the list keeps are
// not those its entries add up to.
class TotalsRecount {
public:
    explicit TotalsRecount(const sales::SalesList &list)
        : m_list(list) {
        const auto recount = [this] { check(); };
        QObject::connect(&list, &QAbstractItemModel::dataChanged, &m_context, recount);
        QObject::connect(&list, &QAbstractItemModel::rowsInserted, &m_context, recount);
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &m_context, recount);
        QObject::connect(&list, &QAbstractItemModel::modelReset, &m_context, recount);
    }
    ~TotalsRecount() { check(); }

private:
    void check() const {
        EXPECT_EQ(m_list.monthTotals(), recountedTotals(m_list))
            << "the totals kept, against the entries counted again";
    }

    const sales::SalesList &m_list;
    QObject m_context;
};
