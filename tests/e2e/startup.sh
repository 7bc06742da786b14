#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Ten starts of the game under one window manager, as a player starts it: the splash
# alone is listed and reachable until it goes; it has the keyboard from the start (a
# key sent to whatever has the focus passes it) and a click passes it too; then the main
# window is listed once, has the one taskbar entry and is painted. Usage:
#   startup.sh PROGRAM [WINDOW_MANAGER [STARTS]]
# Under weston (XWayland) only keys are sent: its XWayland does not take XTest pointer
# events.
set -euo pipefail
program=$1
wm=${2:-icewm}
starts=${3:-10}
screen=1024x768
no_game=1
source "$(dirname "$0")/session.sh"

fail() {
  echo "FAIL ($wm, start $start): $*" >&2
  if [ -n "${KOLTSEGRAD_E2E_SHOTS:-}" ]; then
    import -window root "$KOLTSEGRAD_E2E_SHOTS/startup-$wm-$start.png" 2>/dev/null || true
  fi
  cat "$work/game.log" >&2
  exit 1
}

size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
game_windows() { xdotool search --all --pid "$game" --name "" 2>/dev/null || true; }

# The game's windows that the manager lists (as taskbars and window switchers see them).
# A manager without the list (weston's) is taken at what is mapped.
listed() {
  local list
  list=$(root_property _NET_CLIENT_LIST)
  for id in $(game_windows); do
    if grep -q '#' <<<"$list"; then
      grep -qiw "$(printf '0x%x' "$id")" <<<"${list//,/ }" && echo "$id"
    else
      viewable "$id" && echo "$id"
    fi
  done
}

on_taskbar() {  # how many of these windows have a taskbar entry
  local n=0
  for id in "$@"; do
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR || n=$((n + 1))
  done
  echo "$n"
}

splash_only() {  # every listed or mapped window of the game is the splash
  for id in $(game_windows); do
    [ "$id" = "$splash" ] && continue
    viewable "$id" && fail "a window of $(size_of "$id") is on the screen beside the splash"
  done
  for id in $(listed); do
    [ "$id" = "$splash" ] || fail "a window of $(size_of "$id") is listed beside the splash"
  done
  return 0
}

painted() {  # window id: its menu bar shows the button-face grey, not black
  local pixel
  pixel=$(import -window "$1" -crop 1x1+3+3 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null || true)
  read -r r g b <<<"$pixel"
  [ -n "${b:-}" ] && [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -gt 150 ]
}

for start in $(seq "$starts"); do
  start_game
  splash=""
  for _ in $(seq 400); do
    for id in $(game_windows); do
      if [ "$(size_of "$id")" = 570x402 ] && viewable "$id"; then splash=$id; fi
    done
    [ -n "$splash" ] && break
    sleep 0.025
  done
  [ -n "$splash" ] || fail "no splash"
  sleep 0.4  # the hand-over's tick and the manager's answers to it
  splash_only
  [ "$(on_taskbar "$splash")" = 1 ] || fail "the splash has no taskbar entry"

  if [ "$wm" = weston ] || [ $((start % 2)) = 1 ]; then
    how=key
    xdotool key a  # to whatever has the keyboard: it must be the splash
  else
    how=click
    xdotool mousemove 512 384 click 1
  fi
  main=""
  for _ in $(seq 100); do
    for id in $(game_windows); do
      if [ "$id" != "$splash" ] && viewable "$id"; then main=$id; fi
    done
    [ -n "$main" ] && ! viewable "$splash" && break
    sleep 0.05
  done
  viewable "$splash" && fail "the splash is still up after a $how"
  [ -n "$main" ] || fail "no main window after a $how"
  sleep 0.25
  mapfile -t now < <(listed)
  [ "${now[*]}" = "$main" ] || fail "listed after the splash: ${now[*]:-nothing} (main window $main)"
  [ "$(on_taskbar "$main")" = 1 ] || fail "the main window has no taskbar entry"
  painted "$main" || fail "the main window is not painted"
  kill -TERM "$game"
  expect_exit_zero >/dev/null
  echo "ok: start $start: by $how, splash alone until it went, main window listed once and painted"
done
echo "ok: $wm: $starts of $starts starts"
