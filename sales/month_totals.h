// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "month_list.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace sales {

class SalesList;

// The twelve month totals of the list, or why they could not be made.
struct MonthTotals {
    // 64-bit, so that no sum of 32-bit quantities can wrap.
    std::array<std::int64_t, kMonthCount> byMonth{};
    // Set when a quantity of a counted row is no integer: that quantity, as the row holds it.
    // The scan stopped there.
    std::optional<QString> notAnInteger;

    // The total of month 1 ("JANUARI") to 12 ("DESEMBER"); 0 for a number that names no
    // month, since the handlers that ask must never throw.
    std::int64_t of(int month) const noexcept {
        return isMonthIndex(month) ? byMonth[static_cast<std::size_t>(month - 1)] : 0;
    }
};

// Adds up the quantities of every data row whose month cell is exactly a month's name.
// Rows whose month cell names no month are skipped without reading their quantity.
MonthTotals monthTotals(const SalesList &list);

} // namespace sales
