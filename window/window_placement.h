// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose outer rectangle, frame included, is designed at `designed` opens on a
// screen whose available area is `area`: at its designed place where it fits there, and
// otherwise moved so that as much of it as can lies within the area, its top-left corner always
// on it.
QPoint placeWithin(const QRect &designed, const QRect &area);
