#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's Windows stage: the game built from the dependency cache and played under Wine
# (wine_e2e.sh). Building the cache itself (Qt, about 25 minutes on two idle cores)
# would take CI past its time on a fresh machine, so without a cache the stage is
# skipped with one line saying how to run it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-win/zip
skip() {
  echo "windows: stage skipped: no dependency cache; build it once with" \
    "tools/windows/install-deps.sh && tools/windows/build.sh (about 30 minutes)"
  exit 0
}
# Without a built Qt in the cache there is nothing to do, not even the toolchain to install.
cache=${KOLTSEGRAD_WIN_CACHE:-$HOME/.cache/koltsegrad-win}
compgen -G "$cache/qt6-base-*/lib/cmake" >/dev/null || skip
status=0
mkdir -p "$root/build-win"
"$here/install-deps.sh" >/dev/null
"$here/build.sh" --if-cached "$out" >"$root/build-win/ci.log" 2>&1 || status=$?
[ "$status" != 3 ] || skip
[ "$status" = 0 ] || { cat "$root/build-win/ci.log" >&2; exit "$status"; }
tail -2 "$root/build-win/ci.log"
zip=$(ls "$out"/koltsegrad-*-win64.zip)
dbus-run-session -- bash "$here/wine_e2e.sh" "$zip"
