// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard_paste.h"

#include "pasted_table.h"

#include <QMimeData>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <new>
#include <optional>

namespace {

// Gnumeric's cells, read into a few dozen bytes each, take no more than this for a byte of its
// XML, where a cell's element alone is longer than that.
constexpr std::size_t kGnumericBytesPerByte = 8;

ClipboardPaste fromReading(sales::PasteReading &&read) {
    return std::visit([](auto &&alternative) -> ClipboardPaste { return std::move(alternative); },
                      std::move(read));
}

// The HTML in UTF-8, which the HTML parser reads: as it came, unless it says it is another
// encoding (a byte order mark, or a charset in a meta element, as QMimeData::html() reads it).
QByteArray inUtf8(QByteArray html) {
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForHtml(html);
    if (!encoding || *encoding == QStringConverter::Utf8)
        return html;
    QStringDecoder decode(*encoding);
    return QString(decode(html)).toUtf8();
}

ClipboardPaste readFlavours(const QMimeData &held, std::size_t room, std::size_t memory) {
    // Another program's clipboard comes through the platform's own mime data; what this
    // process put on it is the object it put there.
    const bool fromAnotherProgram = held.inherits("QInternalMimeData");
    const QStringList formats = held.formats();
    if (!formats.contains(kOwnCopyFormat)) {
        if (formats.contains(kGnumericFormat)) {
            const QByteArray xml = held.data(kGnumericFormat);
            if (xml.isEmpty() && fromAnotherProgram)
                return PasteTransferBroken{};
            if (static_cast<std::size_t>(xml.size()) > memory / kGnumericBytesPerByte)
                return sales::PasteTooLarge{};
            if (std::optional<sales::PasteReading> read = sales::readPastedGnumericCells(xml, room))
                return fromReading(std::move(*read));
        }
        if (formats.contains(kHtmlFormat)) {
            const QByteArray html = inUtf8(held.data(kHtmlFormat));
            if (html.isEmpty() && fromAnotherProgram)
                return PasteTransferBroken{};
            // The tree may take half of what is left, the entries read from it the rest.
            const std::size_t limit = std::min(
                sales::htmlReadingBytes(static_cast<std::size_t>(html.size())), memory / 2);
            if (std::optional<sales::PasteReading> read = sales::readPastedHtml(html, room, limit))
                return fromReading(std::move(*read));
        }
    }
    const QString text = held.text();
    // Asked once more, the formats would be those after the transfer: none, if its owner ended.
    if (text.isEmpty() && fromAnotherProgram && formats.contains(kPlainTextFormat))
        return PasteTransferBroken{};
    if (sales::pasteReadingBytes(text) > memory)
        return sales::PasteTooLarge{};
    return fromReading(sales::readPastedEntries(text, room));
}

} // namespace

bool holdsPastableFlavour(const QMimeData &held) {
    return held.hasText() || held.hasFormat(kHtmlFormat) || held.hasFormat(kGnumericFormat);
}

ClipboardPaste readClipboard(const QMimeData &held, std::size_t room, std::size_t memory) {
    try {
        return readFlavours(held, room, memory);
    } catch (const std::bad_alloc &) {
        // What was taken for the reading is given back as it unwinds.
        return sales::PasteTooLarge{};
    }
}
