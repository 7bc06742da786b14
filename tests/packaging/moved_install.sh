#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed game moved to another folder, and started from a folder that holds no
# sounds, finds its own: no sound is reported missing, and a step plays the step's
# cue (the disk audio driver writes it to a file).
#
# usage: moved_install.sh BUILD_DIR GAMES_DIR
set -euo pipefail
build=$1 games_dir=$2
screen=1024x768
no_game=1
program=""  # set below, once the install has moved
source "$(dirname "$0")/../e2e/session.sh"

cmake --install "$build" --prefix "$work/first/place" >/dev/null
mkdir -p "$work/moved"
mv "$work/first/place" "$work/moved/here"
rmdir "$work/first"
program="$work/moved/here/$games_dir/koltsegrad"
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }
mkdir "$work/elsewhere"

# XDG_DATA_DIRS names nothing of the game's, so only the program's own place can help.
cd "$work/elsewhere"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" XDG_DATA_DIRS=/nonexistent
start_game

splash=$(wait_for "Кольцеград")
sleep 0.5
xdotool key space  # any key passes the splash
for _ in $(seq 50); do
  xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
wait_for "Кольцеград" >/dev/null
sleep 0.5
before=$(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)
xdotool key Right  # to whatever has the keyboard: the main window
sleep 1.5

# The step's cue is the only sound of a step: anything but silence after the key.
python3 - "$work/audio.raw" "$before" <<'PY' || { cat "$work/game.log" >&2; exit 1; }
import sys
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]))
    after = f.read()
if not after.strip(b"\0"):
    sys.exit("FAIL: %d bytes of silence after Right: the step's cue did not play" % len(after))
print("ok: the step's cue played (%d bytes after the key)" % len(after))
PY
if grep -q "cannot open sound file" "$work/game.log"; then
  echo "FAIL: $(grep "cannot open sound file" "$work/game.log")" >&2
  exit 1
fi
echo "ok: no sound reported missing from the moved install started in another folder"
kill -TERM "$game"
expect_exit_zero
