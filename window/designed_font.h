// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The window's designed font, "MS Sans Serif", at the given pixel size. Off Windows, where that
// face does not exist, its installed stand-ins.
QFont designedFont(int pixelSize);
