#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game for 64-bit Windows on Debian 12 with MinGW-w64 and makes
# koltsegrad-VERSION-win64.zip in the current folder (or in $1).
#
# Qt, Qt SVG, SDL2 and SDL2_mixer are built once from Debian's own source packages
# into a cache outside the source tree, ${KOLTSEGRAD_WIN_CACHE:-~/.cache/koltsegrad-win},
# one folder per source version: a new version in the archive builds anew, an old
# one is reused. Qt takes about 25 minutes on two idle cores, the rest a few.
#
# Needs the toolchain of tools/windows/packages.txt and a deb-src entry for the
# mirror apt uses (tools/windows/install-deps.sh sets up both).
#   KOLTSEGRAD_WIN_JOBS   parallel jobs (default 2)
#   --deps-only           build the cache and stop
#   --if-cached           build the game only if the cache holds every library already;
#                         otherwise say so and end with code 3
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deps_only=0
if_cached=0
case ${1:-} in
  --deps-only) deps_only=1; shift ;;
  --if-cached) if_cached=1; shift ;;
esac
out=$(realpath -m "${1:-$PWD}")
cache=${KOLTSEGRAD_WIN_CACHE:-$HOME/.cache/koltsegrad-win}
jobs=${KOLTSEGRAD_WIN_JOBS:-2}
triple=x86_64-w64-mingw32
toolchain=$here/mingw-w64.cmake
mkdir -p "$cache/src"

say() { echo "windows: $*" >&2; }

# With --if-cached: a library that would have to be built ends the script.
must_build() {
  [ "$if_cached" = 0 ] && return 0
  say "$1 is not in the cache $cache"
  exit 3
}

# The version of a source package apt would fetch.
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Unpacks Debian's source of $1 (Debian's own patches applied) into $cache/src;
# prints the folder. False when the archive does not serve it.
fetch_source() {
  local package=$1 version=$2
  local dir=$cache/src/$package-$version
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && apt-get source -qq --only-source "$package=$version" >&2) || {
      rm -rf "$dir.tmp"
      return 1
    }
    mv "$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Applies tools/windows/patches/$1/*.patch to the source folder $2, once.
