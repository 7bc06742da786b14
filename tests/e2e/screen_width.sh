#!/usr/bin/env bash
# Starts the game under Xvfb on a screen of the given width and dismisses the
# splash. Below 800 pixels the splash must turn grey and the notice's "Выход" end
# the program with code 0; from 800 on the main window must come.
set -euo pipefail
program=$1
width=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${width}x600x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
icewm >"$work/wm.log" 2>&1 &
sleep 1

"$program" >"$work/game.log" 2>&1 &
game=$!

visible() {  # id of a visible window of the game with this exact title, if any
  for id in $(xdotool search --all --pid "$game" --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$id" | grep -q 'IsViewable'; then echo "$id"; return 0; fi
  done
  return 1
}
wait_for() {
  for _ in $(seq 100); do visible "$1" && return 0; sleep 0.1; done
  echo "FAIL: no visible window '$1'" >&2
  exit 1
}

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
  xdotool windowactivate "$notice" 2>/dev/null || true
  sleep 0.3
  xdotool key Return
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if wait "$game"; then code=0; else code=$?; fi
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code" >&2; cat "$work/game.log" >&2; exit 1; }
  echo "ok: the notice ended the program with code 0"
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
