// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_cells.h"

#include "clipboard_flavours.h"

#include <utility>

// Serves a copy to its receivers: formats() names four flavours and retrieveData() has a branch
// for each, so a flavour added to one must be added to the other.
CopiedCells::CopiedCells(QString text, qsizetype rowCount, sales::HtmlTableLayout layout)
    : m_text(std::move(text))
    , m_layout(layout)
    , m_rowCount(rowCount) {}

QStringList CopiedCells::formats() const {
    return {kPlainTextFormat, kHtmlFormat, kGnumericFormat, kOwnCopyFormat};
}

QVariant CopiedCells::retrieveData(const QString &mimeType, QMetaType type) const {
    if (mimeType == kPlainTextFormat)
        return m_text;
    if (mimeType == kHtmlFormat)
        return sales::htmlTable(m_text, m_layout);
    if (mimeType == kGnumericFormat)
        return sales::gnumericCells(m_text, m_layout);
    if (mimeType == kOwnCopyFormat)
        return m_text.toUtf8();
    // Formats not listed above end here, where the base class finds just what setData() stored.
    return QMimeData::retrieveData(mimeType, type);
}
