// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "html_table.h"

#include <QMimeData>
#include <QString>
#include <QStringList>

#include <optional>

// Cells of the list as a copy puts them on the clipboard, in two flavours: tab-separated
// lines, which editors and mail read, and an HTML table, which spreadsheets and browsers take
// instead. The lines are written at once, as a copy always wrote them, and are all it holds;
// the table is made from them only when a receiver first asks for it, so that a copy that is
// only pasted as text costs no more time or memory than the text.
class CopiedCells final : public QMimeData {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CopiedCells)

public:
    // The cells as tab-separated lines (see sales::tabSeparated()), `rowCount` rows of them
    // below any header row.
    CopiedCells(QString text, qsizetype rowCount, sales::HtmlTableLayout layout);

    QStringList formats() const override;
    // The rows copied, below the header row when there is one.
    qsizetype rowCount() const noexcept { return m_rowCount; }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QString m_text;
    sales::HtmlTableLayout m_layout;
    qsizetype m_rowCount;
    mutable std::optional<QString> m_html;
};
