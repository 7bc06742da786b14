#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under a real window manager, seen from outside as a player and the desktop
# see it: a held key does not pass the splash; the main window's outer frame centred,
# with the focus; one taskbar entry; the pad's outer corner on the main window's outer
# corner at its first and a later showing; Alt+F4 closes the rules, level, exit and
# victory windows as their answers allow; while a window blocks play the main window
# takes no keys, and the blocking window cannot be minimised away from it; the focus
# comes back to the main window when it closes; a click on the blocked main window, or a
# pager's request to activate it, hands the keyboard to the window that blocks it, so
# that the answering key, sent to whatever has the keyboard, answers it; Alt+F4 on the
# splash goes on to the game. Usage:
#   desktop.sh PROGRAM [WINDOW_MANAGER]   (icewm, xfwm4, kwin_x11, openbox, mutter)
set -euo pipefail
program=$1
wm=${2:-icewm}
screen=1024x768
source "$(dirname "$0")/session.sh"

fail() {
  echo "FAIL ($wm): $*" >&2
  if [ -n "${KOLTSEGRAD_E2E_SHOTS:-}" ]; then import -window root "$KOLTSEGRAD_E2E_SHOTS/failed.png"; fi
  exit 1
}
ok() { echo "ok: $*"; }

all_visible() {  # ids of every visible window of the game with this exact title
  for id in $(xdotool search --all --pid "$game" --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then echo "$id"; fi
  done
}

states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || true; }
on_taskbar() { ! states "$1" | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
expect_off_taskbar() {  # id name
  states "$1" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "$2 has a taskbar entry: $(states "$1")"
  states "$1" | grep -q _NET_WM_STATE_SKIP_PAGER || fail "$2 is on the pager: $(states "$1")"
  ok "$2 stays off the taskbar and the pager"
}

outer() {  # "left top right bottom" of a window's outer frame
  local x y w h l r t b
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

expect_pad_in_corner() {  # when
  local pad main_frame pad_frame
  pad=$(wait_for " ")
  sleep 1.2  # the pad may be placed again once its frame is known
  main_frame=$(outer "$main")
  pad_frame=$(outer "$pad")
  [ "${main_frame#* * }" = "${pad_frame#* * }" ] ||
    fail "$1: the pad's outer frame ($pad_frame) does not end at the main window's ($main_frame)"
  ok "$1: the pad's outer bottom-right corner is the main window's (${main_frame#* * })"
}

gone() {  # waits until no window with this title is visible
  for _ in $(seq 50); do visible "$1" >/dev/null || return 0; sleep 0.1; done
  fail "'$1' is still visible"
}

# A player's key goes to whatever has the keyboard. (Aimed at a window, xdotool sends a
# key press through the server while that window has the keyboard, and its release as
# a message to the window once another has it: the server then holds the key down and
# repeats it into the next window, and the key's next press is lost.)
key() { xdotool key "$@"; sleep 0.15; }

active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# *\([0-9a-fx]*\).*/\1/p'; }
expect_focus_on_main() {  # when
  for _ in $(seq 30); do
    [ "$(( $(active) ))" = "$main" ] && { ok "$1, the focus is on the main window"; return 0; }
    sleep 0.1
  done
  fail "$1, the focus is on $(active), not on the main window ($(printf '0x%x' "$main"))"
}

# The rail above the pegs, where the magnet moves: no dialog covers it.
rail() { import -window "$main" -crop 600x90+8+40 +repage "$work/rail-$1.png"; }
same_rail() { [ "$(compare -metric AE "$work/rail-$1.png" "$work/rail-$2.png" null: 2>&1)" = 0 ]; }

blocks_play() {  # dialog id, name: keys in the main window do nothing while it is open
  rail before
  xdotool key --window "$main" Right
  sleep 0.4
  rail after
  same_rail before after || fail "Right moved the magnet while '$2' was open"
  ok "'$2' blocks play"
}

cannot_be_lost() {  # dialog id, name: minimised, it goes with the main window and comes back with it
  local offered=no
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q _NET_WM_ACTION_MINIMIZE && offered=yes
  xdotool windowminimize "$1" 2>/dev/null || true
  sleep 0.6
  if xwininfo -id "$1" | grep -q IsViewable; then
    ok "'$2' stays on the screen when asked to minimise (offered: $offered)"
    # xfwm4, refusing the request, may put the keyboard on the blocked main window and
    # then refuse the game's request to hand it on (its focus-stealing prevention); the
    # player then clicks the dialog, as a pager would ask for it here.
    xdotool windowactivate "$1" 2>/dev/null || true
    return 0
  fi
  xwininfo -id "$main" | grep -q IsViewable &&
    { [ "$offered" = yes ] && fail "'$2' was minimised alone, away from the blocked main window"; }
  # A taskbar click on the main window's entry.
  xdotool windowactivate "$main" 2>/dev/null || true
  for _ in $(seq 30); do
    xwininfo -id "$1" | grep -q IsViewable && {
      ok "'$2' went with the main window when minimised and came back with it (offered: $offered)"
      # Restored, the blocked main window passes the keyboard on to it.
      for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && break; sleep 0.1; done
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] ||
        fail "restored, the keyboard is on $(xdotool getwindowfocus 2>/dev/null), not on '$2' ($1)"
      ok "restored, '$2' has the keyboard"
      return 0
    }
    sleep 0.1
  done
  [ "$offered" = no ] && { ok "'$2' cannot be minimised by the player (not offered)"; xdotool windowmap "$1"; return 0; }
  fail "'$2', minimised, did not come back with the main window"
}

# --- Splash: a held key waits for its release ---------------------------------------------
splash=$(wait_for "Кольцеград")
sleep 0.5
on_taskbar "$splash" || fail "the splash, alone on the screen, has no taskbar entry"
keyboard_on "the splash" "$splash"
xdotool keydown a
sleep 2.5  # well past the start of the key's auto-repeat
all_visible "Кольцеград" | grep -qx "$splash" || { xdotool keyup a; fail "a held key passed the splash"; }
ok "a key held for 2.5 s leaves the splash up"
xdotool keyup a
gone_splash=0
for _ in $(seq 30); do
  xwininfo -id "$splash" | grep -q IsViewable || { gone_splash=1; break; }
  sleep 0.1
done
[ "$gone_splash" = 1 ] || fail "the key's release did not pass the splash"
main=$(wait_for "Кольцеград")
ok "the release passes the splash"
on_taskbar "$main" || fail "the main window has no taskbar entry"
ok "the main window has the taskbar entry"

# --- Centred by its outer frame, with the focus ------------------------------------------------
sleep 0.3
read -r left top right bottom < <(outer "$main")
read -r area_x area_y area_w area_h < <(root_property _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | awk '{print $1, $2, $3, $4}') || true
[ -n "${area_h:-}" ] || { area_x=0; area_y=0; area_w=${screen%x*}; area_h=${screen#*x}; }
off_x=$(( (left - area_x) - (area_x + area_w - right) ))
off_y=$(( (top - area_y) - (area_y + area_h - bottom) ))
[ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
  fail "the main window's outer frame ($left $top $right $bottom) is not centred in the work area ($area_x $area_y $area_w x $area_h)"
ok "the main window's outer frame is centred within a pixel ($left $top $right $bottom)"
expect_focus_on_main "after the splash"

# --- The pad ------------------------------------------------------------------------------------
xdotool mousemove --window "$main" 300 300 click 1
expect_pad_in_corner "first showing"
pad=$(wait_for " ")
expect_off_taskbar "$pad" "the pad"
xdotool windowmove "$main" 60 40
sleep 0.5
keyboard_on "the pad" "$pad"
xdotool key alt+F4  # the pad's close box
gone " "
xdotool mousemove --window "$main" 300 300 click 1
expect_pad_in_corner "after the main window moved, a later showing"

# --- A refused drop: the message box ---------------------------------------------------------------
pad=$(wait_for " ")
keyboard_on "the main window or the pad" "$main" "$pad"  # the pad plays the same keys
key space Right space Left space Right space  # ring 3 to peg 2, then ring 2 onto it
box=""
for _ in $(seq 50); do
  box=$(all_visible "Кольцеград" | grep -vx "$main" || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box after a refused drop"
expect_off_taskbar "$box" "the refusal message box"
keyboard_on "the refusal message box" "$box"
xdotool key Return
sleep 0.5

# --- Alt+F4: the rules window, the level window ("Отмена"), the exit window ("Нет") -----
alt_f4_closes() {  # title [blocks]: that window, now opening, stays off the taskbar; Alt+F4 closes it
  local window
  window=$(wait_for "$1")
  expect_off_taskbar "$window" "'$1'"
  if [ "${2:-}" = blocks ]; then
    sleep 0.3
    blocks_play "$window" "$1"
    cannot_be_lost "$window" "$1"
  fi
  keyboard_on "'$1'" "$window"
  xdotool key alt+F4
  gone "$1"
  kill -0 "$game" || fail "Alt+F4 on '$1' ended the game"
  ok "Alt+F4 closes '$1' and the game goes on"
  if [ "${2:-}" = blocks ]; then expect_focus_on_main "'$1' closed"; fi
}
from_menu() {  # menu-bar x [downs]: opens the first (or that many downs') item of that menu
  xdotool mousemove --window "$main" "$1" 7 click 1
  sleep 0.4
  xdotool key --repeat "${2:-1}" Down
  xdotool key Return
}
from_menu 115  # Справка > Правила игры
alt_f4_closes 'Правила игры "Кольцеград"'
from_menu 64  # Опции > Уровень сложности
alt_f4_closes "Выбор уровня сложности" blocks
# Centring a dialog asks the window system for its frame before it maps; the main
# window's own parts stay drawn in it, not given windows of their own.
# (Qt's own 1x1 window for the user time is not a part.)
children=$(xwininfo -id "$main" -children | grep '^ *0x' | grep -v '"Qt NET_WM User Time Window"' || true)
[ -z "$children" ] || fail "parts of the main window have native windows: $children"
ok "the main window's parts have no windows of their own"
# The same key moves the magnet once nothing blocks play: the rail check can see a move.
rail before
key Right
rail after
same_rail before after && fail "Right did not move the magnet after the level window closed"
key Left
ok "once the level window has closed, Right moves the magnet"
keyboard_on "the main window" "$main"
xdotool key alt+F4  # the main window's close request
alt_f4_closes "Выход из программы" blocks

# --- The keyboard follows the player to the window that blocks play -------------------------
# The keys below go to whatever has the keyboard: the test activates nothing itself.
focused() { xdotool getwindowfocus 2>/dev/null || true; }
wait_focus_off() {  # id: at most 3 s, until the keyboard has left that window
  for _ in $(seq 30); do [ "$(focused)" != "$1" ] && return 0; sleep 0.1; done
}
answered() {  # title how: waits until the window has gone after its answering key
  for _ in $(seq 30); do visible "$1" >/dev/null || { ok "$2"; return 0; }; sleep 0.1; done
  fail "$2: the key was lost (keyboard on $(focused), '$1' is $(visible "$1"))"
}
after_click() {  # title key [next]: a click on the blocked main window, then the answering key
  local window
  window=$(wait_for "$1")
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/main_/')"
  # The bottom-left corner: the status bar, beside every dialog and the pad.
  xdotool mousemove --window "$main" 8 $((main_HEIGHT - 8)) click 1
  wait_focus_off "$main"
  sleep 0.2
  xdotool key "$2"
  answered "$1" "after a click on the blocked main window, $2 answers '$1'"
  [ -n "${3:-}" ] || expect_focus_on_main "'$1' answered"  # else the answer opens the next window
}
after_pager() {  # title key: a pager's request to activate the blocked main window
  local window
  window=$(wait_for "$1")
  sleep 0.3
  xdotool windowactivate "$main" 2>/dev/null || true  # source indication 2, as a pager
  for _ in $(seq 30); do [ "$(focused)" = "$window" ] && break; sleep 0.1; done
  [ "$(focused)" = "$window" ] ||
    fail "asked to activate the blocked main window, the keyboard went to $(focused), not to '$1' ($window)"
  ok "asked to activate the blocked main window, '$1' gets the keyboard"
  xdotool key "$2"
  answered "$1" "then $2 answers '$1'"
  expect_focus_on_main "'$1' answered"
}
close_request() {  # the main window's close request, from its own keyboard
  keyboard_on "the main window" "$main"
  xdotool key alt+F4
}
from_menu 64  # Опции > Уровень сложности
after_click "Выбор уровня сложности" Escape
from_menu 64
after_pager "Выбор уровня сложности" Escape
close_request
after_click "Выход из программы" Escape
close_request
after_pager "Выход из программы" Escape
from_menu 115 2  # Справка > О программе
after_click "О программе" Escape
from_menu 115 2
after_pager "О программе" Escape

# --- A win, then Alt+F4 on the victory window -------------------------------------------------------------
carry() {  # from to: lift the top ring of one peg and lower it on another
  while [ "$peg" -lt "$1" ]; do key Right; peg=$((peg + 1)); done
  while [ "$peg" -gt "$1" ]; do key Left; peg=$((peg - 1)); done
  key space
  # The lift comes at the pick-up tick: late on a busy machine, and later while the
  # last victory's music is still being synthesised.
  sleep 0.5
  while [ "$peg" -lt "$2" ]; do key Right; peg=$((peg + 1)); done
  while [ "$peg" -gt "$2" ]; do key Left; peg=$((peg - 1)); done
  key space
}
win_three() {  # a new game of three rings, solved; the main window has the keyboard
  key F2
  peg=1
  for move in "1 3" "1 2" "3 2" "1 3" "2 1" "2 3" "1 3"; do carry $move; done
}
win_three
# "Нет" (Escape) after a click, then the level window it opens, after a pager's request.
after_click "Вы выиграли !" Escape next
after_pager "Выбор уровня сложности" Escape
win_three
alt_f4_closes "Вы выиграли !" blocks
visible "Выбор уровня сложности" >/dev/null && fail "Alt+F4 on the victory window ran an answer"
ok "closed by Alt+F4, the victory window ran no answer"

# The main window is usable again: the exit window opens from it.
leave_through_exit_window "$main"

# --- Alt+F4 on the splash: on to the game, as a key ----------------------------------------------
start_game
splash=$(wait_for "Кольцеград")
sleep 0.5
xdotool key alt+F4  # to whatever has the keyboard: the splash, alone on the screen
main=""
for _ in $(seq 20); do
  main=$(all_visible "Кольцеград" | grep -vx "$splash" || true)
  [ -n "$main" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
[ -n "$main" ] || fail "2 s after Alt+F4 on the splash there is no main window (game running: $(kill -0 "$game" 2>/dev/null && echo yes || echo no))"
xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable && fail "after Alt+F4 the splash stays beside the main window"
ok "Alt+F4 on the splash goes on to the main window"
expect_focus_on_main "after Alt+F4 on the splash"
leave_through_exit_window "$main"
