#!/usr/bin/env bash
# Without a display, or with a window system that cannot start, the program says so
# in one line and ends with exit code 1: no abort, no pages of library messages.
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
