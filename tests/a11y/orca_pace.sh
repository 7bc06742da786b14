#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# By hand, not in CI: plays a whole three-ring game under Orca at a player's pace and
# lists what speech-dispatcher actually spoke, whole or cut, with tests/a11y/heard.py.
#   tests/a11y/orca_pace.sh GAME SECONDS_PER_KEY [KEEP_DIR]
# Speech runs at its real speed into a null sound sink; Orca runs with its default
# settings (Russian voice), started before the game, as a blind player starts them.
# KOLTSEGRAD_ORCA_SETTINGS, a JSON object, changes Orca's settings: for instance
# '{"enableSpace": false}' stops Orca speaking "пробел" for Space.
# KOLTSEGRAD_ORCA_KEYS, xdotool key names, plays those keys instead of the game (for
# instance "Insert+KP_Enter Insert+KP_Enter", Orca's "read the status bar", with 0.2).
# Needs what `tools/install-deps.sh --tests --screen-reader` installs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KOLTSEGRAD_ORCA_INNER:-}" ]; then
  export KOLTSEGRAD_ORCA_INNER=1 KOLTSEGRAD_A11Y_TIMEOUT=600
  exec "$here/session.sh" bash "$0" "$@"
fi

program=$(realpath "$1")
pace=$2
keep=${3:-}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; sleep 0.5; [ -z "$keep" ] || cp -r "$work/log" "$keep"; rm -rf "$work"' EXIT

# A Russian desktop: Orca speaks the locale's language and names keys in it.
locale -a | grep -qi '^ru_RU.utf-\?8$' ||
  { echo "FAIL: no ru_RU.UTF-8 locale (tools/install-deps.sh --screen-reader makes it)" >&2; exit 1; }
export LANG=ru_RU.UTF-8 LANGUAGE=ru LC_ALL=

# A home of its own: no saved level, no Orca settings of this machine.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/log"
mkdir -m 700 "$XDG_RUNTIME_DIR"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/log/pulse.log" \
  -L module-native-protocol-unix -L "module-null-sink sink_name=speech" \
  -L module-always-sink >/dev/null 2>&1 &
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: no sound server" >&2; exit 1; }

cp -r /etc/speech-dispatcher "$work/speechd"
sed -i -e '/^ *#* *DefaultModule /d' -e '/^ *#* *DefaultLanguage /d' \
  -e '/^ *#* *AudioOutputMethod /d' "$work/speechd/speechd.conf"
printf '%s\n' 'DefaultModule espeak-ng' 'DefaultLanguage "ru"' 'AudioOutputMethod "pulse"' \
  >>"$work/speechd/speechd.conf"
speech-dispatcher -s -t 0 -l 5 -L "$work/log" -C "$work/speechd" >/dev/null 2>&1 &
sleep 1

mkdir -p "$work/orca"
python3 - "$work/orca/user-settings.conf" "${KOLTSEGRAD_ORCA_SETTINGS:-{\}}" <<'PY'
import json, sys
profile = {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}
profile.update(json.loads(sys.argv[2]))
with open(sys.argv[1], "w") as f:
    json.dump({"general": {}, "pronunciations": {}, "keybindings": {},
               "profiles": {"default": profile}}, f)
PY
orca -u "$work/orca" --debug-file="$work/log/orca.log" >"$work/log/orca.out" 2>&1 &
orca=$!
sleep 6
# Orca refuses to start while another Orca of the same user runs, and then nothing
# would be heard: that is no result.
kill -0 "$orca" 2>/dev/null ||
  { echo "FAIL: Orca did not start (is another Orca of this user running?):" >&2
    cat "$work/log/orca.out" >&2; exit 1; }

"$program" >"$work/log/game.log" 2>&1 &
game=$!
sleep 6
xdotool key Return  # past the splash
sleep 4

# The shortest solution of three rings from the left peg to the right one, played with
# the game's keys: Left and Right step the magnet, Space switches it on and off.
magnet=1
keys=()
for move in "1 3" "1 2" "3 2" "1 3" "2 1" "2 3" "1 3"; do
  set -- $move
  for peg in "$1" "$2"; do
    while [ "$magnet" -lt "$peg" ]; do keys+=(Right); magnet=$((magnet + 1)); done
    while [ "$magnet" -gt "$peg" ]; do keys+=(Left); magnet=$((magnet - 1)); done
    keys+=(space)
  done
done
[ -z "${KOLTSEGRAD_ORCA_KEYS:-}" ] || read -r -a keys <<<"$KOLTSEGRAD_ORCA_KEYS"
for key in "${keys[@]}"; do
  xdotool key "$key"
  sleep "$pace"
done
sleep 12  # the victory window reads itself
kill -0 "$orca" 2>/dev/null || { echo "FAIL: Orca ended during the game" >&2; exit 1; }
python3 "$here/heard.py" "$work/log/speech-dispatcher.log"
kill "$game" 2>/dev/null || true
