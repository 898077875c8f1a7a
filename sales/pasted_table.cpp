// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_table.h"

#include "columns.h"

#include <QString>
#include <QXmlStreamReader>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sales {

namespace {

// The cells of a row that are looked at: brand, month and quantity.
constexpr std::size_t kKeptCells = kColumns;

// A cell of a table, with a text of its own.
struct TableCell {
    QString text;
    bool isNumber = false;
    double value = 0;
};

// The cells as the paste's reader takes them: views of their texts.
void viewCells(const std::vector<TableCell> &cells, std::vector<PastedCell> &views) {
    views.clear();
    for (const TableCell &cell : cells)
        views.push_back({cell.text, cell.isNumber, cell.value});
}

// A table's rows as the paste reads them, the cells of a row in their columns: a cell that
// spans rows is carried into each row below it that it spans, in its column.
class TableRows {
public:
    explicit TableRows(PastedRowReader &reader)
        : m_reader(reader) {}

    void beginRow() {
        m_cells.assign(kKeptCells, TableCell());
        m_column = 0;
        m_written = 0;
        ++m_row;
    }

    // The next cell of the row, spanning `rows` rows and `columns` columns from its own.
    void addCell(TableCell cell, int rows, int columns) {
        takeCarriedCells();
        for (int spanned = 0; spanned < columns; ++spanned) {
            const bool first = spanned == 0;
            if (rows > 1) {
                if (m_carried.size() <= m_column)
                    m_carried.resize(m_column + 1);
                Carried &carried = m_carried[m_column];
                carried.rowsLeft = rows - 1;
                carried.cell = first && m_column < kKeptCells ? cell : TableCell();
                carried.written = first && !cell.text.isEmpty();
            }
            place(first ? cell : TableCell(), first && !cell.text.isEmpty());
        }
    }

    void endRow() {
        // The cells that rows above carry past the last of the row's own.
        for (std::size_t column = m_column; column < m_carried.size(); ++column) {
            if (m_carried[column].rowsLeft > 0) {
                while (m_column < column)
                    place(TableCell(), false);
                takeCarriedCells();
            }
        }
        viewCells(m_cells, m_pasted);
        m_reader.read(m_row, m_pasted, static_cast<qsizetype>(m_column),
                      static_cast<qsizetype>(m_written));
    }

private:
    struct Carried {
        int rowsLeft = 0;
        TableCell cell;
        bool written = false;
    };

    void place(const TableCell &cell, bool written) {
        if (m_column < kKeptCells)
            m_cells[m_column] = cell;
        ++m_column;
        if (written)
            m_written = m_column;
    }

    void takeCarriedCells() {
        while (m_column < m_carried.size() && m_carried[m_column].rowsLeft > 0) {
            Carried &carried = m_carried[m_column];
            --carried.rowsLeft;
            place(carried.cell, carried.written);
        }
    }

    PastedRowReader &m_reader;
    qsizetype m_row = 0;
    std::vector<TableCell> m_cells;
    std::vector<PastedCell> m_pasted;
    std::vector<Carried> m_carried; // by column
    std::size_t m_column = 0;       // the cells placed so far
    std::size_t m_written = 0;
};

// The memory the HTML parser takes, in blocks that all go at once when the tree does. Nothing
// is given back before: the parser's tree is read once and let go. Past its limit the arena
// gives no more, and the parse is abandoned where it stands (see parseWithin()): the parser,
// which cannot itself fail for want of memory, never sees an allocation fail.
class Arena {
public:
    explicit Arena(std::size_t limit) noexcept
        : m_limit(limit) {}
    ~Arena() {
        while (m_blocks) {
            Block *next = m_blocks->next;
            std::free(m_blocks);
            m_blocks = next;
        }
    }
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;

    static void *allocate(void *arena, std::size_t size) {
        auto *self = static_cast<Arena *>(arena);
        void *memory = self->take(size);
        if (!memory)
            std::longjmp(self->m_outOfMemory, 1);
        return memory;
    }
    static void release(void *, void *) {}

