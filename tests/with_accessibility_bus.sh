#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a session bus of its own, on which the accessibility bus runs, with Qt's
# bridge to it turned on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON): what a desktop session with a
# screen reader gives a program. Qt joins the accessibility bus only once it runs, which a
# screen reader would start; here it is started first. Both buses end with the command.
#
#   with_accessibility_bus.sh COMMAND [ARGS...]
set -euo pipefail
(($#)) || { echo "usage: with_accessibility_bus.sh COMMAND [ARGS...]" >&2; exit 2; }
exec dbus-run-session -- bash -c '
    set -euo pipefail
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"
' _ "$@"
