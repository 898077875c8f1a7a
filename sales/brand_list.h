// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>

#include <array>

namespace sales {

// The items of the brand drop-down, in order. Item 0 is the placeholder "-Pilih-" (nothing
// chosen yet); a brand can also be typed, so the others are the brands offered, not the only
// ones.
inline constexpr std::array<QLatin1StringView, 4> kBrandItems = {
    QLatin1StringView("-Pilih-"), QLatin1StringView("HONDA"), QLatin1StringView("YAMAHA"),
    QLatin1StringView("SUZUKI")};

// The index of the placeholder item, which names no brand.
inline constexpr int kBrandPlaceholder = 0;

} // namespace sales
