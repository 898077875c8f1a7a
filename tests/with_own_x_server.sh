#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own: Xvfb with one screen of 1280x800 pixels at 24 bits
# (XVFB_SCREEN=WxHxD for another), reached through its local socket only, and DISPLAY naming it. The server chooses a free display
# number itself and tells it (-displayfd), so that servers started at the same time never
# choose the same one. It runs with -noreset: it would otherwise start afresh each time its last
# client leaves, and turn away a client that connects at that moment. The server ends with the
# command, whose status is the script's.
#
#   with_own_x_server.sh COMMAND [ARGS...]
set -euo pipefail
(($#)) || { echo "usage: with_own_x_server.sh COMMAND [ARGS...]" >&2; exit 2; }
dir=$(mktemp -d)
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop_server EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
# The number comes once the server is ready; a server that ends first closes the pipe empty.
number=
read -r -t 30 number <"$dir/display" || true
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
