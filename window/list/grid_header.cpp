// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_header.h"

#include "grid_header_style.h"
#include "whole_text_tip.h"

#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>

// Answers the header's tool tip events itself and leaves other events to QHeaderView.
// viewportEvent() finds the section under the pointer, and isCutShort() measures its text under
// the header's style, handing that text back. The tip shows only if the text does not fit.
GridHeader::GridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent) {
    auto *style = new GridHeaderStyle;
    style->setParent(this); // a widget does not own the style it is given
    setStyle(style);
}

bool GridHeader::isCutShort(int section, QString *text) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, section);
    // initStyleOption() leaves the whole header's rectangle here, but the label's area must come
    // from this section's.
    option.rect = QRect(sectionViewportPosition(section), 0, sectionSize(section), height());
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    *text = option.text;
    return option.fontMetrics.horizontalAdvance(option.text) > label.width();
}

bool GridHeader::viewportEvent(QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int section = logicalIndexAt(help->pos());
    QString text;
    // logicalIndexAt() gives -1 where there is no section, which must not reach isCutShort().
    if (section >= 0 && isCutShort(section, &text)) {
        const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), height());
        showWholeTextTip(help->globalPos(), text, viewport(), rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}
