#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build into a throw-away folder and checks it:
# its control fields; that it holds exactly what an install to /usr holds; that
# the desktop entry inside names files the package installs; and
# that Depends names every package the program needs on this machine: the
# libraries it links, the Qt platform plugin, the soundfont, and the fonts.
#
# usage: check_deb.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
build=$1 source=$2 app_id=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
ok "cpack made $(basename "$deb")"

# --- Control fields ----------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  local got
  got=$(field "$1")
  [ "$got" = "$2" ] && ok "$1: $got" || fail "$1 is '$got', not '$2'"
}
expect_field Package koltsegrad
expect_field Version "$version"
expect_field Maintainer "Telvorin <games@example.org>"
expect_field Section games
expect_field Architecture "$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "koltsegrad_${version}_$(dpkg --print-architecture).deb" ] &&
  ok "file name follows Debian's name_version_arch.deb" || fail "file name $(basename "$deb")"

# --- Contents: the same files as an install to /usr ----------------------------------
dpkg-deb -x "$deb" "$work/unpacked"
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/unpacked" && find . ! -type d | sort) >"$work/in-package"
(cd "$work/staged" && find . ! -type d | sort) >"$work/in-install"
if diff -u "$work/in-install" "$work/in-package" >"$work/contents.diff"; then
  ok "package holds exactly the $(wc -l <"$work/in-package") files an install to /usr holds"
else
  fail "package contents differ from an install to /usr:"; cat "$work/contents.diff" >&2
fi
if grep -qv '^\./usr/' "$work/in-package"; then
  fail "files outside /usr: $(grep -v '^\./usr/' "$work/in-package" | tr '\n' ' ')"
else
  ok "every file lies under /usr"
fi

# The paths the desktop entry names are in the package.
desktop="$work/unpacked/usr/share/applications/$app_id.desktop"
named=$(sed -n 's/^\(Exec\|TryExec\|Path\)=//p' "$desktop" 2>/dev/null || true)
count=0
while read -r path; do
  [ -n "$path" ] || continue
  count=$((count + 1))
  [ -e "$work/unpacked$path" ] || fail "'$path', named by the desktop entry, is not in the package"
done <<<"$named"
[ "$count" -eq 2 ] && ok "the desktop entry names the program twice (Exec, TryExec), in the package" ||
  fail "expected the desktop entry's Exec and TryExec and no Path, found $count paths"

# --- Depends ---------------------------------------------------------------------------
depends=$(field Depends)
declare -A declared=()
while read -r entry; do
  for alternative in ${entry//|/ }; do
    name=${alternative%%(*}; name=${name// /}
    [ -n "$name" ] && declared[$name]=1
  done
done < <(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g')

owner() {  # the installed package that owns a file, found under its /usr-merged names too
  local path=$1 candidates=("$1") found
  local real; real=$(readlink -f "$1")
  candidates+=("$real" "${real#/usr}" "/usr${real}")
  for c in "${candidates[@]}"; do
    found=$(dpkg -S "$c" 2>/dev/null | awk -F: 'NR == 1 { print $1 }') && [ -n "$found" ] && { echo "$found"; return 0; }
  done
  return 1
}

need() {  # need WHAT FILE: the package owning FILE must be in Depends
  local package
  if ! package=$(owner "$2"); then
    fail "$1: no installed package owns $2"
    return
  fi
  [ -n "${declared[$package]:-}" ] && ok "Depends has $package ($1)" ||
    fail "Depends lacks $package, which provides $1 ($2)"
}

# The given field of the first line whose first field is NAME. It reads its input to the
# end: a reader that quits early would kill a long writer with SIGPIPE, which pipefail
# and set -e turn into a silent exit of this script.
first_match() {
  awk -v s="$1" -v f="$2" '!done && $1 == s { print (f == "NF" ? $NF : $f); done = 1 }'
}

program="$work/unpacked/usr/games/koltsegrad"
mapfile -t linked < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1 " " $3 }')
mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ ${#needed[@]} -gt 0 ] || fail "the program links no libraries?"
for soname in "${needed[@]}"; do
  path=$(printf '%s\n' "${linked[@]}" | first_match "$soname" 2)
  [ -n "$path" ] && need "$soname" "$path" || fail "$soname is not found on this machine"
done

# The sound libraries, loaded when the sound is first needed (named in media/CMakeLists.txt).
mapfile -t loaded < <(sed -n 's/.*set([a-z_]*library "\(lib[^"]*\.so\.[^"]*\)").*/\1/p' \
                        "$source/media/CMakeLists.txt")
[ ${#loaded[@]} -gt 0 ] || fail "no sound library names in media/CMakeLists.txt"
# ldconfig lives in /sbin, which a normal user's PATH may lack.
ldconfig=$(PATH="$PATH:/usr/sbin:/sbin" command -v ldconfig) || fail "ldconfig is not installed"
for soname in "${loaded[@]}"; do
  path=$("$ldconfig" -p | first_match "$soname" NF)
  [ -n "$path" ] && need "$soname, loaded at run time" "$path" || fail "$soname is not found on this machine"
done

# The platform plugin lies beside the Qt libraries the program links.
qtcore=$(printf '%s\n' "${linked[@]}" | awk '!done && $1 ~ /^libQt6Core/ { print $2; done = 1 }')
plugin="$(dirname "$(readlink -f "$qtcore")")/qt6/plugins/platforms/libqxcb.so"
[ -f "$plugin" ] && need "the X11 platform plugin" "$plugin" || fail "no Qt X11 platform plugin at $plugin"

# The first soundfont the sound layer looks for that this machine has.
soundfont=""
while read -r candidate; do
  [ -f "$candidate" ] && { soundfont=$candidate; break; }
done < <(sed -n '/kSoundFonts\[\]/,/};/s/.*"\(\/[^"]*\)".*/\1/p' "$source/media/audio_platform.cpp")
[ -n "$soundfont" ] && need "the General MIDI soundfont" "$soundfont" || fail "none of the soundfonts the game looks for is installed"

# The fonts: the files the program loads itself, and the families it substitutes.
# The folder under the system's data folder (/usr/share) where the program looks for them.
font_dir=/usr/share$(grep -oP 'QStringLiteral\("\K/[^"]*fonts/' "$source/ui/widgets/platform.cpp" | head -1)
fonts=0
for file in $(grep -oP '\{\s*\K"[^}]*\.ttf"[^}]*(?=\})' "$source/ui/widgets/platform.cpp" | grep -oP '"\K[^"]+'); do
  [ -f "$font_dir$file" ] && { need "font $file" "$font_dir$file"; fonts=$((fonts + 1)); }
done
while read -r family; do
  # The face fontconfig picks for the family, if this machine has the family at all.
  found="" file=""
  IFS='|' read -r found file < <(fc-match -f '%{family[0]}|%{file}\n' "$family") || true
  [ "$found" = "$family" ] && { need "font family $family" "$file"; fonts=$((fonts + 1)); }
done < <(grep -oP 'insertSubstitutions\("[^"]+",\s*\{\K[^}]*' "$source/ui/widgets/classic.cpp" |
         grep -oP '"\K[^"]+' | sort -u)
[ "$fonts" -gt 0 ] || fail "found none of the program's fonts on this machine"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
