#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and playing need, builds the game alone (no tests) in Release,
# and starts it. The game finds its sounds from its own place, whatever the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLTSEGRAD_TESTS=OFF
cmake --build build-play --target koltsegrad
exec ./build-play/koltsegrad "$@"
