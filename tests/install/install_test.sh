#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix, as a packager or `cmake --install` does, and checks
# that a desktop finds what it needs there: the program on the path, finding Qt where the system
# keeps it, its desktop entry and icons under the names they refer to each other by, each PNG
# icon of the size its folder says, metainfo that AppStream accepts, and a manual page that man
# shows without complaint.
#
#   install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/penjualan-kendaraan"
desktop="$prefix/share/applications/$id.desktop"
icons="$prefix/share/icons/hicolor"
icon="$icons/scalable/apps/$id.svg"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
manual="$prefix/share/man/man1/penjualan-kendaraan.1"
png_sizes=(16 22 24 32 48 64 128 256)
pngs=()
for size in "${png_sizes[@]}"; do pngs+=("$icons/${size}x$size/apps/$id.png"); done
for file in "$program" "$desktop" "$icon" "${pngs[@]}" "$metainfo" "$manual"; do
    [ -f "$file" ] || fail "${file#"$prefix"/} was not installed"
done
[ -x "$program" ] || fail "the program was installed without execute permission"
# A search path of its own would have the loader look for Qt next to the program first.
paths=$(readelf --dynamic "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
[ -z "$paths" ] || fail "the installed program carries a library search path: $paths"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "$(basename "$program")" ] || fail "Exec= does not start the installed program"
[ "$(entry Icon)" = "$id" ] || fail "Icon= does not name the installed icon"
[ "$(entry Name)" = "Penjualan Kendaraan" ] || fail "the entry's name is not the program's"
[ "$(entry Categories)" = "Office;" ] || fail "the entry is not filed under Office"
# The window's class is the executable's name; a desktop shell matches the window to its entry
# by it.
[ "$(entry StartupWMClass)" = "$(basename "$program")" ] ||
    fail "StartupWMClass= is not the program's window class"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"

/usr/bin/python3 - "$icon" <<'PY' || fail "the icon is not a well-formed SVG image"
import sys
import xml.etree.ElementTree as ElementTree
root = ElementTree.parse(sys.argv[1]).getroot()
sys.exit(0 if root.tag == "{http://www.w3.org/2000/svg}svg" else 1)
PY
# Each PNG's own header (its IHDR chunk, right after the signature) gives its width and height.
/usr/bin/python3 - "$icons" "${pngs[@]}" <<'PY' || fail "a PNG icon is not the size its folder says"
import pathlib
import struct
import sys
icons = pathlib.Path(sys.argv[1])
for png in map(pathlib.Path, sys.argv[2:]):
    head = png.read_bytes()[:24]
    folder = png.relative_to(icons).parts[0]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"{folder}: not a PNG image")
    width, height = struct.unpack(">II", head[16:24])
    if f"{width}x{height}" != folder:
        sys.exit(f"{folder}: the image is {width}x{height}")
PY

# man reads the page as a reader's terminal shows it; groff's complaints go to stderr.
faults=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) ||
    fail "man could not show the manual page: $faults"
[ -z "$faults" ] || fail "the manual page has faults: $faults"
# What apropos and whatis list the page by: its NAME line.
lexgrog "$manual" | grep -qF "\"penjualan-kendaraan - record a year's vehicle sales" ||
    fail "the manual page's NAME line is not what whatis shows: $(lexgrog "$manual")"

desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
# AppStream 1.0 (Debian 13) warns of a metainfo without a homepage; the program has no public
# home yet, and no address is made up for one: that one warning is taken as the information it
# was before 1.0. AppStream 0.16 (Debian 12) knows no such check, nor its tag.
appstream=(--no-net)
appstream_major=$(appstreamcli --version | sed -nE 's/^AppStream version: ([0-9]+)\..*/\1/p')
if [ "${appstream_major:-0}" -ge 1 ]; then
    appstream+=(--override=url-homepage-missing=info)
fi
appstreamcli validate "${appstream[@]}" "$metainfo" || fail "appstreamcli refused the metainfo"
appstreamcli validate-tree "${appstream[@]}" "$prefix" ||
    fail "appstreamcli refused the installed tree"
echo "installed and valid under a temporary prefix"