    std::jmp_buf m_outOfMemory;

private:
    struct Block {
        Block *next;
        alignas(std::max_align_t) unsigned char data[1];
    };
    // What the parser's structures need: pointers and sizes, no wider types.
    static constexpr std::size_t kAlignment = alignof(void *) > alignof(double) ? alignof(void *)
                                                                                : alignof(double);
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    void *take(std::size_t size) noexcept {
        size = (std::max<std::size_t>(size, 1) + kAlignment - 1) / kAlignment * kAlignment;
        if (size > m_left) {
            // A large piece gets a block of its own, and the current block goes on.
            const bool alone = size > kBlockSize / 4;
            const std::size_t bytes = offsetof(Block, data) + (alone ? size : kBlockSize);
            if (bytes > m_limit - std::min(m_limit, m_taken))
                return nullptr;
            auto *block = static_cast<Block *>(std::malloc(bytes));
            if (!block)
                return nullptr;
            m_taken += bytes;
            block->next = m_blocks;
            m_blocks = block;
            if (alone)
                return block->data;
            m_at = block->data;
            m_left = kBlockSize;
        }
        void *memory = m_at;
        m_at += size;
        m_left -= size;
        return memory;
    }

    std::size_t m_limit;
    std::size_t m_taken = 0;
    Block *m_blocks = nullptr;
    unsigned char *m_at = nullptr;
    std::size_t m_left = 0;
};

// The parse tree of the document, or null when the arena ran out first. Nothing here has a
// destructor to run, so the jump out of the parser leaves nothing undone.
GumboOutput *parseWithin(Arena *arena, const GumboOptions *options, const char *html,
                         std::size_t length) {
    if (setjmp(arena->m_outOfMemory) != 0)
        return nullptr;
    return gumbo_parse_with_options(options, html, length);
}

bool isElement(const GumboNode *node, GumboTag tag) noexcept {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag;
}

const GumboVector &childrenOf(const GumboNode *node) noexcept {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

const GumboNode *child(const GumboVector &children, unsigned int i) noexcept {
    return static_cast<const GumboNode *>(children.data[i]);
}

// The first table in document order, or null. The tree is walked without recursion: a document
// may nest elements far deeper than a stack of calls goes.
const GumboNode *firstTable(const GumboNode *root) {
    std::vector<std::pair<const GumboNode *, unsigned int>> path{{root, 0}};
    while (!path.empty()) {
        auto &[node, next] = path.back();
        const GumboVector &children = childrenOf(node);
        if (next == children.length) {
            path.pop_back();
            continue;
        }
        const GumboNode *inner = child(children, next++);
        if (isElement(inner, GUMBO_TAG_TABLE))
            return inner;
        if (inner->type == GUMBO_NODE_ELEMENT || inner->type == GUMBO_NODE_TEMPLATE)
            path.emplace_back(inner, 0);
    }
    return nullptr;
}

// The cell's text as the document holds it: its text nodes as they stand, blanks included, a
// <br> a line break but at its very end, where it makes no line; a table within the cell left
// out. Only the line breaks and tabs of the document's own text are its layout, not the cell's
// (a spreadsheet writes a cell's line break as a <br>): at either end of the cell they go, with
// the blanks beside them, and within it each is a blank, as a browser shows it.
std::string cellText(const GumboNode *cell) {
    std::string text;
    std::vector<bool> layout; // for each byte of the text, whether it is a layout blank
    bool endsWithBreak = false;
    std::vector<std::pair<const GumboNode *, unsigned int>> path{{cell, 0}};
    while (!path.empty()) {
        auto &[node, next] = path.back();
        const GumboVector &children = node->v.element.children;
        if (next == children.length) {
            path.pop_back();
            continue;
        }
        const GumboNode *inner = child(children, next++);
        switch (inner->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            for (const char *c = inner->v.text.text; *c; ++c) {
                const bool breaks = *c == '\n' || *c == '\r' || *c == '\t' || *c == '\f';
                text += breaks ? ' ' : *c;
                layout.push_back(breaks);
                endsWithBreak = false;
            }
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            if (inner->v.element.tag == GUMBO_TAG_BR) {
                text += '\n';
                layout.push_back(false);
                endsWithBreak = true;
            } else if (inner->v.element.tag != GUMBO_TAG_TABLE) {
                path.emplace_back(inner, 0);
            }
            break;
        default:
            break;
        }
    }
    if (endsWithBreak) {
        text.pop_back();
        layout.pop_back();
    }
    // A run of blanks at an end goes if the layout's line breaks or tabs are in it.
    std::size_t from = 0;
    bool laidOut = false;
    while (from < text.size() && text[from] == ' ')
        laidOut |= layout[from++];
    if (!laidOut)
        from = 0;
    std::size_t to = text.size();
    laidOut = false;
    while (to > from && text[to - 1] == ' ')
        laidOut |= layout[--to];
    if (!laidOut)
        to = text.size();
    return text.substr(from, to - from);
}

// A span attribute's count: 1 unless it gives more, and no more than HTML lets a cell span.
int spanOf(const GumboElement &cell, const char *name, int most) {
    const GumboAttribute *span = gumbo_get_attribute(&cell.attributes, name);
    if (!span)
        return 1;
    char *end = nullptr;
    const long count = std::strtol(span->value, &end, 10);
    return end == span->value || count < 1 ? 1 : static_cast<int>(std::min<long>(count, most));
}

// A number written as C writes it, "1.5", "-5", "3e9", the whole text; nothing otherwise.
std::optional<double> numberIn(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

TableCell cellOf(const GumboNode *node) {
    const std::string text = cellText(node);
    TableCell cell{QString::fromUtf8(text.data(), qsizetype(text.size()))};
    if (const GumboAttribute *value = gumbo_get_attribute(&node->v.element.attributes, "sdval")) {
        if (const std::optional<double> number =
                numberIn(QString::fromUtf8(value->value, qsizetype(std::strlen(value->value))))) {
            cell.isNumber = true;
            cell.value = *number;
        }
    }
    return cell;
}

void readRow(const GumboNode *row, TableRows &rows) {
    // As HTML bounds them.
    constexpr int kMostRows = 65534;
    constexpr int kMostColumns = 1000;
    rows.beginRow();
    const GumboVector &cells = row->v.element.children;
    for (unsigned int i = 0; i < cells.length; ++i) {
        const GumboNode *cell = child(cells, i);
        if (!isElement(cell, GUMBO_TAG_TD) && !isElement(cell, GUMBO_TAG_TH))
            continue;
        rows.addCell(cellOf(cell), spanOf(cell->v.element, "rowspan", kMostRows),
                     spanOf(cell->v.element, "colspan", kMostColumns));
    }
    rows.endRow();
}

void readRows(const GumboNode *table, TableRows &rows) {
    const GumboVector &children = table->v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const GumboNode *part = child(children, i);
        if (isElement(part, GUMBO_TAG_TR)) {
            readRow(part, rows);
        } else if (isElement(part, GUMBO_TAG_THEAD) || isElement(part, GUMBO_TAG_TBODY) ||
                   isElement(part, GUMBO_TAG_TFOOT)) {
            const GumboVector &sectionRows = part->v.element.children;
            for (unsigned int j = 0; j < sectionRows.length; ++j) {
                if (isElement(child(sectionRows, j), GUMBO_TAG_TR))
                    readRow(child(sectionRows, j), rows);
            }
        }
    }
}

} // namespace

std::size_t htmlReadingBytes(std::size_t length) noexcept {
    // Measured with Gumbo 0.10: LibreOffice's copies of ten and a hundred thousand rows take 18
    // bytes for each byte of the document, tables of bare cells 27, elements nested two hundred
    // thousand deep 31. The bound leaves room to spare, and a block.
    constexpr std::size_t kBytesPerByte = 48;
    const std::size_t most = std::numeric_limits<std::size_t>::max() / kBytesPerByte - 2;
    return (std::min(length, most) + 2) * kBytesPerByte + (std::size_t{1} << 20);
}

std::optional<PasteReading> readPastedHtml(QByteArrayView html, std::size_t room,
                                           std::size_t memoryLimit) {
    // The parser takes no document of 4 GiB or more.
    if (static_cast<std::uint64_t>(html.size()) >= std::numeric_limits<std::uint32_t>::max())
        return PasteTooLarge{};
    const auto arena = std::make_unique<Arena>(memoryLimit);
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::allocate;
    options.deallocator = &Arena::release;
    options.userdata = arena.get();
    options.max_errors = 0;
    const GumboOutput *tree =
        parseWithin(arena.get(), &options, html.data(), std::size_t(html.size()));
    if (!tree)
        return PasteTooLarge{};
    const GumboNode *table = firstTable(tree->document);
    if (!table)
        return std::nullopt;
    PastedRowReader reader(room);
    TableRows rows(reader);
    readRows(table, rows);
    // The tree goes with the arena, all at once.
    return reader.take();
}

namespace {

constexpr QLatin1StringView kGnumericNamespace("http://www.gnumeric.org/v10.dtd");

// Gnumeric's value types (GnmValueType).
constexpr int kGnumericInteger = 30; // written by old versions
constexpr int kGnumericFloat = 40;

// A cell of Gnumeric's region, at its row and column from the region's first.
struct GnumericCell {
    qsizetype row = 0;
    qsizetype column = 0;
    TableCell cell;
};

// A merged region, from the region's first row and column, and the text of its first cell.
struct Merge {
    qsizetype top = 0;
    qsizetype bottom = 0;
    qsizetype left = 0;
    TableCell cell;
};

// A cell reference in Gnumeric's A1 form ("B16"), as a row and a column from 0; nothing
// otherwise.
std::optional<std::pair<qsizetype, qsizetype>> cellReference(QStringView text) {
    qsizetype at = 0;
    qsizetype column = 0;
    while (at < text.size() && at < 4 && text[at] >= u'A' && text[at] <= u'Z')
        column = column * 26 + (text[at++].unicode() - u'A' + 1);
    bool ok = false;
    const qsizetype row = text.sliced(at).toLongLong(&ok);
    if (at == 0 || !ok || row < 1)
        return std::nullopt;
    return std::pair{row - 1, column - 1};
}

std::optional<Merge> mergeOf(QStringView range) {
    const qsizetype colon = range.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const auto from = cellReference(range.first(colon));
    const auto to = cellReference(range.sliced(colon + 1));
    if (!from || !to || to->first < from->first)
        return std::nullopt;
    return Merge{from->first, to->first, from->second, {}};
}

qsizetype attributeNumber(const QXmlStreamAttributes &attributes, QLatin1StringView name,
                          qsizetype otherwise) {
    bool ok = false;
    const qsizetype value = attributes.value(name).toLongLong(&ok);
    return ok ? value : otherwise;
}

// The region's cells and merged regions, or nothing when the XML is no region of Gnumeric's.
bool readGnumericRegion(QByteArrayView xml, std::vector<GnumericCell> &cells,
                        std::vector<Merge> &merges, qsizetype &columns) {
    // Read where it stands, without a copy.
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), xml.size()));
    if (!reader.readNextStartElement() || reader.namespaceUri() != kGnumericNamespace ||
        reader.name() != QLatin1StringView("ClipboardRange"))
        return false;
    const qsizetype baseRow = attributeNumber(reader.attributes(), QLatin1StringView("BaseRow"), 0);
    const qsizetype baseColumn =
        attributeNumber(reader.attributes(), QLatin1StringView("BaseCol"), 0);
    columns = attributeNumber(reader.attributes(), QLatin1StringView("Cols"), 0);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.namespaceUri() != kGnumericNamespace)
            continue;
        if (reader.name() == QLatin1StringView("Merge")) {
            if (std::optional<Merge> merge = mergeOf(reader.readElementText()))
                merges.push_back(std::move(*merge));
        } else if (reader.name() == QLatin1StringView("Cell")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            GnumericCell cell;
            cell.row = attributeNumber(attributes, QLatin1StringView("Row"), -1) - baseRow;
            cell.column = attributeNumber(attributes, QLatin1StringView("Col"), -1) - baseColumn;
            const int type =
                int(attributeNumber(attributes, QLatin1StringView("ValueType"), kGnumericFloat));
            const bool hasResult = attributes.hasAttribute(QLatin1StringView("Value"));
            const QString result = attributes.value(QLatin1StringView("Value")).toString();
            // A formula's content is the formula: the cell holds its result.
            QString content = reader.readElementText();
            cell.cell.text = hasResult ? result : std::move(content);
            if (type == kGnumericFloat || type == kGnumericInteger) {
                if (const std::optional<double> number = numberIn(cell.cell.text)) {
                    cell.cell.isNumber = true;
                    cell.cell.value = *number;
                }
            }
            if (cell.row >= 0 && cell.column >= 0)
                cells.push_back(std::move(cell));
        }
    }
    return !reader.hasError();
}

} // namespace

