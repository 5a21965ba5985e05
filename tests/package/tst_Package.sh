#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian packages from this build and checks them (check_deb.sh).
#   tst_Package.sh BUILD_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file; do
    command -v "$tool" >/dev/null || { echo "tst_Package: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    exit 1
fi
"$here/check_deb.sh" "$version" "$out"/*.deb
