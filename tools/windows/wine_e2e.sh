#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip played end to end under Wine: unpacked into a fresh folder, a fresh
# Wine prefix on a private Xvfb with openbox, the game started by its exe from its
# folder. Splash, a key, the main window; the pad by a click on the board; a 1-ring
# game and a 3-ring game won by keyboard, with the victory and level windows between;
# Alt+F4, the exit window, "Да", exit code 0; then once more, ended by the session's
# end (as at log off), again with exit code 0. The cues reach SDL (its disk driver
# writes what it plays) and the music is handed to the system's MIDI synthesiser
# (Wine's trace of winmm shows the MIDI stream opened).
#   wine_e2e.sh ZIP [SCREENSHOT_FOLDER]
set -euo pipefail
zip=$(realpath "$1")
shots=${2:-}
screen=1024x768
# Wine's windows take the keyboard only when the manager offers it (WM_TAKE_FOCUS):
# openbox offers it to a window as it maps, as Windows gives a new program's first
# window the keyboard; icewm 3.3 offers it only on a click.
wm=openbox
no_game=1
source "$(dirname "$0")/../../tests/e2e/session.sh"

fail() {
  echo "FAIL (wine): $*" >&2
  [ -z "$shots" ] || import -window root "$shots/wine-failed.png" 2>/dev/null || true
  tail -20 "$work/game.log" >&2 || true
  exit 1
}
ok() { echo "ok: $*"; }

# Wine's windows belong to its own processes, not to the one started here: the game's
# windows are found by title alone (the prefix is fresh, nothing else runs in it).
visible() {
  for id in $(xdotool search --all --onlyvisible --name "^$1\$" 2>/dev/null); do
    echo "$id"
    return 0
  done
  return 1
}
gone() {
  for _ in $(seq 50); do visible "$1" >/dev/null || return 0; sleep 0.1; done
  fail "'$1' is still visible"
}

unzip -q "$zip" -d "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d | head -1)
[ -f "$folder/koltsegrad.exe" ] || fail "no koltsegrad.exe in the zip"

export WINEPREFIX=$work/prefix WINEARCH=win64
# A Russian Windows, as the players': the ANSI code page 1251, from the locale's name.
# The locale must exist (install-deps.sh makes it): without it Wine writes the
# windows' Cyrillic titles as "?", and they are not found by their names.
locale -a | grep -qix 'ru_RU.utf8' || fail "the locale ru_RU.UTF-8 is missing: run tools/windows/install-deps.sh"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# No Mono or Gecko installer dialogs in the fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$work/wineboot.log")"
wineserver -w
# Debian's Wine leaves a fresh prefix's Fonts folder empty (fonts-wine keeps its
# files in /usr/share/wine/fonts, where this Wine does not look): every face would
# fall back to fontconfig's default. Wine's own faces go in, as a Windows machine
# has its own, Tahoma among them, but not Wine's MS Sans Serif: of it fonts-wine has
# bitmap forms for each code page and a scalable one; Qt measured a text in one form
# and Wine drew it in another, wider, so that fixed boxes cut texts short, and the
# scalable form's Cyrillic is crude. Without it the game's own stand-in for that
# face, Tahoma, draws its texts, as on Linux; a Windows machine has its own MS Sans
# Serif. Comic Sans MS and Times New Roman are not among Wine's faces either: Wine
# also offers the machine's own fonts, so the stand-ins the game names for those
# (Comfortaa, Liberation Serif) are found as on Linux.
find /usr/share/wine/fonts -maxdepth 1 -type f ! -name 'sserif*.fon' ! -name 'ssee*.fon' \
  ! -name 'ssef*.fon' ! -name 'ms_sans_serif.ttf' -exec cp -t "$WINEPREFIX/drive_c/windows/Fonts/" {} +

# Sound: SDL's disk driver writes every sample it plays to a file.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
# Wine's trace of winmm, for the MIDI stream's opening.
export WINEDEBUG=-all,trace+winmm,trace+midi
start_game() {
  (cd "$folder" && exec wine koltsegrad.exe) >"$work/game.log" 2>&1 &
  game=$!
}
start_game

splash=$(wait_for "Кольцеград")
sleep 1
xdotool key Return  # to whatever has the keyboard
gone_splash=0
for _ in $(seq 50); do
  [ "$(xdotool search --all --onlyvisible --name '^Кольцеград$' | wc -l)" -ge 1 ] &&
    ! xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable && { gone_splash=1; break; }
  sleep 0.1
done
[ "$gone_splash" = 1 ] || fail "the splash did not go on a key"
main=$(wait_for "Кольцеград")
ok "a key on the splash brings the main window"
sleep 1
[ -z "$shots" ] || import -window root "$shots/wine-main.png"