std::optional<PasteReading> readPastedGnumericCells(QByteArrayView xml, std::size_t room) {
    std::vector<GnumericCell> cells;
    std::vector<Merge> merges;
    qsizetype columns = 0;
    if (!readGnumericRegion(xml, cells, merges, columns))
        return std::nullopt;
    const auto before = [](const GnumericCell &a, const GnumericCell &b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    };
    std::stable_sort(cells.begin(), cells.end(), before);
    // The merged regions that fill the kept columns, by column, top to bottom, each found once
    // for each row in a single pass; of regions that overlap (a sheet has none) the first.
    std::array<std::vector<Merge>, kKeptCells> merged;
    for (Merge &merge : merges) {
        if (merge.left < 0 || static_cast<std::size_t>(merge.left) >= kKeptCells)
            continue;
        const GnumericCell origin{merge.top, merge.left, {}};
        const auto found = std::lower_bound(cells.begin(), cells.end(), origin, before);
        if (found != cells.end() && found->row == merge.top && found->column == merge.left)
            merge.cell = found->cell;
        if (!merge.cell.text.isEmpty())
            merged[static_cast<std::size_t>(merge.left)].push_back(std::move(merge));
    }
    for (std::vector<Merge> &column : merged) {
        std::sort(column.begin(), column.end(),
                  [](const Merge &a, const Merge &b) { return a.top < b.top; });
        std::vector<Merge> apart;
        for (Merge &merge : column) {
            if (apart.empty() || merge.top > apart.back().bottom)
                apart.push_back(std::move(merge));
        }
        column = std::move(apart);
    }
    std::array<std::size_t, kKeptCells> nextMerge{};
    PastedRowReader reader(room);
    std::vector<PastedCell> row;
    std::vector<TableCell> kept(kKeptCells);
    for (auto at = cells.begin(); at != cells.end();) {
        const qsizetype number = at->row;
        std::fill(kept.begin(), kept.end(), TableCell());
        // Every row of the region is as wide as the region.
        qsizetype count = columns;
        qsizetype written = 0;
        for (; at != cells.end() && at->row == number; ++at) {
            if (static_cast<std::size_t>(at->column) < kKeptCells)
                kept[static_cast<std::size_t>(at->column)] = at->cell;
            count = std::max(count, at->column + 1);
            if (!at->cell.text.isEmpty())
                written = std::max(written, at->column + 1);
        }
        for (std::size_t column = 0; column < kKeptCells; ++column) {
            const std::vector<Merge> &regions = merged[column];
            std::size_t &next = nextMerge[column];
            while (next < regions.size() && regions[next].bottom < number)
                ++next;
            if (next < regions.size() && regions[next].top < number) {
                kept[column] = regions[next].cell;
                written = std::max(written, qsizetype(column) + 1);
            }
        }
        viewCells(kept, row);
        reader.read(number + 1, row, std::max(count, written), written);
    }
    return reader.take();
}

} // namespace sales
