#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds, checks the style (clang-format on the tree,
# clang-tidy on the changed files: tools/check-style.sh) and runs every test; then the
# same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer. The
# builds are the presets of CMakePresets.json. In CI (CI=true) it also builds every
# target in Release, makes the release by the README's package commands (twice, to
# see the same bytes), checks the package with lintian, installs and starts it, fuzzes
# the engine, and runs the install step and the first build and test pass once more in
# a fresh Debian 13 (tools/ci/debian13.sh), where this machine's package is installed
# and started too. Warnings are errors in all of these.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests

# In CI the fresh Debian 13 is made and given its packages in the background while
# this machine builds and tests (that part waits on the network, this on the
# processor); its own build and tests start once this machine's are done.
debian13_pid=
if [ "${CI:-}" = true ]; then
  debian13_log=$(mktemp /var/tmp/koltsegrad-debian13.XXXXXX.log)
  debian13_gate=$debian13_log.go
  # This machine's package, installed and started there too once the gate opens.
  debian13_deb=$debian13_log.deb
  KOLTSEGRAD_CHROOT_GATE=$debian13_gate KOLTSEGRAD_CHROOT_DEB=$debian13_deb \
    setsid nice -n 10 tools/ci/debian13.sh \
    >"$debian13_log" 2>&1 &
  debian13_pid=$!
  # Whatever ends this script ends the Debian 13 stage too, which cleans up after itself.
  # The script's own exit status is kept, not the stopped stage's.
  trap 'status=$?; [ -z "$debian13_pid" ] || { kill -TERM -- "-$debian13_pid" 2>/dev/null; wait "$debian13_pid" || true; }; exit $status' EXIT
fi

cmake --preset default
cmake --build --preset default
tools/check-style.sh build
# KOLTSEGRAD_SKIP_DESKTOPS=1 leaves out the matrix of desktops' window managers.
ctest --preset default ${KOLTSEGRAD_SKIP_DESKTOPS:+-LE desktops}

if [ "${KOLTSEGRAD_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake --preset sanitize
  cmake --build --preset sanitize
  ctest --preset sanitize
fi

if [ "${CI:-}" = true ]; then
  # The build type packagers use, by the README's own commands; the compiler flag
  # stands in for the option, which those commands leave at its default.
  # Every target in Release, tests included, as packagers' compilers see the code.
  cmake --preset release
  cmake --build --preset release
  CXXFLAGS="${CXXFLAGS:-} -Werror" KOLTSEGRAD_KEEP_DEB=$debian13_deb tools/ci/package_smoke.sh
  if [ -x tools/ci/fuzz.sh ]; then tools/ci/fuzz.sh; fi
  # The Windows build played under Wine, when its dependency cache is there.
  tools/windows/ci.sh
  touch "$debian13_gate"
  status=0
  wait "$debian13_pid" || status=$?
  debian13_pid=
  cat "$debian13_log"
  rm -f "$debian13_log" "$debian13_gate" "$debian13_deb"
  [ "$status" -eq 0 ] || { echo "FAIL: the Debian 13 stage" >&2; exit "$status"; }
fi
