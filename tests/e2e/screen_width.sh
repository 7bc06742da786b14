#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game under Xvfb on a screen of the given width and dismisses the
# splash. Below 800 pixels the splash must turn grey and the notice's "Выход" end
# the program with code 0; from 800 on the main window must come. A third argument
# names the window manager (session.sh).
set -euo pipefail
program=$1
width=$2
wm=${3:-icewm}
screen="${width}x600"
source "$(dirname "$0")/session.sh"

splash=$(wait_for "Кольцеград")
sleep 0.5
xdotool mousemove --window "$splash" 285 200 click 1
sleep 1

if [ "$width" -lt 800 ]; then
  notice=$(wait_for "Аварийный ыход из программы")
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  import -window root "$work/shot.png"
  colour=$(convert "$work/shot.png" -format "%[pixel:p{$((X + 40)),$((Y + 360))}]" info:)
  case "$colour" in
    gray*|grey*) echo "ok: the splash turned grey ($colour)" ;;
    srgb\(*) r=$(echo "$colour" | sed 's/srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\))/\1 \2 \3/')
             set -- $r
             [ "$1" = "$2" ] && [ "$2" = "$3" ] || { echo "FAIL: splash not grey: $colour" >&2; exit 1; }
             echo "ok: the splash turned grey ($colour)" ;;
    *) echo "FAIL: splash colour $colour" >&2; exit 1 ;;
  esac
  # Clicks on the grey splash do nothing and leave the notice in front of it.
  for _ in 1 2 3; do
    xdotool mousemove --window "$splash" 40 360 click 1  # beside the notice
    sleep 0.3
  done
  # Seen on the screen: a point of the notice's plain background shows the notice's
  # button-face colour, not the grey of the splash behind it.
  eval "$(xdotool getwindowgeometry --shell "$notice" | sed 's/^/notice_/')"
  import -window root "$work/shot.png"
  colour=$(convert "$work/shot.png" -format "%[pixel:p{$((notice_X + 290)),$((notice_Y + 15))}]" info:)
  case "$colour" in
    "srgb(212,208,200)") echo "ok: after three clicks on the grey splash the notice is still in front of it" ;;
    *) echo "FAIL: after clicks on the splash the notice is not in front of it ($colour)" >&2; exit 1 ;;
  esac
  xprop -id "$notice" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    { echo "FAIL: the notice has a taskbar entry" >&2; exit 1; }
  echo "ok: the notice stays off the taskbar"
  # The player's Enter after those clicks, sent to whatever has the keyboard: the
  # notice has it, though the click went to the splash.
  for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$notice" ] && break; sleep 0.1; done
  xdotool key Return
  for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null &&
    { echo "FAIL: after clicks on the grey splash, Return was lost; keyboard focus on" \
           "$(xdotool getwindowfocus getwindowname 2>&1)" >&2; exit 1; }
  echo "ok: after clicks on the grey splash, Return on whatever has the keyboard ends the game"
  expect_exit_zero
else
  wait_for "Кольцеград" >/dev/null
  if visible "Аварийный ыход из программы" >/dev/null; then
    echo "FAIL: the notice came on a screen $width pixels wide" >&2
    exit 1
  fi
  echo "ok: the main window came on a screen $width pixels wide"
  kill -TERM "$game"
  wait "$game"
fi
