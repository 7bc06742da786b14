#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server, in a private D-Bus session with its own
# accessibility bus, the way a desktop with a screen reader runs the game:
#   session.sh COMMAND [ARGS...]
# Every wait is bounded; everything started here ends with the command.
set -euo pipefail

if [ -z "${KOLTSEGRAD_A11Y_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  # A window manager gives the focus back to the main window when a box closes.
  icewm >"$work/wm.log" 2>&1 &
  export KOLTSEGRAD_A11Y_INNER=1
  unset AT_SPI_BUS_ADDRESS  # the private session has its own
  # dbus-run-session ends the session bus (and with it the accessibility bus) when
  # the command ends.
  status=0
  timeout --kill-after=10 "${KOLTSEGRAD_A11Y_TIMEOUT:-240}" dbus-run-session -- bash "$0" "$@" ||
    status=$?
  [ "$status" -ne 124 ] || echo "FAIL: the session ran out of time" >&2
  exit "$status"
fi

# Inside the private session: the accessibility bus, started at once rather than on
# the first request, then the command.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
"$@"
