# Sourced by the end-to-end scripts: a private X server with a window manager, the
# game started on it, and helpers to find its windows and wait for its end.
# Expects $program and $screen (e.g. 1024x768) to be set.

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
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

wait_for() {  # the id of the window with this title, once it is visible
  for _ in $(seq 100); do visible "$1" && return 0; sleep 0.1; done
  echo "FAIL: no visible window '$1'" >&2
  exit 1
}

expect_exit_zero() {  # waits for the game to end and checks its exit code
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if wait "$game"; then code=0; else code=$?; fi
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code" >&2; cat "$work/game.log" >&2; exit 1; }
  echo "ok: exit code 0"
}

leave_through_exit_window() {  # main window id: Alt+F4, then Tab to "Да" and Enter
  xdotool windowactivate "$1" 2>/dev/null || true
  sleep 0.3
  xdotool key alt+F4
  local exiter
  exiter=$(wait_for "Выход из программы")
  xdotool windowactivate "$exiter" 2>/dev/null || true
  sleep 0.3
  xdotool key Tab Return
  expect_exit_zero
}
