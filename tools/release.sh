#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a release of the committed tree (HEAD), in dist/:
#   koltsegrad-VERSION.tar.gz        the source, by git archive
#   koltsegrad_VERSION_ARCH.deb      the Debian package, built from that source in
#                                    Release with Debian's hardening flags
# The same commit gives the same bytes, wherever the checkout lies and whenever it is
# built: every time stamp is the commit's (SOURCE_DATE_EPOCH) and no folder's name
# reaches the program.
#
# usage: tools/release.sh [VERSION]
#   VERSION, when given, must be the project's (project() in CMakeLists.txt), which
#   the changelog's newest entry names too; the release is refused otherwise.
#   KOLTSEGRAD_DIST   where to put the files (default: dist/ in the checkout)
#   CXXFLAGS          added after Debian's flags (CI adds -Werror)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
die() { echo "release: $*" >&2; exit 1; }

for tool in git cmake cpack dpkg-buildflags gzip tar; do
  command -v "$tool" >/dev/null || die "$tool is not installed (tools/install-deps.sh)"
done
version=$(git show HEAD:CMakeLists.txt |
          sed -n 's/^project(koltsegrad VERSION \([0-9][0-9.]*\) .*/\1/p')
[ -n "$version" ] || die "no project version in CMakeLists.txt"
[ -z "${1:-}" ] || [ "$1" = "$version" ] ||
  die "the project's version is $version, not $1: change it in CMakeLists.txt and packaging/changelog"
git show HEAD:packaging/changelog | sed -n 1p | grep -q "^koltsegrad ($version) " ||
  die "packaging/changelog's newest entry is not $version"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "release: note: uncommitted changes are left out; the release is of HEAD" >&2

dist=$(realpath -m "${KOLTSEGRAD_DIST:-$repo/dist}")
mkdir -p "$dist"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
# rcc stamps each resource with its file's time unless told otherwise.
export QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH

name=koltsegrad-$version
tarball=$dist/$name.tar.gz
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "release: $tarball"

# The package is built from the tarball, in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work"
source_dir=$work/$name
cd "$source_dir"
# Debian's flags with every hardening feature: stack protector, _FORTIFY_SOURCE,
# PIE and BIND_NOW. dpkg-buildflags maps the folder it runs in to "." in the debug
# information and in __FILE__; the build folder lies inside it. CMake reads no
# CPPFLAGS, so they go with the compiler's flags.
caller_cxxflags=${CXXFLAGS:-}
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS $caller_cxxflags"
export LDFLAGS
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLTSEGRAD_TESTS=OFF >/dev/null
cmake --build build --target koltsegrad
cpack --config build/CPackConfig.cmake -G DEB -B build/package >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; die "cpack failed"; }
debs=(build/package/koltsegrad_*.deb)
[ -f "${debs[0]}" ] || die "cpack made no .deb"
cp "${debs[0]}" "$dist/"
echo "release: $dist/$(basename "${debs[0]}")"
