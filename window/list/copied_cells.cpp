// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_cells.h"

#include "clipboard_paste.h"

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
    return {kPlainText, kHtml, kGnumericFormat, kOwnCopyFormat};
}

QVariant CopiedCells::retrieveData(const QString &mimeType, QMetaType type) const {
    if (mimeType == kPlainText)
        return m_text;
    if (mimeType == kHtml)
        return sales::htmlTable(m_text, m_layout);
    if (mimeType == kGnumericFormat)
        return sales::gnumericCells(m_text, m_layout);
    if (mimeType == kOwnCopyFormat)
        return m_text.toUtf8();
    return QMimeData::retrieveData(mimeType, type);
}
