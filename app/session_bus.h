// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// Qt's screen-reader bridge connects to the desktop's session bus (D-Bus) when the window is
// built, and waits for it without a limit: a bus that takes the connection and never answers
// would keep the window from ever appearing. A bus that is not there costs nothing.
enum class SessionBus {
    Answers,      // it answered in time, or it is not one a socket can ask (Qt goes on to it)
    Absent,       // no bus at its address: Qt finds none at once
    DoesNotAnswer // it took the connection, and said nothing in time
};

// Asks the session bus of DBUS_SESSION_BUS_ADDRESS (or, with none, the one at
// $XDG_RUNTIME_DIR/bus, as the D-Bus library looks for it), on a local socket, to begin the
// handshake every client begins with, and waits at most `within` for its first word.
SessionBus askSessionBus(std::chrono::milliseconds within);

// An address the D-Bus library turns away at once, for Qt to start without the session bus.
inline constexpr const char *kNoSessionBus = "disabled:";
