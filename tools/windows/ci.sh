#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's Windows stage: the game built for Windows and played under Wine (wine_e2e.sh).
# The dependency cache (Qt, SDL2, SDL2_mixer from Debian's sources) is reused when
# present. Without it, it is built first where that is quick: Qt took under three
# minutes with 15 processors here, about 25 with two, which would take CI on a fresh
# machine past its time. With fewer than KOLTSEGRAD_WIN_MIN_CPUS processors (8) and no
# cache, the stage is skipped with one line saying how to run it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-win/zip
cpus=$(nproc)
skip() {
  echo "windows: stage skipped: no dependency cache and $cpus processors; build it once with" \
    "tools/windows/install-deps.sh && tools/windows/build.sh (about 30 minutes on two)"
  exit 0
}
cache=${KOLTSEGRAD_WIN_CACHE:-$HOME/.cache/koltsegrad-win}
cached=0
compgen -G "$cache/qt6-base-*/.built" >/dev/null && cached=1
# Without a cache and the processors to build it, nothing is installed either.
[ "$cached" = 1 ] || [ "$cpus" -ge "${KOLTSEGRAD_WIN_MIN_CPUS:-8}" ] || skip
export KOLTSEGRAD_WIN_JOBS=${KOLTSEGRAD_WIN_JOBS:-$cpus}
mkdir -p "$root/build-win"
"$here/install-deps.sh" >/dev/null
start=$(date +%s)
status=0
"$here/build.sh" "$out" >"$root/build-win/ci.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$root/build-win/ci.log" >&2; exit "$status"; }
grep '^windows:' "$root/build-win/ci.log"
echo "windows: built in $(($(date +%s) - start)) s (cache $([ "$cached" = 1 ] && echo warm || echo cold))"
zip=$(ls "$out"/koltsegrad-*-win64.zip)
dbus-run-session -- bash "$here/wine_e2e.sh" "$zip"
