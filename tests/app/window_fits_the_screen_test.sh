#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on X servers of several screen sizes under a window manager (twm), its frame
# included: at its designed place where it fits, otherwise moved so that as much as can of it
# lies on the screen, its top-left corner on it. Each case: the screen, QT_SCALE_FACTOR, and
# where the frame must lie, WxH+X+Y in the screen's pixels, as a regular expression: at twice
# the scale twm's frame is an odd number of the screen's pixels high, which Qt rounds to the
# window's, so the frame may lie a pixel off.
set -uo pipefail
program=$1
here=$(dirname "$(readlink -f "$0")")
failed=0
check() {
    local screen=$1 scale=$2 expected=$3 said
    said=$(XVFB_SCREEN="$screen" QT_SCALE_FACTOR="$scale" "$here/../with_own_x_server.sh" bash -c '
        set -euo pipefail
        LC_ALL=C twm >/dev/null 2>&1 & wm=$!
        trap "kill $wm 2>/dev/null || true" EXIT
        "$2" wait-wm
        "$1" & pid=$!
        trap "kill $pid $wm 2>/dev/null || true" EXIT
        window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Form1\$" | head -n 1) || true
        [ -n "$window" ] || { echo "no window titled Form1 was mapped"; exit 1; }
        # Once twm has framed it and Qt has sized it to its frame.
        deadline=$((SECONDS + 20))
        until geometry=$("$2" outer-geometry "$window") && [[ "$geometry" =~ ^$3$ ]]; do
            [ "$SECONDS" -lt "$deadline" ] || { echo "$geometry"; exit 1; }
            sleep 0.1
        done
        echo "$geometry"
    ' _ "$program" "$here/x_window.py" "$expected")
    if ! [[ "$said" =~ ^$expected$ ]]; then
        printf '%s at scale %s: the frame lies at %s, not %s\n' "$screen" "$scale" "$said" "$expected"
        failed=1
    fi
}
check 1280x800x24 1 '681x564\+192\+114'
check 1024x600x24 1 '681x564\+192\+36'
check 1280x1024x24 2 '136[12]x112[789]\+[01]\+[01]'
exit $failed
