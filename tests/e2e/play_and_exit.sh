#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game under Xvfb with a window manager, dismisses the splash, moves
# ring 3 to the right peg with the keyboard, checks the rings by their colours on
# the screen, then leaves through the exit window and expects exit code 0.
set -euo pipefail
program=$1
screen=1024x768
source "$(dirname "$0")/session.sh"

pixel() {  # colour of a screen pixel as "r g b"
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]\n" info:
}

expect_colour() {  # name x y test-on-r-g-b
  read -r r g b < <(pixel "$2" "$3")
  if ! eval "$4"; then
    echo "FAIL: $1 at $2,$3 is rgb($r,$g,$b)" >&2
    exit 1
  fi
  echo "ok: $1 rgb($r,$g,$b)"
}

splash=$(wait_for "Кольцеград")
sleep 0.5
xdotool mousemove --window "$splash" 200 200 click 1
sleep 1
main=$(wait_for "Кольцеград")
sleep 0.3
# To whatever has the keyboard, as a player's keys go: the main window, once shown.
for key in space Right Right space; do xdotool key "$key"; sleep 0.15; done
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$main")"
client_x=$X
client_y=$((Y + HEIGHT - 496))  # the menu bar lies above the 618 x 496 client area
import -window root "$work/shot.png"

# Ring 3 (plum) now on the right peg, level 1; ring 1 (green) still on the left peg;
# where ring 3 stood on the left peg there is no plum any more.
expect_colour "ring 3 on peg 3" $((client_x + 432 + 40)) $((client_y + 416 + 21)) \
  '[ $r -gt $((g + 30)) ] && [ $b -gt $((g + 10)) ]'
expect_colour "ring 1 on peg 1" $((client_x + 24 + 40)) $((client_y + 416 + 21)) \
  '[ $g -gt $((r + 30)) ] && [ $g -gt $((b + 30)) ]'
expect_colour "no ring 3 on peg 1" $((client_x + 32 + 40)) $((client_y + 368 + 21)) \
  '! { [ $r -gt $((g + 30)) ] && [ $b -gt $((g + 10)) ]; }'

leave_through_exit_window "$main"
