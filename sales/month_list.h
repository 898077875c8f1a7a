// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <array>

namespace sales {

// The items of both month drop-downs, in order. Item 0 is the placeholder "-Pilih-"
// (nothing chosen yet); items 1 to 12 are the months the totals are kept for.
inline constexpr std::array<QLatin1StringView, 13> kMonthItems = {
    QLatin1StringView("-Pilih-"),   QLatin1StringView("JANUARI"), QLatin1StringView("FEBRUARI"),
    QLatin1StringView("MARET"),     QLatin1StringView("APRIL"),   QLatin1StringView("MEI"),
    QLatin1StringView("JUNI"),      QLatin1StringView("JULI"),    QLatin1StringView("AGUSTUS"),
    QLatin1StringView("SEPTEMBER"), QLatin1StringView("OKTOBER"), QLatin1StringView("NOVEMBER"),
    QLatin1StringView("DESEMBER")};

inline constexpr int kMonthCount = 12;

// Whether the item index names a month: items 1 to 12 are months 1 to 12, so the same test
// holds for a month's number.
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
