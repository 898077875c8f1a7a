// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QPoint;
class QRect;
class QString;
class QWidget;

// Shows the whole text of a cell or a header section that shows it cut short, as the tool tip
// of `rect` in `widget`: in lines that fit the screen, so that no part runs off its edge.
void showWholeTextTip(const QPoint &globalPos, const QString &text, QWidget *widget,
                      const QRect &rect);

// The text in lines no wider than `width` in the font, broken between words where it can and
// within a word where a word is wider than a line. The line breaks of the text itself stay.
// Past `maxLines` lines the last shown ends with an ellipsis.
QString wrappedToWidth(const QString &text, const QFont &font, int width, int maxLines);
