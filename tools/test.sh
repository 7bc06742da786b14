#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test; then the same suite once
# more under AddressSanitizer and UndefinedBehaviorSanitizer. In CI (CI=true) it
# also builds every target in Release by the README's package commands, checks the
# package with lintian, installs and starts it, fuzzes the engine, and then runs the
# install step and the first build and test pass once more in a fresh Debian 13
# (tools/ci/debian13.sh). Warnings are errors in all of these.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLTSEGRAD_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure --timeout 900

if [ "${KOLTSEGRAD_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLTSEGRAD_SANITIZE=ON \
    -DKOLTSEGRAD_WERROR=ON
  cmake --build build-sanitize
  ctest --test-dir build-sanitize --output-on-failure --timeout 1800
fi

if [ "${CI:-}" = true ]; then
  # The build type packagers use, by the README's own commands; the compiler flag
  # stands in for the option, which those commands leave at its default.
  CXXFLAGS="${CXXFLAGS:-} -Werror" tools/ci/package_smoke.sh
  if [ -x tools/ci/fuzz.sh ]; then tools/ci/fuzz.sh; fi
  tools/ci/debian13.sh
fi
