// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <algorithm>

QPoint placeWithin(const QRect &designed, const QRect &area) {
    if (area.isEmpty() || area.contains(designed))
        return designed.topLeft();
    // Moved in from the right and the bottom as far as it needs; a window larger than the area
    // then keeps its top-left corner on the area, and the part that runs off is its lower right.
    const auto along = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    return {along(designed.x(), designed.width(), area.x(), area.width()),
            along(designed.y(), designed.height(), area.y(), area.height())};
}
