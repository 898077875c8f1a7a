#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives the screen-reader test what a desktop session has: an X server and a session bus, on
# which the accessibility bus and its registry are started on demand. Both go away with the
# test, and with them everything started on them.
set -euo pipefail
program=$1
here=$(dirname "$0")
exec "$here/../with_own_x_server.sh" \
    dbus-run-session -- /usr/bin/python3 "$here/screen_reader_test.py" "$program"
