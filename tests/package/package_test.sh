#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a build as a packager does (`cpack -G DEB`) and checks it: its
# name, its control fields, exactly the files it installs with their owners and modes, its
# changelog's version, and lintian, which must report no error and no warning.
#
#   package_test.sh BUILD_DIR PACKAGE VERSION APP_ID
set -euo pipefail
build=$1 package=$2 version=$3 id=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack could not make the package"; }
deb="$out/${package}_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no ${deb##*/}; cpack made: $(cd "$out" && echo *.deb)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version)"
# dpkg-shlibdeps names the packages of the libraries the program links, with their versions.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    tr ',' '\n' <<<"$depends" | awk -v library="$library" '$1 == library && $2 == "(>=" { found = 1 }
        END { exit !found }' || fail "Depends does not name $library with a version: $depends"
done

# Every file the package installs, with its owner and mode; directories aside.
expected="-rwxr-xr-x root/root ./usr/bin/$package
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/doc/$package/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/man/man1/$package.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)
[ "$files" = "$expected" ] || fail "the package's files differ from the expected:
$(diff <(echo "$expected") <(echo "$files") || true)"

# The changelog's latest entry is this version, so that the two are kept in step.
dpkg-deb --extract "$deb" "$out/root"
changelog_version=$(zcat "$out/root/usr/share/doc/$package/changelog.gz" |
    dpkg-parsechangelog --file - --show-field Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $version"

# Errors and warnings fail; informational tags are shown. Lintian warns that it runs as root,
# which CI does; that warning is about the run, not the package.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
    fail "lintian found errors or warnings in the package"
echo "${deb##*/}: files as expected, lintian clean"
