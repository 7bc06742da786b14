#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into two throw-away trees, one with its own prefix and one
# staged with DESTDIR as a package would be, and checks what was installed: the
# program, the sounds it opens, the desktop entry, the metainfo and the icons, and
# that the written paths name the installed place, not the staging one.
#
# usage: check_install_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION "ICON SIZES" GAMES_DIR
set -euo pipefail
build=$1 source=$2 app_id=$3 version=$4 sizes=$5 games_dir=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# The value of a key in the [Desktop Entry] group.
desktop_key() {
  awk -v key="$2" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

# Width and height of a PNG, from its header.
png_size() {
  python3 - "$1" <<'EOF'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
    sys.exit("not a PNG")
print("%dx%d" % struct.unpack(">II", head[16:24]))
EOF
}

# The sound files the program opens, as its sources name them ("Snd\\MOVE.WAV").
mapfile -t sounds < <(grep -rhoP '"Snd(\\\\|/)\K[^"]+' "$source/ui" "$source/app" | sort -u)
[ ${#sounds[@]} -gt 0 ] || { echo "FAIL: found no sound file names in the sources" >&2; exit 1; }

# check_tree LABEL ROOT PREFIX: the files are under ROOT/PREFIX and belong in PREFIX.
check_tree() {
  local label="[$1]" root=$2 prefix=$3
  local share="$root$prefix/share"
  local program="$root$prefix/$games_dir/koltsegrad"
  local data="$share/koltsegrad"

  if [ -x "$program" ] && cmp -s "$program" "$build/koltsegrad"; then
    ok "$label program installed to $games_dir/"
  else
    fail "$label program missing or not the one built: $program"
  fi

  for s in "${sounds[@]}"; do
    if ! cmp -s "$data/Snd/$s" "$source/Snd/$s"; then
      fail "$label sound Snd/$s missing or different in $data"
    fi
  done
  ok "$label the ${#sounds[@]} sound files the program opens are in share/koltsegrad/Snd"
  [ ! -e "$root$prefix/libexec" ] && ok "$label nothing in libexec/" ||
    fail "$label something is installed to libexec/: $(ls -R "$root$prefix/libexec")"

  # Desktop entry.
  local desktop="$share/applications/$app_id.desktop"
  if [ ! -f "$desktop" ]; then
    fail "$label no desktop entry $desktop"
  else
    if command -v desktop-file-validate >/dev/null; then
      if desktop-file-validate "$desktop"; then ok "$label desktop-file-validate"; else fail "$label desktop-file-validate"; fi
    else
      echo "note: desktop-file-validate not installed, desktop entry not validated"
    fi
    local exec_value icon_value
    exec_value=$(desktop_key "$desktop" Exec)
    icon_value=$(desktop_key "$desktop" Icon)
    [ "$exec_value" = "$prefix/$games_dir/koltsegrad" ] && ok "$label Exec=$exec_value" ||
      fail "$label desktop Exec is '$exec_value', not the program $prefix/$games_dir/koltsegrad"
    ! grep -q '^Path=' "$desktop" && ok "$label no Path in the desktop entry" ||
      fail "$label the desktop entry has a Path: an exported entry cannot keep it"
    [ -z "$root" ] || ! grep -qF "$root" "$desktop" ||
      fail "$label the desktop entry names the staging folder"
    [ "$icon_value" = "$app_id" ] && ok "$label Icon=$icon_value" ||
      fail "$label desktop Icon is '$icon_value', not $app_id"
  fi

  # Icons.
  local size got
  for size in $sizes; do
    local png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    got=$( [ -f "$png" ] && png_size "$png" || echo missing)
    [ "$got" = "${size}x${size}" ] || fail "$label icon $png is $got, not ${size}x${size}"
  done
  ok "$label PNG icons at $sizes"
  cmp -s "$share/icons/hicolor/scalable/apps/$app_id.svg" "$source/assets/app_icon.svg" &&
    ok "$label scalable icon" || fail "$label scalable icon missing or not assets/app_icon.svg"

  # Metainfo.
  local metainfo="$share/metainfo/$app_id.metainfo.xml"
  if [ ! -f "$metainfo" ]; then
    fail "$label no metainfo $metainfo"
  else
    if command -v appstreamcli >/dev/null; then
      if bash "$source/tests/packaging/validate_metainfo.sh" "$metainfo"; then ok "$label appstreamcli validate"; else fail "$label appstreamcli validate"; fi
    else
      echo "note: appstreamcli not installed, metainfo not validated"
    fi
    local facts
    facts=$(python3 - "$metainfo" <<'EOF'
import sys, xml.etree.ElementTree as ET
c = ET.parse(sys.argv[1]).getroot()
print(c.findtext("id"))
print(c.findtext("launchable[@type='desktop-id']"))
print(c.findtext("provides/binary"))
print(c.find("releases/release").get("version"))
EOF
)
    { read -r id; read -r launchable; read -r binary; read -r release; } <<<"$facts"
    [ "$id" = "$app_id" ] || fail "$label metainfo id '$id'"
    [ -f "$share/applications/$launchable" ] || fail "$label metainfo launchable '$launchable' is not installed"
    [ -x "$root$prefix/$games_dir/$binary" ] || fail "$label metainfo provides binary '$binary', not in $games_dir/"
    [ "$release" = "$version" ] || fail "$label metainfo release '$release', project $version"
    ok "$label metainfo id, launchable, binary and release agree with what is installed"
  fi

  # The manual page, and the copyright and changelog as Debian keeps them: compressed
  # without a name or time stamp inside, so that the same text makes the same file.
  local man="$share/man/man6/koltsegrad.6.gz" doc="$share/doc/koltsegrad"
  local gz
  for gz in "$man" "$doc/changelog.gz"; do
    if [ -f "$gz" ] && gzip -t "$gz" && [ "$(od -An -tu4 -j4 -N4 "$gz" | tr -d ' ')" = 0 ] &&
       ! (( $(od -An -tu1 -j3 -N1 "$gz") & 8 )); then
      ok "$label ${gz#"$root$prefix/"}, compressed without name or time"
    else
      fail "$label ${gz#"$root$prefix/"} missing, broken, or with a name or time inside"
    fi
  done
  if [ -f "$man" ]; then
    local manual
    manual=$(gzip -dc "$man")
    grep -q "^\.TH KOLTSEGRAD 6 .*koltsegrad $version" <<<"$manual" &&
      grep -qF -- '\-\-help' <<<"$manual" && grep -qF -- '\-\-version' <<<"$manual" &&
      ok "$label manual page for $version names --help and --version" ||
      fail "$label manual page lacks its heading for $version or an option"
  fi
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$doc/copyright" 2>/dev/null && ok "$label machine-readable copyright" ||
    fail "$label no machine-readable $doc/copyright"
  [ -f "$doc/changelog.gz" ] && gzip -dc "$doc/changelog.gz" | sed -n 1p | grep -q "^koltsegrad ($version) " &&
    ok "$label changelog's newest entry is $version" || fail "$label changelog does not start at $version"

  # Nothing else that runs: the only ELF file is the program.
  local elves
  elves=$(find "$root$prefix" -type f -exec sh -c 'head -c4 "$1" | grep -q "ELF" && echo "$1"' _ {} \;)
  [ "$elves" = "$program" ] && ok "$label the program is the only binary installed" ||
    fail "$label binaries installed: $elves"
}

cmake --install "$build" --prefix "$work/own/opt/koltsegrad" >/dev/null
check_tree "own prefix" "" "$work/own/opt/koltsegrad"

DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
check_tree "staged in /usr" "$work/staged" /usr

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
