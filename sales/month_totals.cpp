// SPDX-License-Identifier: GPL-3.0-or-later
#include "month_totals.h"

#include "integer_rule.h"
#include "month_list.h"
#include "sales_list.h"

namespace sales {

// Sums the quantities by month from the cells' texts, ending early at a quantity toInt32 refuses.
MonthTotals monthTotals(const SalesList &list) {
    MonthTotals result;
    const std::size_t rows = list.gridRowCount();
    for (std::size_t row = 1; row < rows; ++row) {
        const int month = monthNumber(list.cell(1, row));
        // An empty designed row reads as empty text, which names no month.
        if (month == 0)
            continue;
        const QString &quantity = list.cell(2, row);
        const std::optional<std::int32_t> value = toInt32(quantity);
        if (!value) {
            result.notAnInteger = quantity;
            return result;
        }
        // "MARET" is month 3 and adds to byMonth[2].
        result.byMonth[static_cast<std::size_t>(month - 1)] += *value;
    }
    return result;
}

} // namespace sales
