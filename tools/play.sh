#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game from the folder that holds Snd/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target koltsegrad
exec ./build/koltsegrad