apply_patches() {
  local patch
  for patch in "$here/patches/$1"/*.patch; do
    [ -e "$patch" ] || continue
    [ -f "$2/.applied-$(basename "$patch")" ] && continue
    patch -d "$2" -p1 --forward --quiet <"$patch"
    touch "$2/.applied-$(basename "$patch")"
  done
}

# A key for the patches of $1: a change to them builds anew.
patches_key() {
  cat "$here/patches/$1"/*.patch 2>/dev/null | sha256sum | cut -c1-8
}

build_qt() {
  local version prefix src build
  version=$(source_version qt6-base)
  [ -n "$version" ] || { say "apt knows no source of qt6-base: is there a deb-src entry?"; exit 1; }
  prefix=$cache/qt6-base-$version-$(patches_key qt6-base)
  qt=$prefix
  [ -f "$prefix/.built" ] && return
  must_build "Qt $version"
  say "building Qt $version (about 25 minutes)"
  src=$(fetch_source qt6-base "$version")
  apply_patches qt6-base "$src"
  build=$cache/build/qt6-base
  rm -rf "$build" "$prefix"
  mkdir -p "$build"
  # Only what the game uses: Widgets on the Windows platform, no network, SQL,
  # printing, D-Bus or OpenGL. The image and font libraries are Qt's own copies.
  # Debian's source leaves out the tablet (Wintab) headers; its Direct2D paint
  # engine does not build with MinGW's headers.
  (cd "$build" && \
    "$src/configure" -prefix "$prefix" -release -xplatform win32-g++ \
    -qt-host-path /usr -nomake examples -nomake tests \
    -no-dbus -no-opengl -no-icu -no-glib -no-openssl -no-zstd -no-feature-sql -no-feature-network \
    -no-feature-printsupport -no-feature-testlib -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent -no-feature-direct2d \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -G Ninja >"$build/configure.log" 2>&1) || {
    tail -40 "$build/configure.log" >&2
    exit 1
  }
  nice -n 10 cmake --build "$build" --parallel "$jobs" >"$build/build.log" 2>&1 || {
    tail -40 "$build/build.log" >&2
    exit 1
  }
  cmake --install "$build" >"$build/install.log" 2>&1
  rm -rf "$build"
  touch "$prefix/.built"
}

# Qt SVG where the archive serves its source; otherwise the game is built without it
# and its pictures are drawn beforehand (KOLTSEGRAD_PREDRAWN_PICTURES). A source
# refused once is not asked for again in that version (remove the .unserved mark).
build_qt_svg() {
  local version prefix src build
  svg=
  version=$(source_version qt6-svg)
  [ -n "$version" ] || return 0
  prefix=$cache/qt6-svg-$version-on-$(basename "$qt")
  if [ ! -f "$prefix/.built" ]; then
    [ ! -f "$cache/qt6-svg-$version.unserved" ] || return 0
    if ! src=$(fetch_source qt6-svg "$version"); then
      touch "$cache/qt6-svg-$version.unserved"
      say "the archive did not serve qt6-svg $version: the pictures are drawn at build time"
      return 0
    fi
    must_build "Qt SVG $version"
    say "building Qt SVG $version"
    build=$cache/build/qt6-svg
    rm -rf "$build" "$prefix"
    KOLTSEGRAD_WIN_ROOTS="$qt" nice -n 10 "$qt/bin/qt-cmake" -S "$src" -B "$build" -G Ninja \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_STAGING_PREFIX="$prefix" \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >"$cache/qt6-svg.log" 2>&1 &&
      nice -n 10 cmake --build "$build" --parallel "$jobs" >>"$cache/qt6-svg.log" 2>&1 &&
      cmake --install "$build" >>"$cache/qt6-svg.log" 2>&1 || {
      tail -30 "$cache/qt6-svg.log" >&2
      exit 1
    }
    rm -rf "$build"
    touch "$prefix/.built"
  fi
  svg=$prefix
}

# SDL2, and SDL2_mixer with only what the game plays: wave files, and MIDI through
# the system's own synthesiser (winmm). No FluidSynth: it needs GLib, which Debian
# does not build for MinGW.
build_sdl() {
  local sdl_version mixer_version src
  sdl_version=$(source_version libsdl2)
  mixer_version=$(source_version libsdl2-mixer)
  sdl=$cache/sdl2-$sdl_version-mixer-$mixer_version
  [ -f "$sdl/.built" ] && return
  must_build "SDL2 $sdl_version"
  say "building SDL2 $sdl_version and SDL2_mixer $mixer_version"
  rm -rf "$sdl" "$cache/build/sdl2" "$cache/build/sdl2-mixer"
  src=$(fetch_source libsdl2 "$sdl_version")
  {
    cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl" -DSDL_SHARED=ON \
      -DSDL_STATIC=OFF -DSDL_TEST=OFF &&
      nice -n 10 cmake --build "$cache/build/sdl2" --parallel "$jobs" &&
      cmake --install "$cache/build/sdl2"
  } >"$cache/sdl2.log" 2>&1 || { tail -30 "$cache/sdl2.log" >&2; exit 1; }
  src=$(fetch_source libsdl2-mixer "$mixer_version")
  {
    KOLTSEGRAD_WIN_ROOTS="$sdl" cmake -S "$src" -B "$cache/build/sdl2-mixer" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$sdl" -DCMAKE_PREFIX_PATH="$sdl" -DBUILD_SHARED_LIBS=ON \
      -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
      -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON \
      -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_TIMIDITY=OFF \
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OGG=OFF &&
      nice -n 10 cmake --build "$cache/build/sdl2-mixer" --parallel "$jobs" &&
      cmake --install "$cache/build/sdl2-mixer"
  } >"$cache/sdl2-mixer.log" 2>&1 || { tail -30 "$cache/sdl2-mixer.log" >&2; exit 1; }
  rm -rf "$cache/build/sdl2" "$cache/build/sdl2-mixer"
  touch "$sdl/.built"
}

start=$(date +%s)
build_qt
build_qt_svg
build_sdl
say "cache ready in $(($(date +%s) - start)) s: $cache"
[ "$deps_only" = 0 ] || exit 0

exec "$here/package.sh" "$qt" "$svg" "$sdl" "$out"
