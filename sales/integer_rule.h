// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace sales {

// The one integer rule of the program, shared by the entry check and the month totals:
// leading blanks (code 32 only), an optional sign, then either a hexadecimal number after
// "$", "x", "X", "0x" or "0X" (32 bits, two's complement) or a decimal number within the
// signed 32-bit range, and nothing after the last digit. Only ASCII digits count.
std::optional<std::int32_t> toInt32(QStringView text) noexcept;

// "'<text>' is not a valid integer value": what a text that fails the rule reports.
QString notAnIntegerMessage(QStringView text);

} // namespace sales
