// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <array>

namespace sales {

using namespace Qt::Literals::StringLiterals;

// The items of both month drop-downs, in order. Item 0 is the placeholder "-Pilih-"
// (nothing chosen yet); items 1 to 12 are the months the totals are kept for.
inline constexpr std::array<QLatin1StringView, 13> kMonthItems = {
    "-Pilih-"_L1, "JANUARI"_L1,  "FEBRUARI"_L1, "MARET"_L1,   "APRIL"_L1,
    "MEI"_L1,     "JUNI"_L1,     "JULI"_L1,     "AGUSTUS"_L1, "SEPTEMBER"_L1,
    "OKTOBER"_L1, "NOVEMBER"_L1, "DESEMBER"_L1};

inline constexpr int kPlaceholderIndex = 0;
inline constexpr int kMonthCount = 12;

constexpr bool isMonthIndex(int index) noexcept {
    return index >= 1 && index <= kMonthCount;
}

// The month (1 to 12) whose name the text is, byte for byte; 0 when it names none.
inline int monthNumber(QStringView text) noexcept {
    for (int k = 1; k <= kMonthCount; ++k) {
        const QLatin1StringView name = kMonthItems[static_cast<std::size_t>(k)];
        if (text.size() == name.size() && text.compare(name, Qt::CaseSensitive) == 0)
            return k;
    }
    return 0;
}

} // namespace sales
