#!/usr/bin/env bash
# Starts the program under its own Xvfb, waits for the window "Form1" to be mapped, checks
# that the program is still running a moment later, then closes the window and expects the
# program to end with status 0. The program reads no command line: Qt's own options given to
# it change neither the window's title nor its size.
set -euo pipefail
program=$1
exec xvfb-run --auto-servernum --server-args='-screen 0 1280x800x24' bash -c '
    set -euo pipefail
    "$1" -qwindowtitle Hacked -qwindowgeometry 100x80+0+0 -reverse & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Form1\$" | head -n 1)
    [ -n "$window" ] || { echo "no window titled Form1 was mapped"; exit 1; }
    info=$(xwininfo -id "$window")
    grep -q "Map State: IsViewable" <<<"$info" || { echo "Form1 is not viewable"; exit 1; }
    grep -q "Width: 681" <<<"$info" || { echo "Form1 is not at its designed size"; exit 1; }
    sleep 1
    kill -0 "$pid" 2>/dev/null || { echo "the program ended on its own"; exit 1; }
    "$2" "$window"
    status=0
    timeout 10 tail --pid="$pid" -f /dev/null || { echo "the program did not end after close"; exit 1; }
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
    echo "Form1 was shown, stayed up and closed cleanly"
' _ "$program" "$(dirname "$0")/close_window.py"
