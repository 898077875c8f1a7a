// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "html_table.h"

#include <QMimeData>
#include <QString>
#include <QStringList>

// Cells of the list as a copy puts them on the clipboard, in several flavours: tab-separated
// lines, which editors and mail read; an HTML table, which spreadsheets and browsers take
// instead; Gnumeric's own cell region, which Gnumeric takes before either; and the program's
// own mark, by which a paste knows its own copy. The lines are written at once, as a copy
// always wrote them, and are all it holds: each other flavour is written from them when a
// receiver asks for it and handed over, kept by nothing here, so that a copy that is only
// pasted as text costs no more time or memory than the text, and one pasted into a spreadsheet
// holds no more once the spreadsheet has it.
class CopiedCells final : public QMimeData {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CopiedCells)

public:
    // The cells as tab-separated lines (see sales::tabSeparatedCells()), `rowCount` rows of
    // them below any header row.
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
};
