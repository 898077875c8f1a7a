// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "month_list.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sales {

// The twelve month totals of entries, kept up to date as entries come and go, so that reading
// one costs the same however long the list is.
struct MonthTotals {
    // 64-bit, so that no sum of 32-bit quantities can wrap: a list holds fewer than 2^31
    // entries, each within the signed 32-bit range.
    std::array<std::int64_t, kMonthCount> byMonth{};

    // The total of month 1 ("JANUARI") to 12 ("DESEMBER"); 0 for a number that names no
    // month, since the handlers that ask must never throw.
    std::int64_t of(int month) const noexcept {
        return isMonthIndex(month) ? byMonth[static_cast<std::size_t>(month - 1)] : 0;
    }

    void add(int month, std::int32_t quantity) noexcept {
        byMonth[static_cast<std::size_t>(month - 1)] += quantity;
    }
    void subtract(int month, std::int32_t quantity) noexcept {
        byMonth[static_cast<std::size_t>(month - 1)] -= quantity;
    }
    void add(const MonthTotals &other) noexcept {
        for (std::size_t m = 0; m < byMonth.size(); ++m)
            byMonth[m] += other.byMonth[m];
    }
    void subtract(const MonthTotals &other) noexcept {
        for (std::size_t m = 0; m < byMonth.size(); ++m)
            byMonth[m] -= other.byMonth[m];
    }

    bool operator==(const MonthTotals &) const = default;
};

} // namespace sales
