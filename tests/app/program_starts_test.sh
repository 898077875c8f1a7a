#!/usr/bin/env bash
# Starts the program under its own Xvfb and window manager (twm), waits for the window "Form1"
# to be mapped at its designed outer size, frame included, checks that the program is still
# running a moment later, then closes the window and expects the program to end with status 0.
# The program reads no command line: Qt's own options given to it change neither the window's
# title nor its size.
set -euo pipefail
program=$1
exec "$(dirname "$(readlink -f "$0")")/../with_own_x_server.sh" bash -c '
    set -euo pipefail
    x_window=$2
    # In the C locale twm makes do with the fonts built into the X server; in a UTF-8 one it wants
    # a font set that a machine without X fonts installed lacks, and ends.
    LC_ALL=C twm >/dev/null 2>&1 & wm=$!
    trap "kill $wm 2>/dev/null || true" EXIT
    "$x_window" wait-wm
    "$1" -qwindowtitle Hacked -qwindowgeometry 100x80+0+0 -reverse & pid=$!
    trap "kill $pid $wm 2>/dev/null || true" EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Form1\$" | head -n 1) || true
    [ -n "$window" ] || { echo "no window titled Form1 was mapped"; exit 1; }
    xwininfo -id "$window" | grep -q "Map State: IsViewable" || { echo "Form1 is not viewable"; exit 1; }
    # The frame is there once twm has framed the window, and the outer size once Qt has learnt
    # the frame and sized the window to it.
    deadline=$((SECONDS + 20))
    until outer=$("$x_window" outer-size "$window") && [ "$outer" = 681x564 ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "Form1 is $outer with its frame, not 681x564"; exit 1; }
        sleep 0.1
    done
    # Up a second later: the time it is asked to stay up, not a wait for anything.
    sleep 1
    "$x_window" matches-entry "$window"
    kill -0 "$pid" 2>/dev/null || { echo "the program ended on its own"; exit 1; }
    "$x_window" close "$window"
    status=0
    timeout 10 tail --pid="$pid" -f /dev/null || { echo "the program did not end after close"; exit 1; }
    wait "$pid" || status=$?
    trap "kill $wm 2>/dev/null || true" EXIT
    [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
    echo "Form1 was shown at its designed size, stayed up and closed cleanly"
' _ "$program" "$(dirname "$(readlink -f "$0")")/x_window.py"
