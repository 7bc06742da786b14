#!/usr/bin/env bash
# Starts the game under Xvfb with a window manager, dismisses the splash, moves
# ring 3 to the right peg with the keyboard, checks the rings by their colours on
# the screen, then leaves through the exit window and expects exit code 0.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
icewm >"$work/wm.log" 2>&1 &
sleep 1

"$program" >"$work/game.log" 2>&1 &
game=$!

find_window() {  # the window of the program with this exact title
  for _ in $(seq 100); do
    for id in $(xdotool search --all --pid "$game" --name "^$1\$" 2>/dev/null); do
      if xwininfo -id "$id" | grep -q 'IsViewable'; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  echo "no visible window '$1'" >&2
  return 1
}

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

splash=$(find_window "Кольцеград")
sleep 0.5
xdotool mousemove --window "$splash" 200 200 click 1
sleep 1
main=$(find_window "Кольцеград")
xdotool windowactivate "$main" 2>/dev/null || true
sleep 0.3
for key in space Right Right space; do xdotool key --window "$main" "$key"; sleep 0.15; done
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

# Leave: the window manager's close request, then Tab to "Да" and Enter.
xdotool windowactivate "$main" 2>/dev/null || true
sleep 0.3
xdotool key alt+F4
exiter=$(find_window "Выход из программы")
xdotool windowactivate "$exiter" 2>/dev/null || true
sleep 0.3
xdotool key Tab Return
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if wait "$game"; then code=0; else code=$?; fi
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code" >&2; cat "$work/game.log" >&2; exit 1; }
echo "ok: exit code 0"
