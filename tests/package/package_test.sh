#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds one (dpkg-buildpackage: debhelper with its
# hardening flags, dh_strip, dh_shlibdeps), twice, each from its own copy of the source tree
# in its own folder and under another umask, the first running the tests that a build machine
# can run (the others need a display, Orca, LibreOffice or this package), and checks it: the
# tests passed and the build log shows their summary; the two builds give the same bytes;
# its name, version and dependencies, the font's among them; exactly the files it installs with
# their owners and modes; the program without a library search path and with its hardening
# (immediate binding, the stack protector, no .comment section); and lintian, which must report
# no error, no warning and no note about hardening or unneeded sections; and the build leaves
# nothing in its source folder that git would list. The source tree itself is only read.
#
#   package_test.sh SOURCE_DIR PACKAGE VERSION APP_ID
set -euo pipefail
source=$1 package=$2 version=$3 id=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the files git knows of and of those it would add, as they stand in the work tree;
# outside a git checkout, the whole tree but its build folders.
copy_source() {
    local copy=$1
    mkdir -p "$copy"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard --deduplicate |
            while IFS= read -r -d '' file; do
                if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
            done | tar --null --files-from=- --create --file=-) |
            tar --extract --file=- --directory="$copy"
    else
        tar --create --file=- --directory="$source" --exclude='./build*' --exclude=./.cache . |
            tar --extract --file=- --directory="$copy"
    fi
}

# build COPY UMASK [OPTION...]: the whole package, source and binaries, next to COPY, with the
# DEB_BUILD_OPTIONS given besides the parallel builds.
jobs=$(nproc)
build() {
    local copy=$1 mask=$2
    shift 2
    (cd "$copy" && umask "$mask" &&
        DEB_BUILD_OPTIONS="$* parallel=$jobs" dpkg-buildpackage --no-sign >"$copy.log" 2>&1) ||
        { tail -n 40 "$copy.log" >&2; fail "dpkg-buildpackage failed in ${copy#"$out"/}"; }
}
first="$out/first/$package-$version" second="$out/second/elsewhere"
copy_source "$first"
copy_source "$second"
# The first copy is committed to a repository kept outside it, to see what the build leaves.
git=(git --git-dir="$out/first.git" --work-tree="$first" -c user.name=test -c user.email=test@test)
"${git[@]}" init --quiet
"${git[@]}" add --all
"${git[@]}" commit --quiet --message="the source as copied"
build "$first" 022 & first_build=$!
build "$second" 002 nocheck & second_build=$!
status=0
wait "$first_build" || status=1
wait "$second_build" || status=1
[ "$status" -eq 0 ] || fail "a build of the package failed"
left=$("${git[@]}" status --porcelain --untracked-files=all)
[ -z "$left" ] || fail "the build left in its source folder what git lists (the first 20):
$(head -n 20 <<<"$left")"
# CTest's summary; it names no test that failed, since the build would have failed.
grep -qE '^100% tests passed, 0 tests failed out of [1-9][0-9]*$' "$first.log" ||
    fail "the build with its tests shows no CTest summary of tests that passed:
$(tail -n 20 "$first.log")"

arch=$(dpkg --print-architecture)
deb="$out/first/${package}_${version}_$arch.deb"
[ -f "$deb" ] || fail "no ${deb##*/}; the build made: $(cd "$out/first" && echo *.deb)"
for made in "${package}_${version}_$arch.deb" "$package-dbgsym_${version}_$arch.deb"; do
    cmp --silent "$out/first/$made" "$out/second/$made" && continue
    dpkg-deb --contents "$out/first/$made" >"$out/first.contents"
    dpkg-deb --contents "$out/second/$made" >"$out/second.contents"
    fail "the two builds gave ${made} in other bytes:
$(diff "$out/first.contents" "$out/second.contents" || echo "(the same files, other bytes)")"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version)"
# dh_shlibdeps names the packages of the libraries the program links, with their versions; the
# designed face, which no library names, is a dependency of its own. Debian 13 renamed Qt Core's
# package for the 64-bit time_t transition (libqt6core6t64).
depends=$(field Depends)
for library in libc6 'libstdc[+][+]6' 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6; do
    tr ',' '\n' <<<"$depends" | awk -v library="^$library\$" '$1 ~ library && $2 == "(>=" { found = 1 }
        END { exit !found }' || fail "Depends does not name $library with a version: $depends"
done
grep -qxE ' *fonts-liberation2? *(\| *fonts-liberation2? *)*' <<<"${depends//,/$'\n'}" ||
    fail "Depends does not name the designed face's package, fonts-liberation: $depends"

# Every file the package installs, with its owner and mode; directories aside.
expected="-rwxr-xr-x root/root ./usr/bin/$package
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/doc/$package/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright"
for size in 128 16 22 24 256 32 48 64; do
    expected+="
-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected+="
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/man/man1/$package.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)
[ "$files" = "$expected" ] || fail "the package's files differ from the expected:
$(diff <(echo "$expected") <(echo "$files") || true)"

dpkg-deb --extract "$deb" "$out/root"
program="$out/root/usr/bin/$package"
dynamic=$(readelf --dynamic --wide "$program")
! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" ||
    fail "the program carries a library search path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ||
    fail "the program is not linked for immediate binding (BIND_NOW)"
grep -q ' __stack_chk_fail@' <<<"$(readelf --dyn-syms --wide "$program")" ||
    fail "the program is built without the stack protector (no __stack_chk_fail)"
! grep -qF ' .comment ' <<<"$(readelf --section-headers --wide "$program")" ||
    fail "the program keeps its .comment section"

# The changelog's latest entry is this version, so that the two are kept in step.
changelog_version=$(zcat "$out/root/usr/share/doc/$package/changelog.gz" |
    dpkg-parsechangelog --file - --show-field Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $version"

# The whole upload: the source package and both binary packages. Errors and warnings fail, and so
# do the notes on hardening and on sections left in; other notes are shown. Lintian warns that it
# runs as root, which CI does; that warning is about the run, not the package.
changes="$out/first/${package}_${version}_$arch.changes"
# With AppStream 1.0 (Debian 13) lintian reports that the metainfo failed validation, for the one
# warning that it names no homepage: the program has no public home yet. The install test
# validates the same metainfo with that warning alone taken as information, every other one still
# failing it, so lintian's report is left out here. With AppStream 0.16 (Debian 12) it passes.
suppressed=()
appstream_major=$(appstreamcli --version | sed -nE 's/^AppStream version: ([0-9]+)\..*/\1/p')
if [ "${appstream_major:-0}" -ge 1 ]; then
    suppressed=(--suppress-tags appstream-metadata-validation-failed)
fi
lintian --display-info --fail-on error,warning "${suppressed[@]}" "$changes" >"$out/lintian.log" \
    2> >(grep -v 'running with root privileges' >&2) ||
    { cat "$out/lintian.log"; fail "lintian found errors or warnings in the package"; }
cat "$out/lintian.log"
! grep -E 'hardening|unneeded-section|unstripped' "$out/lintian.log" ||
    fail "lintian notes missing hardening or sections left in"
echo "${deb##*/}: built twice alike, files and hardening as expected, lintian clean"
