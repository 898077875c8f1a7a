// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_cells.h"

#include "tab_separated.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QLatin1StringView kPlainText = "text/plain"_L1;
constexpr QLatin1StringView kHtml = "text/html"_L1;

} // namespace

CopiedCells::CopiedCells(QString text, qsizetype rowCount, sales::HtmlTableLayout layout)
    : m_text(std::move(text))
    , m_layout(layout)
    , m_rowCount(rowCount) {}

QStringList CopiedCells::formats() const {
    return {kPlainText, kHtml};
}

QVariant CopiedCells::retrieveData(const QString &mimeType, QMetaType type) const {
    if (mimeType == kPlainText)
        return m_text;
    if (mimeType == kHtml) {
        if (!m_html)
            m_html = sales::htmlTable(sales::rowsOfTabSeparated(m_text), m_layout);
        return *m_html;
    }
    return QMimeData::retrieveData(mimeType, type);
}
