#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 or 13 packages the game needs. Idempotent: when everything is
# present it only checks and returns.
#   (no option)      what building and playing need: tools/play.sh, tools/release.sh
#   --tests          also what the tests, the style checks and CI need: GoogleTest,
#                    virtual X servers and the desktops' window managers, the
#                    accessibility bus, clang for the sanitizers and the fuzzers,
#                    lintian, reuse, and a fresh Debian 13 made with debootstrap
#   --screen-reader  also what tests/a11y/orca_pace.sh needs to play the game under
#                    Orca by hand: Orca, speech-dispatcher with espeak-ng, a sound
#                    server and the ru_RU.UTF-8 locale
#   --windows        also the Windows cross-build's toolchain and Wine
#                    (tools/windows/packages.txt, by tools/windows/install-deps.sh)
set -euo pipefail
tests=0 screen_reader=0 windows=0
for option in "$@"; do
  case $option in
    --tests) tests=1 ;;
    --screen-reader) screen_reader=1 ;;
    --windows) windows=1 ;;  # see below
    *) echo "usage: $0 [--tests] [--screen-reader] [--windows]" >&2; exit 2 ;;
  esac
done
# --- the Windows toolchain: its own list and script, run after the rest ---
if [ "$windows" = 1 ]; then trap '[ $? -ne 0 ] || "$(dirname "$0")/windows/install-deps.sh"' EXIT; fi
# ---

packages=(
  # build; dpkg-dev (in build-essential) gives the package its flags and dependencies
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 libxcb1-dev
  libsdl2-mixer-dev libfluidsynth-dev libfluidsynth3 timgm6mb-soundfont
  # fonts standing in for the Windows faces (Cyrillic included)
  fonts-wine fonts-liberation2 fonts-dejavu-core fonts-comfortaa
  # the pictures are drawn from SVG when building
  librsvg2-bin
  # the release: its source from git, CPack's dependency scan runs file(1)
  git file
)

if [ "$tests" = 1 ]; then
  packages+=(
    clang libclang-rt-dev libgtest-dev libgmock-dev desktop-file-utils appstream python3
    # the window tests reach Qt's private headers, and see that no image plugin is loaded
    qt6-base-private-dev qt6-image-formats-plugins
    xvfb xauth xdotool x11-utils imagemagick icewm
    # the accessibility test: a D-Bus session with the AT-SPI bus, and its Python bindings
    dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi
    # the surroundings test's private sound server, killed and started again
    pulseaudio pulseaudio-utils
    # CI: Debian's package checker, licence checker, and a fresh Debian 13 to build and test in
    lintian reuse debootstrap
    # The window managers of the desktops the end-to-end tests play under (Xfce, KDE,
    # LXQt/LXDE, GNOME) and a Wayland compositor with XWayland; the same names on
    # Debian 12 and 13.
    xfwm4 kwin-x11 openbox mutter weston xwayland
    # The style checks of the test step (tools/check-style.sh).
    clang-format clang-tidy
  )
fi

if [ "$screen_reader" = 1 ]; then
  packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio
             pulseaudio-utils locales)
fi

# Orca speaks the language of the locale it runs in.
need_locale() {
  [ "$screen_reader" = 1 ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU.utf-\?8$'
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && ! need_locale; then
  echo "install-deps: all packages present"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run as root: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]} with sudo"
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if need_locale; then
  "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
