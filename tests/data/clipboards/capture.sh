#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the clipboard captures of this folder anew from the real spreadsheets: opens
# spreadsheet_sales.fods in LibreOffice Calc and in Gnumeric on an X server of its own, selects
# A1:C25 by keys and copies it, and writes each flavour the tests read as the clipboard gives it:
#
#   calc_copy.html  calc_copy.txt                       LibreOffice Calc's text/html, text/plain
#   gnumeric_copy.xml  gnumeric_copy.html  gnumeric_copy.txt   Gnumeric's application/x-gnumeric,
#                                                       text/html, UTF8_STRING
#
# Run by hand, not by the tests: it needs the desktop LibreOffice Calc (libreoffice-calc, not
# libreoffice-calc-nogui), gnumeric, xclip, xdotool and twm. The captures committed were made
# with Debian 12's Calc 7.4.7 and Gnumeric 1.12.55.
#
#   tests/data/clipboards/capture.sh [OUTPUT_DIR]     (this folder by default)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <"$work/display"
export DISPLAY=":$number"
# Windows placed where they ask, without twm's placing them by hand, which holds the server.
printf 'RandomPlacement\nUsePPosition "on"\n' >"$work/twmrc"
twm -f "$work/twmrc" >/dev/null 2>&1 &
pids+=($!)

# wait_for_window NAME: the id of the first window whose name holds NAME, once it is mapped.
wait_for_window() {
    local id
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] &&
            { printf '%s\n' "$id"; return 0; }
        sleep 0.5
    done
    echo "capture: no window named $1" >&2
    return 1
}

# wait_for_target TARGET: until the clipboard offers TARGET.
wait_for_target() {
    for _ in $(seq 60); do
        xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qxF "$1" && return 0
        sleep 0.5
    done
    echo "capture: the clipboard never offered $1" >&2
    return 1
}

# copy_range WINDOW NAME_BOX_X NAME_BOX_Y: selects A1:C25 through the name box and copies it.
copy_range() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 50 'A1:C25'
    xdotool key Return
    sleep 0.5
    xdotool key ctrl+c
}

cp "$here/spreadsheet_sales.fods" "$work/"
SAL_USE_VCLPLUGIN=gen soffice -env:UserInstallation="file://$work/profile" --norestore --nologo \
    --calc "$work/spreadsheet_sales.fods" >"$work/calc.log" 2>&1 </dev/null &
pids+=($!)
calc=$(wait_for_window 'spreadsheet_sales.fods - LibreOffice Calc')
sleep 3
copy_range "$calc" 60 88
wait_for_target text/html
xclip -o -selection clipboard -t text/html >"$out/calc_copy.html"
xclip -o -selection clipboard -t 'text/plain;charset=utf-8' >"$out/calc_copy.txt"
# The same range as an OpenDocument sheet, which Gnumeric opens.
xclip -o -selection clipboard \
    -t 'application/x-openoffice-embed-source-xml;windows_formatname="Star Embed Source (XML)"' \
    >"$work/sheet.ods"
kill "${pids[-1]}"
unset 'pids[-1]'
sleep 2

gnumeric "$work/sheet.ods" >"$work/gnumeric.log" 2>&1 </dev/null &
pids+=($!)
sheet=$(wait_for_window 'sheet.ods - Gnumeric')
sleep 3
copy_range "$sheet" 70 151
wait_for_target application/x-gnumeric
xclip -o -selection clipboard -t application/x-gnumeric >"$out/gnumeric_copy.xml"
xclip -o -selection clipboard -t text/html >"$out/gnumeric_copy.html"
xclip -o -selection clipboard -t UTF8_STRING >"$out/gnumeric_copy.txt"
echo "capture: written into $out"
