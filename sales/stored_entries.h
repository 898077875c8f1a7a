// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "month_list.h"
#include "month_totals.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace sales {

// An entry's three texts, as the list shows them.
struct SalesEntry {
    QString brand;
    QString month;    // a month item's text: "MARET"
    QString quantity; // as typed: "12", "$10", " 7"

    bool operator==(const SalesEntry &) const = default;
};

// The distinct texts that entries hold, each kept once and named by its number: the brands, and
// the quantities typed otherwise than in their plain decimal form ("$10", "+4", " 7"). A text
// keeps its number for the table's life, so that entries taken out of a list and put back later
// still name their texts.
class TextTable {
public:
    std::uint32_t intern(const QString &text);
    // The same, for a text that is still a part of another (a field of a pasted line): it is
    // copied only when the table does not hold it yet.
    std::uint32_t intern(QStringView text);

    const QString &text(std::uint32_t number) const noexcept { return m_texts[number]; }
    std::size_t size() const noexcept { return m_texts.size(); }
    // About how many bytes the table takes: its texts' characters and, for each, a string and a
    // node of the hash.
    std::size_t heldBytes() const noexcept { return m_bytes; }

private:
    std::uint32_t add(QString text);

    std::vector<QString> m_texts;
    QHash<QString, std::uint32_t> m_numbers;
    std::size_t m_bytes = 0;
};

// One entry as a list keeps it: the month by its number, the brand by its number in the
// table, the quantity by its value and, only where it was typed otherwise than as the value's
// decimal form, by the number of its typed text.
struct StoredEntry {
    static constexpr std::uint32_t kPlainQuantity = 0xFFFF'FFFF;

    std::uint32_t brand = 0;
    std::uint32_t quantityText = kPlainQuantity;
    std::int32_t quantity = 0;
    std::uint8_t month = 1; // 1 ("JANUARI") to 12 ("DESEMBER")
};
static_assert(sizeof(StoredEntry) == 16);

// The month item's text, as an entry shows it.
const QString &monthText(int month) noexcept;

// The plain decimal form of the value, into `digits` (room for 11 characters); its length.
qsizetype writeDecimal(std::int32_t value, char16_t *digits) noexcept;
// How many characters the plain decimal form of the value has.
qsizetype decimalLength(std::int32_t value) noexcept;

// Entries in order, as a list keeps them, with the table of the texts they name. The entries
// are stored in blocks, so that a long list grows by a block at a time, never by copying
// itself into a store twice its size; the month totals are kept as entries come and go.
class StoredEntries {
public:
    StoredEntries();

    std::size_t size() const noexcept { return m_rows.size(); }
    bool empty() const noexcept { return m_rows.empty(); }
    const StoredEntry &operator[](std::size_t row) const noexcept { return m_rows[row]; }
    const TextTable &texts() const noexcept { return *m_texts; }
    const MonthTotals &totals() const noexcept { return m_totals; }
    // About how many bytes these entries hold of their own: each entry, and the table of texts
    // when no other store shares it (entries taken out of a list share the list's).
    std::size_t heldBytes() const noexcept;

    // Appends an entry whose month (1 to 12) and quantity are already read; `typedQuantity` is
    // the quantity as typed, kept only when it is not the value's plain decimal form.
    void append(QStringView brand, int month, std::int32_t quantity, QStringView typedQuantity);
    void appendInterned(std::uint32_t brand, int month, std::int32_t quantity,
                        QStringView typedQuantity);
    // The number the brand has in this store's table, the brand interned if new.
    std::uint32_t brandNumber(QStringView brand) { return m_texts->intern(brand); }

    QString brand(std::size_t row) const { return m_texts->text(m_rows[row].brand); }
    QString month(std::size_t row) const { return monthText(m_rows[row].month); }
    QString quantity(std::size_t row) const;
    SalesEntry textsOf(std::size_t row) const { return {brand(row), month(row), quantity(row)}; }

    void removeLast();
    // Takes out `count` entries from `first` on, in order: what stood after them moves up.
    StoredEntries takeOut(std::size_t first, std::size_t count);
    // Puts the entries in before row `at`, in order, emptying `entries`; their texts are
    // taken into this store's table where it is another one.
    void putIn(std::size_t at, StoredEntries &&entries);

private:
    template <typename Text>
    void appendEntry(std::uint32_t brand, int month, std::int32_t quantity, const Text &typed);
    // What the entry names in `from`, named in this store's table instead.
    struct Renaming;
    StoredEntry renamed(const StoredEntry &entry, const TextTable &from, Renaming &renaming);

    std::deque<StoredEntry> m_rows;
    // Shared with the entries taken out of this store, which name the same texts.
    std::shared_ptr<TextTable> m_texts;
    MonthTotals m_totals;
};

} // namespace sales
