#!/usr/bin/env bash
# Installs what is needed, builds, checks the style (clang-format on the tree,
# clang-tidy on the changed files: tools/check-style.sh) and runs every test; then the
# same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer. The
# builds are the presets of CMakePresets.json. In CI (CI=true) it also builds every
# target in Release by the README's package commands, checks the package with lintian,
# installs and starts it, fuzzes the engine, and runs the install step and the first
# build and test pass once more in a fresh Debian 13 (tools/ci/debian13.sh). Warnings
# are errors in all of these.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

cmake --preset default
cmake --build --preset default
tools/check-style.sh build
ctest --preset default

if [ "${KOLTSEGRAD_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake --preset sanitize
  cmake --build --preset sanitize
  ctest --preset sanitize
fi

if [ "${CI:-}" = true ]; then
  # The build type packagers use, by the README's own commands; the compiler flag
  # stands in for the option, which those commands leave at its default.
  CXXFLAGS="${CXXFLAGS:-} -Werror" tools/ci/package_smoke.sh
  if [ -x tools/ci/fuzz.sh ]; then tools/ci/fuzz.sh; fi
  tools/ci/debian13.sh
fi
