// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_font.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

// The stand-ins are asked for directly: asking for a family that is not installed costs a
// fallback search in the font database at every start.
QFont designedFont(int pixelSize) {
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies({u"MS Sans Serif"_s});
#else
    font.setFamilies({u"Liberation Sans"_s, u"DejaVu Sans"_s});
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}
