#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and installs the Debian package exactly as the README says, validates the
# installed desktop entry and metainfo, checks that the program is hardened, then
# starts the game the way a desktop does, from the Exec of its desktop entry, in
# another folder, on a virtual X server: the splash must appear, a click must reveal
# the main window, Right must move the magnet one peg, no sound may be missing, and
# SIGTERM must end the game with exit code 0 within 5 s. The package is removed again
# at the end, whatever happened.
#
# usage: tools/ci/package_smoke.sh [BUILD_DIR]
#   Without BUILD_DIR, the README's "As a Debian package" commands run word for word
#   in a fresh clone of the committed tree (the release recipe, tools/release.sh, then
#   apt-get); CXXFLAGS from the environment apply, as they do for a packager. The
#   package must pass lintian without an error or a warning, and without a hardening
#   tag at --pedantic; the recipe, run once more in a second clone in another folder,
#   must make the same bytes.
#   With BUILD_DIR, the package is made from that build (configured if new).
#   KOLTSEGRAD_KEEP_DEB   a path to keep a copy of the package at
#   Needs root, or sudo, for apt-get.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
package=koltsegrad
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

ok() { echo "ok: $*"; }
die() { echo "FAIL: $*" >&2; exit 1; }

for tool in cmake cpack apt-get dpkg-query desktop-file-validate appstreamcli lintian Xvfb \
            xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the .deb from here as its own unprivileged user
installed_by_us=0
game=""
cleanup() {
  local status=$?
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  kill $(jobs -p) 2>/dev/null || true
  if [ "$installed_by_us" = 1 ]; then
    "${sudo[@]}" apt-get remove -y -qq "$package" >/dev/null 2>&1 || true
  fi
  if [ "$status" -ne 0 ] && [ -s "$work/game.log" ]; then
    echo "--- game output" >&2
    cat "$work/game.log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

is_installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; }

# --- Build and install the package -------------------------------------------------------
if is_installed; then
  echo "note: $package was installed before this run; removing it first"
  "${sudo[@]}" apt-get remove -y -qq "$package" >/dev/null
fi
installed_by_us=1
if [ -n "${1:-}" ]; then
  build=$(realpath -m "$1")
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" >/dev/null
  else
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" --target koltsegrad koltsegrad_icons >/dev/null
  rm -rf "$build/package"
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; die "cpack"; }
  debs=("$build"/package/${package}_*.deb)
  [ -f "${debs[0]}" ] || die "cpack made no .deb"
  cp "${debs[0]}" "$work/"
  deb="$work/$(basename "${debs[0]}")"
  chmod 644 "$deb"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$work/$(basename "${debs[0]}")" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; die "apt-get install"; }
  ok "package built from $build and installed"
