#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and tests the game on a fresh Debian 13 as a new user would: a minimal
# system made by debootstrap from the mirror this machine's apt uses, a clean clone
# of the committed tree, then tools/install-deps.sh and the normal build and test
# pass with warnings as errors. The sanitizer, package and fuzz passes run once, on
# this machine, not here. Mounts and the system made are removed at the end, also
# when something fails.
#
# usage: tools/ci/debian13.sh        (as root)
#   KOLTSEGRAD_CHROOT_SUITE   the release to make (default: trixie)
#   KOLTSEGRAD_CHROOT_DIR     where to make it (default: a new folder in /var/tmp)
#   KOLTSEGRAD_CHROOT_KEEP=1  keep it afterwards, for a look inside
#   KOLTSEGRAD_CHROOT_DEB     a package made outside, installed and started after the
#                             tests (it must exist once the gate opens)
#   KOLTSEGRAD_CHROOT_GATE    a file: once the system and its packages are in place,
#                             wait until this file exists before building; so that
#                             the downloads run beside the machine's own build
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
suite=${KOLTSEGRAD_CHROOT_SUITE:-trixie}

die() { echo "FAIL: $*" >&2; exit 1; }
stamp() { echo "--- $(date -u +%H:%M:%S) $*"; }

[ "$(id -u)" -eq 0 ] || die "making a chroot needs root"
for tool in debootstrap git chroot mount umount findmnt; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

# The Debian mirror apt uses here: the first main archive (not security, updates or
# backports) in apt's sources, in the deb822 or the one-line format.
mirror() {
  local f
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case $f in
      *.sources)  # one stanza per paragraph
        awk 'BEGIN { RS = ""; FS = "\n" }
             { types = uri = suite = ""; enabled = 1
               for (i = 1; i <= NF; i++) {
                 n = split($i, w, /[ \t]+/)
                 if (w[1] == "Types:") for (j = 2; j <= n; j++) if (w[j] == "deb") types = "deb"
                 if (w[1] == "URIs:") uri = w[2]
                 if (w[1] == "Suites:") suite = w[2]
                 if (w[1] == "Enabled:" && w[2] == "no") enabled = 0
               }
               if (enabled && types == "deb" && uri != "" && suite !~ /-/) print uri }' "$f" ;;
      *)
        awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                           if ($(i + 1) !~ /-/) print $i }' "$f" ;;
    esac
  done | sed -n 1p
  shopt -u nullglob
}
url=$(mirror) || true
[ -n "$url" ] || die "found no Debian archive in apt's sources"

root=${KOLTSEGRAD_CHROOT_DIR:-$(mktemp -d /var/tmp/koltsegrad-$suite.XXXXXX)}
mkdir -p "$root"
chmod 755 "$root"  # a system's root folder; apt's own user must get through it
root=$(cd "$root" && pwd)
[ "$root" != / ] || die "refusing to use / as the chroot"

# Whatever still runs inside (an X server, a D-Bus daemon), then the mounts, deepest
# first; the tree is removed only once nothing is mounted in it.
cleanup() {
  local status=$? pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  sleep 0.5
  local mounts
  mapfile -t mounts < <(findmnt -rn -o TARGET | grep -F "$root/" | sort -r)
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" || true; done
  if findmnt -rn -o TARGET | grep -qF "$root/"; then
    echo "note: something is still mounted under $root; left in place" >&2
  elif [ "${KOLTSEGRAD_CHROOT_KEEP:-0}" = 1 ]; then
    echo "note: the chroot is kept at $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$(date +%s)
stamp "debootstrap --variant=minbase $suite from $url into $root"
debootstrap --variant=minbase "$suite" "$root" "$url" >"$root.debootstrap.log" 2>&1 ||
  { tail -30 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; die "debootstrap"; }
rm -f "$root.debootstrap.log"
made=$(date +%s)

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind /dev/shm "$root/dev/shm"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# A clean clone of what is committed, owned by root like the rest of the system.
git clone --quiet --no-hardlinks "$repo" "$root/root/koltsegrad"
stamp "cloned $(git -C "$root/root/koltsegrad" log -1 --format='%h %s' | cut -c1-72)"

# The user's PATH and locale, nothing else of this machine's environment.
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
stamp "tools/install-deps.sh --tests in Debian $suite"
# apt's screenfuls go to a log of their own, shown when the step fails.
inside bash -c 'cd /root/koltsegrad && tools/install-deps.sh --tests' >"$root.install-deps.log" 2>&1 ||
  { tail -40 "$root.install-deps.log" >&2; rm -f "$root.install-deps.log"; die "tools/install-deps.sh failed in Debian $suite"; }
rm -f "$root.install-deps.log"
installed=$(date +%s)
if [ -n "${KOLTSEGRAD_CHROOT_GATE:-}" ]; then
  stamp "waiting for $KOLTSEGRAD_CHROOT_GATE"
  while [ ! -e "$KOLTSEGRAD_CHROOT_GATE" ]; do sleep 2; done
fi
waited=$(date +%s)

# The sanitizer pass and the desktops' window managers run once, on this machine;
# the style is checked here with this release's clang-format, and clang-tidy on no
# files (its findings are the change's, judged once).
stamp "tools/test.sh in Debian $suite, sanitizer pass and desktop matrix left out"
inside KOLTSEGRAD_SKIP_SANITIZERS=1 KOLTSEGRAD_SKIP_DESKTOPS=1 KOLTSEGRAD_TIDY_BASE=HEAD \
  bash -c 'cd /root/koltsegrad && tools/test.sh' || die "tools/test.sh failed in Debian $suite"

# The package made on the machine that runs this (Debian 12 in CI) installs here: its
# Depends resolve through the renamed libraries' Provides. Started once, offscreen, it
# must find its sounds and end cleanly on SIGTERM.
if [ -n "${KOLTSEGRAD_CHROOT_DEB:-}" ]; then
  [ -f "$KOLTSEGRAD_CHROOT_DEB" ] || die "no package at $KOLTSEGRAD_CHROOT_DEB to install"
  stamp "installing $(basename "$KOLTSEGRAD_CHROOT_DEB") from the machine outside"
  cp "$KOLTSEGRAD_CHROOT_DEB" "$root/tmp/koltsegrad.deb"
  chmod 644 "$root/tmp/koltsegrad.deb"
  inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    /tmp/koltsegrad.deb >"$root.deb.log" 2>&1 ||
    { tail -30 "$root.deb.log" >&2; rm -f "$root.deb.log"; die "the outside package does not install in Debian $suite"; }
  rm -f "$root.deb.log"
  inside bash -c 'cd /tmp; QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy /usr/games/koltsegrad \
                    >/tmp/game.log 2>&1 & game=$!; sleep 4; kill -TERM $game; wait $game; code=$?
                  cat /tmp/game.log; ! grep -q "cannot open sound file" /tmp/game.log && exit $code' ||
    die "the outside package's game did not start and end cleanly in Debian $suite"
  echo "ok: Debian $suite: the outside package installed, started, found its sounds, ended with 0"
fi

echo "ok: Debian $suite: install-deps, build and tests passed" \
     "(debootstrap $((made - started)) s, install-deps $((installed - made)) s," \
     "build and tests $(($(date +%s) - waited)) s)"
