// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipboard_flavours.h"
#include "pasted_entries.h"

#include <cstddef>
#include <variant>

class QMimeData;

// The clipboard's owner, another program, offered a flavour and then gave none of it: the
// transfer broke off (the owner ended, or stopped answering), or gave nothing.
struct PasteTransferBroken {
    bool operator==(const PasteTransferBroken &) const = default;
};

// Whether the clipboard holds a flavour a paste reads: a text, an HTML table or Gnumeric's cells.
bool holdsPastableFlavour(const QMimeData &held);

using ClipboardPaste = std::variant<sales::StoredEntries, sales::RefusedPaste, sales::PasteTooLarge,
                                    PasteTransferBroken>;

// What a paste of the clipboard makes, read from the flavour that tells the most of it: a copy
// of the program's own, or a clipboard with no table, from its plain text (see
// sales::readPastedEntries()); Gnumeric's copy from its own cells, any other program's with an
// HTML table from that table (see pasted_table.h), each number cell by its value. `room` is how
// many more entries the list takes, `memory` how many more bytes the program may take: a paste
// that may need more (as told from its length, before anything is allocated) is refused as too
// large, and so is one for which an allocation fails all the same, so that no paste ends the
// program.
ClipboardPaste readClipboard(const QMimeData &held, std::size_t room, std::size_t memory);
