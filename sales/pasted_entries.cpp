// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include "brand_list.h"
#include "columns.h"
#include "entry_check.h"
#include "integer_rule.h"
#include "month_list.h"
#include "tab_separated.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kFields = kColumns; // brand, month, quantity

constexpr ItemNames kBrandNames(kBrandItems);
constexpr ItemNames kMonthNames(kMonthItems);

using Cells = std::vector<PastedCell>;

bool isHeaderRow(const Cells &cells, qsizetype written) {
    if (written != kFields || cells.size() < kColumnHeaders.size())
        return false;
    for (std::size_t i = 0; i < kColumnHeaders.size(); ++i) {
        if (cells[i].text.compare(kColumnHeaders[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Where the text holds its first control character other than a tab or a line break (C0, U+0000
// to U+001F), -1 when it holds none.
qsizetype controlCharacterAt(QStringView text) noexcept {
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    for (const char16_t *p = begin; p != end; ++p) {
        if (*p < u' ' && *p != u'\t' && *p != u'\n' && *p != u'\r')
            return p - begin;
    }
    return -1;
}

// A number cell's value as a quantity: a whole number in the 32-bit range.
std::optional<std::int32_t> wholeValue(double value) noexcept {
    if (!std::isfinite(value) || value != std::trunc(value) ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Stores pasted lines as entries, the brands each named once in the entries' table.
class EntryStore {
public:
    EntryStore() { m_itemNumbers.fill(kUnnamed); }

    // Appends a line's entry, its brand named once in the entries' table.
    void append(const CheckedEntry &entry) {
        entries.appendInterned(brandNumber(entry.brand, entry.brandItem), entry.month,
                               entry.quantity, entry.typedQuantity);
    }

    StoredEntries entries;

private:
    static constexpr std::uint32_t kUnnamed = 0xFFFF'FFFF;

    std::uint32_t brandNumber(QStringView brand, int item);

    // The numbers of the brand items in the table, once named.
    std::array<std::uint32_t, kBrandItems.size()> m_itemNumbers;
    // The last brand typed otherwise, which the next line often names too.
    QString m_lastTyped;
    std::uint32_t m_lastTypedNumber = 0;
};

std::uint32_t EntryStore::brandNumber(QStringView brand, int item) {
    if (item >= 0) {
        std::uint32_t &number = m_itemNumbers[static_cast<std::size_t>(item)];
        if (number == kUnnamed)
            number = entries.brandNumber(QString(kBrandItems[static_cast<std::size_t>(item)]));
        return number;
    }
    if (m_lastTyped.isNull() || brand != m_lastTyped) {
        m_lastTypedNumber = entries.brandNumber(brand);
        m_lastTyped = entries.texts().text(m_lastTypedNumber);
    }
    return m_lastTypedNumber;
}

// Why the line is refused, for a fault of its entry: the field the message quotes with it.
PasteRefusal refusalOf(EntryFault fault, const EntryFields &fields, qsizetype line) {
    using Reason = PasteRefusal::Reason;
    switch (fault) {
    case EntryFault::NoBrand:
        return {Reason::NoBrand, line};
    case EntryFault::PlaceholderBrand:
        return {Reason::NotABrand, line, quotedField(fields.brand)};
    case EntryFault::NoMonth:
        return {Reason::NoMonth, line};
    case EntryFault::NotAMonth:
        return {Reason::NotAMonth, line, quotedField(fields.month)};
    case EntryFault::NoQuantity:
        return {Reason::NoQuantity, line};
    case EntryFault::NotAnInteger:
        break;
    }
    return {Reason::NotAnInteger, line, quotedField(fields.quantity)};
}

} // namespace

QString quotedField(QStringView field) {
    constexpr qsizetype kEnd = PasteRefusal::kLongestQuoted / 2;
    if (field.size() <= PasteRefusal::kLongestQuoted)
        return field.toString();
    return field.first(kEnd).toString() + u'\u2026' + field.last(kEnd).toString();
}

// The rows read so far: their entries, until a row is refused, and the rows refused.
class PastedRowReader::Lines {
public:
    explicit Lines(std::size_t room)
        : m_room(room) {}

    void read(qsizetype row, const Cells &cells, qsizetype cellCount, qsizetype cellsWritten);
    PasteReading take();

private:
    void refuse(PasteRefusal refusal);

    std::size_t m_room;
    std::size_t m_checked = 0; // lines that make an entry
    bool m_first = true;
    bool m_saidFull = false;
    EntryStore m_store;
    RefusedPaste m_refused;
    QString m_quantity; // a number cell's quantity in its plain decimal form
};

void PastedRowReader::Lines::refuse(PasteRefusal refusal) {
    if (m_refused.count++ == 0)
        m_store.entries = StoredEntries(); // no entry is added: let those read go
    if (m_refused.named.size() < RefusedPaste::kNamedLines)
        m_refused.named.push_back(std::move(refusal));
}

void PastedRowReader::Lines::read(qsizetype row, const Cells &cells, qsizetype cellCount,
                                  qsizetype cellsWritten) {
    using Reason = PasteRefusal::Reason;
    // A row of empty cells makes no entry, wherever it stands.
    if (cellsWritten == 0)
        return;
    if (std::exchange(m_first, false) && isHeaderRow(cells, cellsWritten))
        return;
    if (cellCount < kFields || cellsWritten > kFields) {
        refuse({Reason::FieldCount, row, {}, cellCount < kFields ? cellCount : cellsWritten});
        return;
    }
    for (int column = 0; column < kFields; ++column) {
        const QStringView text = cells[static_cast<std::size_t>(column)].text;
        if (const qsizetype at = controlCharacterAt(text); at >= 0) {
            refuse({Reason::ControlCharacter, row, {}, 0, column, text[at].unicode()});
            return;
        }
    }
    const PastedCell &brand = cells[columnNumber(Column::Brand)];
    const PastedCell &month = cells[columnNumber(Column::Month)];
    const PastedCell &quantity = cells[columnNumber(Column::Quantity)];
    QStringView typedQuantity = quantity.text;
    if (quantity.isNumber) {
        const std::optional<std::int32_t> whole = wholeValue(quantity.value);
        if (!whole) {
            refuse({Reason::NotAnInteger, row, quotedField(quantity.text)});
            return;
        }
        m_quantity.setNum(*whole);
        typedQuantity = m_quantity;
    }
    const EntryFields fields{kBrandNames.find(brand.text), brand.text, kMonthNames.find(month.text),
                             month.text, typedQuantity};
    const CheckedFields checked = checkEntry(fields);
    if (const auto *fault = std::get_if<EntryFault>(&checked)) {
        refuse(refusalOf(*fault, fields, row));
        return;
    }
    // Checked first, as a save is, then found to have no room: said once, at the first line
    // past the room.
    if (m_checked == m_room) {
        if (!std::exchange(m_saidFull, true))
            refuse({Reason::ListFull, row});
        return;
    }
    ++m_checked;
    if (m_refused.count == 0)
        m_store.append(std::get<CheckedEntry>(checked));
}

PasteReading PastedRowReader::Lines::take() {
    if (m_refused.count > 0)
        return std::move(m_refused);
    return std::move(m_store.entries);
}

PastedRowReader::PastedRowReader(std::size_t room)
    : m_lines(std::make_unique<Lines>(room)) {}

PastedRowReader::~PastedRowReader() = default;

void PastedRowReader::read(qsizetype row, const Cells &cells, qsizetype cellCount,
                           qsizetype cellsWritten) {
    m_lines->read(row, cells, cellCount, cellsWritten);
}

PasteReading PastedRowReader::take() {
    return m_lines->take();
}

QString PasteRefusal::messageQuoting(QStringView shown) const {
    const QString at = u"Baris %1"_s.arg(line);
    const QString quoted = u'"' + shown.toString() + u'"';
    switch (reason) {
    case Reason::FieldCount:
        return at +
               u": ada %1 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."_s.arg(fieldCount);
    case Reason::ControlCharacter:
        return at + u": "_s + columnHeader(static_cast<Column>(column)) +
               u" memuat karakter kendali U+"_s +
               QString::number(character, 16).toUpper().rightJustified(4, u'0') + u'.';
    case Reason::NoBrand:
        return at + u": Merk Kendaraan kosong."_s;
    case Reason::NotABrand:
        return at + u": Merk Kendaraan "_s + quoted + u" bukan nama merk."_s;
    case Reason::NoMonth:
        return at + u": Bulan kosong."_s;
    case Reason::NotAMonth:
        return at + u": Bulan "_s + quoted + u" bukan nama bulan."_s;
    case Reason::NoQuantity:
        return at + u": Jumlah kosong."_s;
    case Reason::NotAnInteger:
        return at + u": "_s + notAnIntegerMessage(shown) + u'.';
    case Reason::ListFull:
        return at + u": Daftar Penjualan penuh, paling banyak %1 entri."_s.arg(
                        QLocale(QLocale::Indonesian, QLocale::Indonesia)
                            .toString(static_cast<qulonglong>(SalesList::kMaxDataRows)));
    }
    return at;
}

std::size_t pasteReadingBytes(QStringView text) noexcept {
    // Each line's entry in the list's store (16 bytes and the store's blocks), its brand and
    // typed quantity as texts of their own in the table (a string and the table's hash node
    // each), the grid's row (Qt's header keeps a section for each): 160 bytes is more than a line
    // takes. The texts of all the lines together are no longer than the text, two bytes a
    // character.
    constexpr std::size_t kBytesPerLine = 160;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    std::size_t lines = 1;
    for (; p != end; ++p)
        lines += *p == u'\n' || *p == u'\r';
    return lines * kBytesPerLine + static_cast<std::size_t>(text.size()) * 2;
}

PasteReading readPastedEntries(QStringView text, std::size_t room) {
    PastedRowReader rows(room);
    // The fields of an entry are kept, the others counted.
    TabSeparatedReader reader(text, kFields);
    Cells cells;
    while (!reader.atEnd()) {
        const std::vector<QStringView> &fields = reader.readCells();
        cells.clear();
        for (const QStringView field : fields)
            cells.push_back({field});
        rows.read(reader.rowLine(), cells, reader.rowCellCount(), reader.rowCellsWritten());
    }
    return rows.take();
}

} // namespace sales
