#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the toolchain of the Windows build (packages.txt) and adds deb-src
# entries for the mirrors apt already uses, so that build.sh can fetch Debian's
# sources. Idempotent.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

mapfile -t packages < <(grep -v '^#' "$here/packages.txt" | grep .)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The same mirrors and suites as the binary packages, for sources.
sources=/etc/apt/sources.list.d/koltsegrad-deb-src.sources
added=0
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:'; then
  for list in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [ -f "$list" ] || continue
    if [[ $list == *.sources ]]; then
      sed -n '/^Types:/,/^$/p' "$list" | sed 's/^Types:.*/Types: deb-src/'
    else
      sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' "$list"
    fi
  done | "${as_root[@]}" tee "$sources" >/dev/null
  added=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$added" = 1 ]; then
  "${as_root[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine under the Russian locale of the players' machines (its code page 1251): with the
# locale missing, Wine writes the windows' Cyrillic titles as "?" for the X tools.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
echo "windows install-deps: ready"
