#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
#
# Checks the Debian packages as a user would meet them: unpacked into a temporary root with
# dpkg -x, the desktop entry and metainfo validated, and the installed client started
# offscreen without any settings of its own until it has painted its first frame.
#   check_deb.sh VERSION tarvola_*.deb [tarvola-devserver_*.deb]
set -euo pipefail
version=$1
shift
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "check_deb: $*" >&2
    exit 1
}

client=
for deb in "$@"; do
    [ -f "$deb" ] || fail "no package $deb"
    name=$(dpkg-deb -f "$deb" Package)
    [ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "$name: version is not $version-1"
    depends=$(dpkg-deb -f "$deb" Depends)
    # The dependencies come from the libraries the executables are linked with.
    grep -q 'libqt6core6' <<<"$depends" || fail "$name: no computed dependencies: $depends"
    dpkg -x "$deb" "$root"
    [ "$name" = tarvola ] && client=$deb
done
[ -n "$client" ] || fail "no tarvola package among $*"

share=$root/usr/share
for f in usr/games/tarvola usr/lib/tarvola/libtarvola_webengine.so usr/share/tarvola/example.conf usr/share/doc/tarvola/copyright \
    usr/share/doc/tarvola/changelog.Debian.gz usr/share/man/man6/tarvola.6.gz \
    usr/share/applications/org.tarvola.Tarvola.desktop \
    usr/share/metainfo/org.tarvola.Tarvola.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.tarvola.Tarvola.svg \
    usr/share/icons/hicolor/16x16/apps/org.tarvola.Tarvola.png \
    usr/share/icons/hicolor/48x48/apps/org.tarvola.Tarvola.png \
    usr/share/icons/hicolor/256x256/apps/org.tarvola.Tarvola.png; do
    [ -e "$root/$f" ] || fail "the package lacks /$f"
done
file -b "$share/icons/hicolor/48x48/apps/org.tarvola.Tarvola.png" | grep -q '48 x 48' ||
    fail "the 48x48 icon is not 48 x 48"

desktop-file-validate "$share/applications/org.tarvola.Tarvola.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$share/metainfo/org.tarvola.Tarvola.metainfo.xml" >/dev/null ||
    fail "appstreamcli refuses the metainfo: $(appstreamcli validate --no-net \
        "$share/metainfo/org.tarvola.Tarvola.metainfo.xml")"

exe=$root/usr/games/tarvola
[ "$("$exe" --version)" = "tarvola $version" ] || fail "--version says $("$exe" --version)"

# A user without settings: no --config, no $TARVOLA_CONFIG, no file of his own, no system-wide
# example; the example unpacked beside the executable serves, and the program says so.
home=$root/home
mkdir -p "$home"
status=0
env -u TARVOLA_CONFIG -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$home/none" XDG_RUNTIME_DIR="$home" \
    TARVOLA_DATA_DIR="$home/store" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$exe" --quit-after-first-frame >"$root/out" 2>"$root/err" || status=$?
[ $status -eq 0 ] || fail "the installed client exited with $status: $(cat "$root/err")"
grep -q 'first frame' "$root/out" || fail "the installed client painted nothing"
grep -q "using the installed example $share/tarvola/example.conf" "$root/err" ||
    fail "the installed client did not take the installed example: $(cat "$root/err")"
[ "$(grep -c 'installed example' "$root/err")" -eq 1 ] || fail "the example is named more than once"

if [ -e "$root/usr/games/tarvola-devserver" ]; then
    [ -e "$share/tarvola/dev.conf" ] || fail "the development server comes without dev.conf"
    "$root/usr/games/tarvola-devserver" --help >/dev/null || fail "tarvola-devserver --help fails"
fi
echo "check_deb: $(basename -a "$@" | tr '\n' ' ')unpack, validate and start"