key() { xdotool key "$@"; sleep 0.25; }
# The keys wait until play has the keyboard again, as it has once the window in front
# of it has gone (Wine hands the keyboard over a moment after the manager): the main
# window, or the pad once it is shown, which plays the same keys. They are sent to
# whatever has it. `to_main only`: the main window itself, for a key only it answers.
to_main() {
  local focus= pad_too=${pad:-}
  [ "${1:-}" = only ] && pad_too=
  plays() { [ "$focus" = "$main" ] || { [ -n "$pad_too" ] && [ "$focus" = "$pad_too" ]; }; }
  for _ in $(seq 30); do
    focus=$(xdotool getwindowfocus 2>/dev/null || true)
    plays && break
    sleep 0.1
  done
  plays || fail "play did not get the keyboard back (it is on $focus)"
  sleep 0.2
}

# The pad, by a click on the board.
xdotool mousemove --window "$main" 300 200 click 1
pad=$(wait_for " ")
ok "a click on the board shows the pad"
[ -z "$shots" ] || import -window root "$shots/wine-pad.png"
to_main

from_menu() {  # menu-bar x: opens the first item of that menu
  xdotool mousemove --window "$main" "$1" 7 click 1
  sleep 0.5
  xdotool key Down Return
}

# One ring.
from_menu 64  # Опции > Уровень сложности
level=$(wait_for "Выбор уровня сложности")
sleep 0.4
key 1 Return
gone "Выбор уровня сложности"
to_main
key space Right Right space
# The disk driver writes what is mixed as it plays, and starts its file afresh each
# time the device opens again after a rest: looked at now, the cues are in it.
cp "$work/audio.raw" "$work/cues.raw" 2>/dev/null || true
victory=$(wait_for "Вы выиграли !")
ok "a 1-ring game won by keyboard"
[ -z "$shots" ] || import -window root "$shots/wine-victory.png"
sleep 0.4
key Escape  # Нет
level=$(wait_for "Выбор уровня сложности")
ok "Нет in the victory window opens the level window"
[ -z "$shots" ] || import -window root "$shots/wine-level.png"
sleep 0.4
key 3 Return
gone "Выбор уровня сложности"
to_main

peg=1
carry() {  # from to: lift the top ring of one peg and lower it on another
  while [ "$peg" -lt "$1" ]; do key Right; peg=$((peg + 1)); done
  while [ "$peg" -gt "$1" ]; do key Left; peg=$((peg - 1)); done
  key space
  while [ "$peg" -lt "$2" ]; do key Right; peg=$((peg + 1)); done
  while [ "$peg" -gt "$2" ]; do key Left; peg=$((peg - 1)); done
  key space
}
for move in "1 3" "1 2" "3 2" "1 3" "2 1" "2 3" "1 3"; do carry $move; done
victory=$(wait_for "Вы выиграли !")
ok "a 3-ring game won by keyboard"
sleep 1.5  # the music has begun
key alt+F4
gone "Вы выиграли !"

to_main only
key alt+F4
exiter=$(wait_for "Выход из программы")
[ -z "$shots" ] || import -window root "$shots/wine-exit.png"
sleep 0.3
key Tab Return
expect_exit_zero

# The session's end (WM_QUERYENDSESSION, WM_ENDSESSION, as at log off) ends the game
# at once, with exit code 0, with no exit window in between.
mv "$work/game.log" "$work/game-play.log"
start_game
wait_for "Кольцеград" >/dev/null
sleep 1
xdotool key Return
main=$(wait_for "Кольцеград")
sleep 1
wine wineboot --end-session >"$work/end-session.log" 2>&1 || true
visible "Выход из программы" >/dev/null && fail "the session's end asked through the exit window"
expect_exit_zero
ok "the session's end ends the game"
mv "$work/game.log" "$work/game-end.log"
mv "$work/game-play.log" "$work/game.log"

# What reached SDL and the MIDI synthesiser.
sounding=$(python3 -c '
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read()[: 1 << 24])
print(sum(1 for v in samples if abs(v) > 64))' "$work/cues.raw" 2>/dev/null || echo 0)
[ "$sounding" -gt 1000 ] || fail "the cues did not reach SDL's disk driver"
ok "the cues reached SDL ($sounding samples above silence)"
grep -q "midiStreamOpen" "$work/game.log" || fail "the music was not handed to winmm's MIDI stream"
ok "the music was handed to the system's MIDI synthesiser (midiStreamOpen)"
if grep -q "^media:" "$work/game.log"; then
  echo "note: the game said:" >&2
  grep "^media:" "$work/game.log" >&2
fi
