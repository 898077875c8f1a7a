#!/usr/bin/env bash
# When Qt cannot start, the program says what failed in one line and ends with status 1: no
# core dump, no advice to reinstall. Without a display to show the window on it says so: tried
# with no display named, a display that does not exist and a Wayland display with no compositor.
# A display plugin that does not exist (QT_QPA_PLATFORM) is named, with a display there.
set -uo pipefail
program=$1
here=$(dirname "$(readlink -f "$0")")
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
no_display='penjualan-kendaraan: tidak ada layar untuk menampilkan jendela'
not_found() {
    printf 'penjualan-kendaraan: plugin tampilan Qt "%s" \\(QT_QPA_PLATFORM\\) tidak ditemukan; yang tersedia: .*xcb.*' "$1"
}
failed=0
# check WHAT LINE [COMMAND PREFIX...]: the program, run after the prefix, says the one line LINE
# (a regular expression) and ends with status 1.
check() {
    local what=$1 expected=$2
    shift 2
    local err status lines
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        "$@" "$program" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qxE "$expected" <<<"$err"; then
        printf '%s: status %s, said:\n%s\n' "$what" "$status" "$err"
        failed=1
    fi
}
check "no display named" "$no_display" env -u DISPLAY
check "a display that does not exist" "$no_display" env DISPLAY=:7913
# Without Qt's Wayland plugin installed, the plugin is what is missing.
wayland=$no_display
compgen -G "$(qtpaths6 --plugin-dir)/platforms/libqwayland*.so" >/dev/null || wayland=$(not_found wayland)
check "Wayland with no compositor" "$wayland" \
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-79
check "a display plugin that does not exist" "$(not_found foo)" \
    "$here/../with_own_x_server.sh" env QT_QPA_PLATFORM=foo
exit $failed
