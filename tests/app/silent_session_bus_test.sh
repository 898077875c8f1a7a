#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session bus that takes the connection and never answers does not keep the window from
# appearing: the program leaves the bus out, says so in one line, shows its window with Qt's
# screen-reader bridge asked for, and ends with status 0 when the window is closed. The bus is a
# local socket that accepts every connection and never writes a byte.
set -euo pipefail
program=$1
here=$(dirname "$(readlink -f "$0")")
dir=$(mktemp -d)
bus=
cleanup() {
    [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
/usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
taken = []
while True:
    taken.append(server.accept()[0])
' "$dir/bus" </dev/null >/dev/null 2>&1 &
bus=$!
deadline=$((SECONDS + 30))
until [ -S "$dir/bus" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the silent bus did not come up"; exit 1; }
    sleep 0.05
done
"$here/../with_own_x_server.sh" bash -c '
    set -euo pipefail
    program=$1 x_window=$2 dir=$3
    env -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$dir" \
        "$program" 2>"$dir/said" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    # However long a busy machine takes to start it: without the check it never appears.
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Form1\$" | head -n 1) || true
    [ -n "$window" ] || { echo "no window titled Form1 was mapped; the program said:"; cat "$dir/said"; exit 1; }
    "$x_window" close "$window"
    status=0
    timeout 30 tail --pid="$pid" -f /dev/null || { echo "the program did not end after close"; exit 1; }
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
    expected="penjualan-kendaraan: bus sesi D-Bus (DBUS_SESSION_BUS_ADDRESS) tidak menjawab dalam 1 detik; program berjalan tanpanya, tanpa pembaca layar"
    if [ "$(grep -c . "$dir/said")" -ne 1 ] || [ "$(cat "$dir/said")" != "$expected" ]; then
        echo "the program did not say the one line; it said:"
        cat "$dir/said"
        exit 1
    fi
    echo "the window appeared without the silent session bus, which the program named"
' _ "$program" "$here/x_window.py" "$dir"
