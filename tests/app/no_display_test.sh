#!/usr/bin/env bash
# Without a display to show the window on, the program says so in one line and ends with
# status 1: no core dump, no advice to reinstall. Tried with no display named, a display
# that does not exist and a Wayland display with no compositor.
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failed=0
check() {
    local what=$1
    shift
    local err status lines
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        "$@" "$program" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
        ! grep -qx 'penjualan-kendaraan: tidak ada layar untuk menampilkan jendela' <<<"$err"; then
        printf '%s: status %s, said:\n%s\n' "$what" "$status" "$err"
        failed=1
    fi
}
check "no display named"
check "a display that does not exist" DISPLAY=:7913
check "Wayland with no compositor" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-79
exit $failed
