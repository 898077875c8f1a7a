// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>

// The clipboard's flavours the list copies and pastes.
inline constexpr QLatin1StringView kPlainTextFormat("text/plain");
inline constexpr QLatin1StringView kHtmlFormat("text/html");
// The flavour that marks a copy as the program's own, of this or another of its windows: its
// plain text is read back exactly as it was copied, where its HTML table would give each
// quantity as the value it counts.
inline constexpr QLatin1StringView kOwnCopyFormat("application/x-penjualan-kendaraan");
// Gnumeric's own flavour: its cells with their types.
inline constexpr QLatin1StringView kGnumericFormat("application/x-gnumeric");
