# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: a private X server with a window manager, the
# game started on it, and helpers to find its windows and wait for its end.
# Expects $program and $screen (e.g. 1024x768) to be set. $wm names the window manager
# (icewm unless set): icewm, xfwm4, kwin_x11, openbox or mutter on a private Xvfb, or
# weston, whose XWayland is the X server. Set $no_game=1 to start the game yourself
# with start_game. Run it inside a D-Bus session of its own (dbus-run-session), as a
# desktop has one.

wm=${wm:-icewm}
work=$(mktemp -d)
stop_jobs() {  # ends what this session started and waits, so the next one finds its display free
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] || return 0
  kill $pids 2>/dev/null || true
  for _ in $(seq 30); do kill -0 $pids 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL $pids 2>/dev/null || true
}
trap 'stop_jobs; [ -n "${KOLTSEGRAD_E2E_KEEP:-}" ] && cp -r "$work" "$KOLTSEGRAD_E2E_KEEP"; rm -rf "$work"' EXIT

root_property() {  # the root window's property, as xprop prints it
  xprop -root "$1" 2>/dev/null || true
}

wait_for_wm() {  # until the window manager has said it manages the screen
  for _ in $(seq 200); do
    root_property _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && return 0
    # A manager that died at start is not the game's fault: it is started once more.
    if [ -n "${wm_pid:-}" ] && ! kill -0 "$wm_pid" 2>/dev/null && [ "${wm_retried:-0}" = 0 ]; then
      echo "note: $wm ended at start; started again. Its output:" >&2
      cat "$work/wm.log" >&2
      wm_retried=1
      start_wm
    fi
    sleep 0.05
  done
  echo "FAIL: $wm did not start" >&2
  cat "$work/wm.log" >&2
  [ -f "$work/xvfb.log" ] && cat "$work/xvfb.log" >&2
  exit 1
}

if [ "$wm" = weston ]; then
  # A headless Wayland compositor; the game runs on its XWayland as an X11 program.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --xwayland --socket=wayland-e2e --idle-time=0 \
    --width="${screen%x*}" --height="${screen#*x}" >"$work/wm.log" 2>&1 &
  for _ in $(seq 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/wm.log")
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "${display:-}" ] || { echo "FAIL: weston started no XWayland" >&2; cat "$work/wm.log" >&2; exit 1; }
  export DISPLAY=$display WAYLAND_DISPLAY=wayland-e2e
  # XWayland starts with its first client.
  for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  wait_for_wm
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  # Services the session bus starts (KDE's shortcut daemon, Xfce's settings) need it.
  dbus-update-activation-environment DISPLAY 2>/dev/null || true
  # The server has written its number once it listens; it is asked once it answers.
  for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  xprop -root >/dev/null 2>&1 ||
    { echo "FAIL: the X server $DISPLAY does not answer" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  start_wm() {
    case $wm in
      icewm) icewm >"$work/wm.log" 2>&1 & ;;
      xfwm4) xfwm4 --compositor=off >"$work/wm.log" 2>&1 & ;;
      kwin_x11) KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb kwin_x11 >"$work/wm.log" 2>&1 & ;;
      openbox) openbox >"$work/wm.log" 2>&1 & ;;
      mutter) mutter --x11 --sm-disable >"$work/wm.log" 2>&1 & ;;
      *) echo "FAIL: unknown window manager $wm" >&2; exit 1 ;;
    esac
    wm_pid=$!
  }
  start_wm
  wait_for_wm
  sleep 0.5  # the manager has taken the screen; let it finish setting up
fi

start_game() {
  "$program" >"$work/game.log" 2>&1 &
  game=$!
}
[ "${no_game:-0}" = 1 ] || start_game

visible() {  # id of a visible window of the game with this exact title, if any
  for id in $(xdotool search --all --pid "$game" --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then echo "$id"; return 0; fi
  done
  return 1
}

wait_for() {  # the id of the window with this title, once it is visible
  for _ in $(seq 100); do visible "$1" && return 0; sleep 0.1; done
  echo "FAIL: no visible window '$1'" >&2
  exit 1
}

expect_exit_zero() {  # waits for the game to end and checks its exit code
  # Generous: a sanitizer build's leak check takes its time at the end.
  for _ in $(seq 150); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game is still running 15 s after it was told to end" >&2
    kill -KILL "$game" 2>/dev/null || true
    exit 1
  fi
  if wait "$game"; then code=0; else code=$?; fi
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code" >&2; cat "$work/game.log" >&2; exit 1; }
  echo "ok: exit code 0"
}

# The keys of the tests go to whatever has the keyboard, as a player's do: before one,
# the test waits (as a player looks) until the window it is meant for has it.
keyboard_on() {  # name id...: at most 3 s, until one of these windows has the keyboard
  local name=$1 focus=
  shift
  for _ in $(seq 30); do
    focus=$(xdotool getwindowfocus 2>/dev/null || true)
    for id in "$@"; do [ "$focus" = "$id" ] && { sleep 0.2; return 0; }; done
    sleep 0.1
  done
  echo "FAIL: the keyboard is on $focus ('$(xdotool getwindowname "$focus" 2>/dev/null || true)'), not on $name ($*)" >&2
  exit 1
}

leave_through_exit_window() {  # main window id: Alt+F4, then Tab to "Да" and Enter
  keyboard_on "the main window" "$1"
  xdotool key alt+F4
  local exiter
  exiter=$(wait_for "Выход из программы")
  keyboard_on "the exit window" "$exiter"
  xdotool key Tab Return
  expect_exit_zero
}