else
  # The commands of the README's block, in a copy of the tracked files as they stand.
  commands=$(awk '/^### As a Debian package/ { section = 1; next }
                  section && /^```sh$/ { block = 1; next }
                  block && /^```$/ { exit }
                  block { print }' "$repo/README.md")
  grep -q 'release.sh' <<<"$commands" || die "no package commands found in README.md"
  git clone --quiet --no-hardlinks "$repo" "$work/source"
  echo "--- README, As a Debian package:"
  echo "$commands"
  # A script of its own, so that the first failing command stops it. The README's
  # "sudo apt" runs as root (through sudo only where we are not root), with -y for the
  # confirmation a person would type.
  {
    echo 'set -euo pipefail'
    echo 'as_root() { case $1 in apt|apt-get) local a=$1; shift; set -- "$a" -y "$@" ;; esac; '"${sudo[*]}"' "$@"; }'
    echo "${commands//sudo /as_root }"
  } >"$work/readme.sh"
  (cd "$work/source" && bash "$work/readme.sh") >"$work/readme.log" 2>&1 </dev/null ||
    { tail -50 "$work/readme.log" >&2; die "the README's package commands failed"; }
  ok "the README's package commands built and installed the package ($(grep -c '^\[' "$work/readme.log") build steps)"
  debs=("$work"/source/dist/${package}_*.deb)
  [ -f "${debs[0]}" ] || die "the README's commands left no .deb in dist/"
  deb=${debs[0]}

  # The same commit, another clone in another folder, another time: the same bytes.
  mkdir -p "$work/again/elsewhere"
  git clone --quiet --no-hardlinks "$repo" "$work/again/elsewhere/koltsegrad"
  (cd "$work/again/elsewhere/koltsegrad" && tools/release.sh) >"$work/again.log" 2>&1 ||
    { tail -30 "$work/again.log" >&2; die "the release recipe failed the second time"; }
  for made in "$deb" "$work"/source/dist/koltsegrad-*.tar.gz; do
    cmp "$made" "$work/again/elsewhere/koltsegrad/dist/$(basename "$made")" ||
      die "$(basename "$made") differs when made again from the same commit elsewhere"
  done
  ok "the release recipe made the same .deb and source tarball twice, in two folders"
fi
is_installed || die "$package is not installed after apt-get install"
[ -z "${KOLTSEGRAD_KEEP_DEB:-}" ] || cp "$deb" "$KOLTSEGRAD_KEEP_DEB"
ok "apt-get installed $package $(dpkg-query -W -f='${Version}' "$package")"

desktop=$(dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$' | head -1)
metainfo=$(dpkg -L "$package" | grep '^/usr/share/metainfo/.*\.xml$' | head -1)
[ -f "$desktop" ] || die "the package installs no desktop entry"
[ -f "$metainfo" ] || die "the package installs no AppStream metainfo"
desktop-file-validate "$desktop" || die "desktop-file-validate $desktop"
ok "desktop-file-validate $desktop"
bash "$repo/tests/packaging/validate_metainfo.sh" "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; die "appstreamcli validate $metainfo"; }
ok "appstreamcli validate --no-net $metainfo"
icon=$(sed -n 's/^Icon=//p' "$desktop" | head -1)
icons=$(dpkg -L "$package" | grep -c "^/usr/share/icons/hicolor/.*/apps/$icon\.\(png\|svg\)$" || true)
[ "$icons" -gt 0 ] || die "no hicolor icon named $icon installed"
ok "$icons hicolor icons named $icon"

# --- Debian's own checker ------------------------------------------------------------------
# Any error or warning fails; an override would need its reason on the line above it.
lintian_started=$(date +%s)
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; die "lintian $(basename "$deb")"; }
ok "lintian: no error or warning for $(basename "$deb") ($(($(date +%s) - lintian_started)) s)"

# --- Hardening -----------------------------------------------------------------------------
# Of the release recipe's package; a build given here has whatever flags it was made with.
# lintian reads the program's flags (BIND_NOW, fortified functions, PIE, RELRO); the stack
# protector shows as the program's use of __stack_chk_fail.
if [ -z "${1:-}" ]; then
  lintian --display-info --pedantic "$deb" >"$work/hardening.log" 2>&1 || true
  if grep -q 'hardening-' "$work/hardening.log"; then
    cat "$work/hardening.log" >&2
    die "lintian reports the program unhardened"
  fi
  program_in_deb="$work/hardening/usr/games/koltsegrad"
  dpkg-deb -x "$deb" "$work/hardening"
  # Read whole before grep looks: grep -q would end a pipe early, which pipefail reports.
  symbols=$(readelf --dyn-syms -W "$program_in_deb")
  dynamic=$(readelf -d "$program_in_deb")
  grep -q ' __stack_chk_fail' <<<"$symbols" || die "the program does not use the stack protector"
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || die "the program is not linked with BIND_NOW"
  ok "hardened: no lintian hardening tag at --pedantic, stack protector, BIND_NOW"
fi

# --- Exec of the desktop entry ---------------------------------------------------
entry_key() {
  awk -v key="$1" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$desktop"
}
exec_line=$(entry_key Exec)
[ -n "$exec_line" ] || die "no Exec in $desktop"
[ -z "$(entry_key Path)" ] || die "$desktop has a Path, which exported desktop entries cannot keep"
# The Exec value, quoted as the desktop entry rules say, without its field codes.
mapfile -d '' -t argv < <(python3 - "$exec_line" <<'EOF'
import shlex, sys
words = [w for w in shlex.split(sys.argv[1]) if not (len(w) == 2 and w[0] == "%")]
sys.stdout.write("".join(w.replace("%%", "%") + "\0" for w in words))
EOF
)
[ ${#argv[@]} -gt 0 ] || die "cannot read Exec=$exec_line"
ok "desktop entry: Exec=$exec_line, no Path"

# --- A virtual X server with a window manager ---------------------------------------------
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start"
exec 3>&-
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
if command -v icewm >/dev/null; then
  icewm >"$work/wm.log" 2>&1 &
  sleep 1
fi

# --- Start the game as the desktop would ----------------------------------------------------
# From a folder that holds no sounds: the program finds its own.
path=$work/elsewhere
mkdir "$path"
(cd "$path" && SDL_AUDIODRIVER=dummy exec "${argv[@]}") >"$work/game.log" 2>&1 &
game=$!

# The visible windows of the game with this exact title, one id a line.
visible_windows() {
  local id
  for id in $(xdotool search --all --pid "$game" --name "^$1\$" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' && echo "$id"
  done
  return 0
}

# While the splash is up it is the game's only visible window; the main window,
# which has the same title, is shown when the splash is clicked away.
splash=""
for _ in $(seq 150); do
  kill -0 "$game" 2>/dev/null || die "the game ended at start"
  splash=$(visible_windows 'Кольцеград')
  splash=${splash%%$'\n'*}  # the first; head would cut the loop's output short under pipefail
  [ -n "$splash" ] && break
  sleep 0.1
done
[ -n "$splash" ] || die "no window 'Кольцеград' became visible"
eval "$(xdotool getwindowgeometry --shell "$splash" | sed 's/^/splash_/')"
ok "splash window 'Кольцеград' is visible (${splash_WIDTH}x${splash_HEIGHT})"

[ "$(readlink "/proc/$game/cwd")" = "$path" ] || die "the game runs in $(readlink "/proc/$game/cwd"), not $path"
exe=$(readlink "/proc/$game/exe")
dpkg -S "$exe" 2>/dev/null | grep -q "^$package:" || die "the running program $exe is not from $package"
ok "the game runs $exe in $path"

sleep 0.5
xdotool mousemove --window "$splash" $((splash_WIDTH / 2)) $((splash_HEIGHT / 2)) click 1
main=""
for _ in $(seq 100); do
  windows=$(visible_windows 'Кольцеград')
  if ! grep -qx "$splash" <<<"$windows"; then
    main=$(head -1 <<<"$windows")
    [ -n "$main" ] && break
  fi
  sleep 0.1
done
[ -n "$main" ] || die "after a click on the splash no other window 'Кольцеград' is visible"
ok "a click closes the splash and shows the main window"

# --- Right moves the magnet one peg to the right ---------------------------------------------
# Seen from outside: between a picture of the window before the key and one after,
# two equal areas differ, one peg pitch apart, and what was at the left one before
# is at the right one after.
pitch=$(grep -oP 'PegPitch\s*=\s*\K[0-9]+' "$repo/ui/main/scene.h" || true)
[ -n "$pitch" ] || die "cannot read PegPitch from ui/main/scene.h"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
window_area="${WIDTH}x${HEIGHT}+${X}+${Y}"
import -window root -crop "$window_area" +repage "$work/before.png"
xdotool key Right  # to whatever has the keyboard: the main window, once shown
sleep 0.7
import -window root -crop "$window_area" +repage "$work/after.png"
convert "$work/before.png" "$work/after.png" -compose difference -composite -colorspace gray \
  -threshold 2% -define connected-components:verbose=true \
  -define connected-components:area-threshold=50 -connected-components 8 null: \
  >"$work/changes.txt" 2>&1 || die "cannot compare the pictures: $(cat "$work/changes.txt")"
# Changed areas as "width height x y".
mapfile -t changed < <(sed -n 's/^ *[0-9]*: \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) .* gray(255)$/\1 \2 \3 \4/p' \
                       "$work/changes.txt")
moved=""
for a in "${changed[@]}"; do
  for b in "${changed[@]}"; do
    read -r aw ah ax ay <<<"$a"
    read -r bw bh bx by <<<"$b"
    if [ $((bx - ax)) -eq "$pitch" ] && [ "$by" -eq "$ay" ] && [ "$bw" -eq "$aw" ] && [ "$bh" -eq "$ah" ]; then
      moved="$aw $ah $ax $ay"
    fi
  done
done
[ -n "$moved" ] || die "Right changed no two equal areas $pitch px apart: ${changed[*]:-nothing changed}"
read -r mw mh mx my <<<"$moved"
rmse() {  # rmse PICTURE1 X1 PICTURE2 X2: difference of the changed area at X1 and X2, 0..1
  convert "$1" -crop "${mw}x${mh}+$2+${my}" +repage "$work/area1.png"
  convert "$3" -crop "${mw}x${mh}+$4+${my}" +repage "$work/area2.png"
  # compare exits 1 when the pictures differ at all; only its figure counts here.
  { compare -metric RMSE "$work/area1.png" "$work/area2.png" null: 2>&1 || true; } |
    sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
carried=$(rmse "$work/before.png" "$mx" "$work/after.png" $((mx + pitch)))
stayed=$(rmse "$work/before.png" "$mx" "$work/before.png" $((mx + pitch)))
[ -n "$carried" ] && [ -n "$stayed" ] || die "cannot compare the changed areas"
python3 -c "import sys; sys.exit(0 if float('$carried') < 0.5 * float('$stayed') else 1)" ||
  die "the picture at the right area after Right is not the one from the left (rmse $carried vs $stayed)"
ok "Right moved the magnet ${mw}x${mh} px from x=$mx to x=$((mx + pitch)) in the window"

# --- SIGTERM ends the game cleanly -------------------------------------------------------------
kill -TERM "$game"
(sleep 5; kill -KILL "$game" 2>/dev/null) &
watchdog=$!
started=$(date +%s%N)
if wait "$game"; then code=0; else code=$?; fi
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
kill "$watchdog" 2>/dev/null || true
wait "$watchdog" 2>/dev/null || true
game=""
[ "$code" -ne 137 ] || die "the game did not end within 5 s of SIGTERM"
[ "$code" -eq 0 ] || die "after SIGTERM the game ended with code $code (143: no SIGTERM handler)"
ok "SIGTERM: exit code 0 after ${elapsed_ms} ms"
if grep -q "cannot open sound file" "$work/game.log"; then
  die "the game could not open its sounds: $(grep "cannot open sound file" "$work/game.log")"
fi
ok "no sound file reported missing"

# --- Leave the machine as it was -----------------------------------------------------------------
"${sudo[@]}" apt-get remove -y -qq "$package" >/dev/null
installed_by_us=0
! is_installed || die "$package is still installed after apt-get remove"
[ ! -e "$exe" ] || die "$exe is still there after apt-get remove"
ok "apt-get removed $package"
