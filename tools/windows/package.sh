#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The second half of build.sh: builds the game against the cached libraries and makes
# koltsegrad-VERSION-win64.zip in <out>.
#   package.sh <qt prefix> <qt svg prefix, or empty> <sdl prefix> <out>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
qt=$1 svg=$2 sdl=$3 out=$4
triple=x86_64-w64-mingw32
build=${KOLTSEGRAD_WIN_BUILD:-$root/build-win}
jobs=${KOLTSEGRAD_WIN_JOBS:-2}
say() { echo "windows: $*" >&2; }

predrawn=ON
[ -z "$svg" ] || predrawn=OFF
roots="$qt;$sdl${svg:+;$svg}"
start=$(date +%s)
mkdir -p "$build"
KOLTSEGRAD_WIN_ROOTS="$roots" PKG_CONFIG_LIBDIR="$sdl/lib/pkgconfig" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DKOLTSEGRAD_TESTS=OFF -DKOLTSEGRAD_WERROR=ON -DKOLTSEGRAD_PREDRAWN_PICTURES=$predrawn \
  >"$build/configure.log" 2>&1 || { tail -30 "$build/configure.log" >&2; exit 1; }
KOLTSEGRAD_WIN_ROOTS="$roots" cmake --build "$build" --parallel "$jobs" --target koltsegrad
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
say "game built in $(($(date +%s) - start)) s"

name=koltsegrad-$version-win64
stage=$build/stage/$name
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
# The libraries the program needs, found beside it, and Qt's Windows platform
# plugin where Qt looks first, in the program's folder (no qt.conf needed).
gcc_dir=$(dirname "$($triple-g++-posix -print-libgcc-file-name)")
cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" \
  "/usr/$triple/lib/libwinpthread-1.dll" "$stage/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$stage/"
[ -z "$svg" ] || cp "$svg/bin/Qt6Svg.dll" "$stage/"
mkdir -p "$stage/platforms"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$sdl/bin/SDL2.dll" "$sdl/bin/SDL2_mixer.dll" "$stage/"
find "$stage" -iname '*.exe' -o -iname '*.dll' | xargs "$triple-strip" --strip-unneeded
# A text for players, in the form Notepad reads everywhere (UTF-8 with its mark,
# CRLF line ends).
printf '\xef\xbb\xbf' >"$stage/ПРОЧТИ.txt"
sed 's/$/\r/' "$here/ПРОЧТИ.txt" >>"$stage/ПРОЧТИ.txt"

mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$build/stage" && TZ=UTC zip -q -r -9 -X "$out/$name.zip" "$name")
say "$out/$name.zip: $(du -k "$out/$name.zip" | cut -f1) kB"
