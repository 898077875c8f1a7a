// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_text_tip.h"

#include <QFontMetrics>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Wraps text with Qt's line layout and rejoins the pieces with newlines, so the tip gets lines
// already measured in its own font against the screen's available area.
QString wrappedToWidth(const QString &text, const QFont &font, int width, int maxLines) {
    QStringList lines;
    bool cut = false;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // CRLF goes first: replacing CR before it would turn each CRLF into two breaks.
    const QStringList paragraphs =
        QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').split(u'\n');
    for (qsizetype p = 0; p < paragraphs.size() && !cut; ++p) {
        const QString &paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Checked once a further line exists, so text that exactly fills maxLines is not cut.
            if (lines.size() == maxLines) {
                cut = true;
                break;
            }
            // The width decides how much text the line takes, so it is set before the length is
            // read.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    // The ellipsis is appended before eliding, so even a short last line ends in one.
    if (cut && !lines.isEmpty())
        lines.back() =
            QFontMetrics(font).elidedText(lines.back() + u'\u2026', Qt::ElideRight, width);
    return lines.join(u'\n');
}

void showWholeTextTip(const QPoint &globalPos, const QString &text, QWidget *widget,
                      const QRect &rect) {
    const QScreen *screen = widget->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    // The tip's frame and margins on each side, and a line's worth of room to place it.
    const int frame = 2 * (widget->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth) + 2);
    const int width = std::max(room.width() - 2 * frame, metrics.averageCharWidth());
    // For height 1040, frame 6 and spacing 16: 1028 / 16 gives 64, less one is 63.
    const int lines = std::max((room.height() - 2 * frame) / metrics.lineSpacing() - 1, 1);
    QToolTip::showText(globalPos, wrappedToWidth(text, font, width, lines), widget, rect);
}
