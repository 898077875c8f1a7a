// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry_check.h"
#include "month_list.h"
#include "sales_list.h"

#include <variant>

// Writes the entry of the three texts into the list, as a test fills a list without typing:
// the texts put through the check of an entry, the brand as written and the month matched byte
// for byte, as the list shows them. Whether the list took the entry; an entry the check
// refuses is not written.
inline bool writeTexts(sales::SalesList &list, const sales::SalesEntry &texts) {
    const sales::CheckedFields checked = sales::checkEntry(
        {-1, texts.brand, sales::monthNumber(texts.month), texts.month, texts.quantity});
    const auto *entry = std::get_if<sales::CheckedEntry>(&checked);
    return entry && list.writeEntry(*entry);
}
