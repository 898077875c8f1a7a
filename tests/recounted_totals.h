// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "month_totals.h"
#include "sales_list.h"

#include <cstddef>

// The month totals of the list counted again, entry by entry, from what each entry holds: what
// the totals the list keeps as entries come and go must always be.
inline sales::MonthTotals recountedTotals(const sales::SalesList &list) {
    sales::MonthTotals totals;
    const sales::StoredEntries &entries = list.entries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        totals.add(entries[row].month, entries[row].quantity);
    return totals;
}
