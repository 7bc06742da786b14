#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server with a window manager: under_wm.sh WM COMMAND...
set -euo pipefail
wm=$1
shift
screen=1024x768
no_game=1
program=
# shellcheck source=tests/e2e/session.sh
source "$(dirname "$0")/session.sh"
status=0
"$@" || status=$?
exit "$status"
