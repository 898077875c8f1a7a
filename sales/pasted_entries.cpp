// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include "brand_list.h"
#include "entry_check.h"
#include "integer_rule.h"
#include "month_list.h"
#include "tab_separated.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <utility>

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kFields = 3; // brand, month, quantity

constexpr std::array<QLatin1StringView, kFields> kHeaderRow = {
    QLatin1StringView("Merk Kendaraan"), QLatin1StringView("Bulan"), QLatin1StringView("Jumlah")};

// The fields up to the last that is not empty, at least one.
qsizetype fieldsWritten(const QStringList &fields) {
    qsizetype count = fields.size();
    while (count > 1 && fields[count - 1].isEmpty())
        --count;
    return count;
}

bool isHeaderRow(const QStringList &fields) {
    if (fieldsWritten(fields) != kFields)
        return false;
    for (qsizetype i = 0; i < kFields; ++i) {
        if (fields[i].compare(kHeaderRow[static_cast<std::size_t>(i)], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool isEmptyLine(const QStringList &fields) {
    return fields.size() == 1 && fields.front().isEmpty();
}

// The line as the inputs would hold it after the user typed its fields, put through the check
// of a save.
std::variant<SalesEntry, PasteRefusal> checkLine(const QStringList &fields, qsizetype line) {
    using Reason = PasteRefusal::Reason;
    const QString &brand = fields[0];
    const QString &month = fields[1];
    const QString &quantity = fields[2];
    const int brandIndex = itemNamed(kBrandItems, brand);
    const int monthIndex = itemNamed(kMonthItems, month);
    const QString brandText =
        brandIndex >= 0 ? QString(kBrandItems[static_cast<std::size_t>(brandIndex)]) : brand;
    EntryCheck check = checkEntry({brandIndex, brandText, monthIndex, quantity});
    if (auto *entry = std::get_if<SalesEntry>(&check))
        return std::move(*entry);
    const auto &refusal = std::get<EntryRefusal>(check);
    switch (refusal.input) {
    case EntryRefusal::Input::Brand:
        if (brand.trimmed().isEmpty())
            return PasteRefusal{Reason::NoBrand, line};
        return PasteRefusal{Reason::NotABrand, line, brand};
    case EntryRefusal::Input::Month:
        if (month.isEmpty())
            return PasteRefusal{Reason::NoMonth, line};
        return PasteRefusal{Reason::NotAMonth, line, month};
    case EntryRefusal::Input::Quantity:
        if (refusal.reason == EntryRefusal::Reason::NotAnInteger)
            return PasteRefusal{Reason::NotAnInteger, line, quantity};
        return PasteRefusal{Reason::NoQuantity, line};
    }
    return PasteRefusal{Reason::NoQuantity, line};
}

} // namespace

QString PasteRefusal::messageQuoting(QStringView shown) const {
    const QString at = u"Baris %1"_s.arg(line);
    const QString quoted = u'"' + shown.toString() + u'"';
    switch (reason) {
    case Reason::UnclosedQuote:
        return at + u": tanda kutip tidak ditutup."_s;
    case Reason::EmptyLine:
        return at + u" kosong."_s;
    case Reason::FieldCount:
        return at +
               u": ada %1 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."_s.arg(fieldCount);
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

PasteReading readPastedEntries(QStringView text, std::size_t room) {
    using Reason = PasteRefusal::Reason;
    std::vector<SalesEntry> entries;
    TabSeparatedReader reader(text);
    // An empty line ends the entries only if no other line follows it: until one does, the
    // first of them.
    qsizetype emptyLineAt = 0;
    bool first = true;
    while (!reader.atEnd()) {
        QStringList fields = reader.readRow();
        const qsizetype line = reader.rowLine();
        if (reader.rowHasUnclosedQuote())
            return PasteRefusal{Reason::UnclosedQuote, line};
        if (std::exchange(first, false) && isHeaderRow(fields))
            continue;
        if (isEmptyLine(fields)) {
            if (emptyLineAt == 0)
                emptyLineAt = line;
            continue;
        }
        if (emptyLineAt != 0)
            return PasteRefusal{Reason::EmptyLine, emptyLineAt};
        const qsizetype count = fieldsWritten(fields);
        if (fields.size() < kFields || count > kFields)
            return PasteRefusal{
                Reason::FieldCount, line, {}, fields.size() < kFields ? fields.size() : count};
        std::variant<SalesEntry, PasteRefusal> checked = checkLine(fields, line);
        if (auto *refusal = std::get_if<PasteRefusal>(&checked))
            return std::move(*refusal);
        if (entries.size() == room)
            return PasteRefusal{Reason::ListFull, line};
        entries.push_back(std::get<SalesEntry>(std::move(checked)));
    }
    return entries;
}

} // namespace sales
