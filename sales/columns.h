// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>

#include <array>
#include <cstddef>

namespace sales {

// The columns of the sales list, left to right, as the grid shows them and a copy writes them:
// an entry's brand, month and quantity.
enum class Column : int { Brand = 0, Month = 1, Quantity = 2 };

inline constexpr int kColumns = 3;

// The column's number, counted from 0 as the grid counts its columns.
constexpr int columnNumber(Column column) noexcept {
    return static_cast<int>(column);
}

// The header row's texts, column by column.
inline constexpr std::array<QLatin1StringView, kColumns> kColumnHeaders = {
    QLatin1StringView("Merk Kendaraan"), QLatin1StringView("Bulan"), QLatin1StringView("Jumlah")};

constexpr QLatin1StringView columnHeader(Column column) noexcept {
    return kColumnHeaders[static_cast<std::size_t>(column)];
}

} // namespace sales
