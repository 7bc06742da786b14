#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display, or with a window system that cannot start, the program says so
# in one line and ends with exit code 1: no abort, no pages of library messages; also
# when nobody reads that line.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # what, then the environment to run in
  local what=$1
  shift
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" >"$work/out" 2>"$work/err" </dev/null || code=$?
  [ "$code" -eq 1 ] || { echo "FAIL: $what: exit code $code, not 1" >&2; cat "$work/err" >&2; exit 1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^koltsegrad: no display could be opened' "$work/err" ||
    { echo "FAIL: $what: not one line of the game's own:" >&2; cat "$work/err" >&2; exit 1; }
  echo "ok: $what: exit code 1, \"$(cat "$work/err")\""
}

check "no X display" QT_QPA_PLATFORM=xcb
check "an X display that is not there" QT_QPA_PLATFORM=xcb DISPLAY=:987
check "a window system that does not exist" QT_QPA_PLATFORM=no-such-platform

# The same line written into a pipe whose reader has gone: lost, and still exit code 1
# rather than death by SIGPIPE (141).
codes=$(set +o pipefail; env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>&1 </dev/null |
  true; echo "${PIPESTATUS[0]}")
[ "$codes" -eq 1 ] || { echo "FAIL: with stderr closed: exit code $codes, not 1" >&2; exit 1; }
echo "ok: with stderr closed: exit code 1"
