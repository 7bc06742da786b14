#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The style checks of the test step: every C++ file of the tree against .clang-format,
# the files a change touches against .clang-tidy, and every file's copyright and
# licence (reuse lint, where the reuse tool is installed).
#   tools/check-style.sh [BUILD_DIR]   BUILD_DIR holds compile_commands.json (default build)
#   KOLTSEGRAD_TIDY_BASE=REV   what the change is measured from (default: see below)
#   KOLTSEGRAD_TIDY_ALL=1      every source file, not only the changed ones
# The change is what differs from the merge-base with main (committed or not); on main
# itself, or where there is no main, the last commit. A header counts through the
# source file of the same name beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "check-style: clang-format on ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

if command -v reuse >/dev/null; then
  echo "check-style: reuse lint"
  report=$(reuse lint 2>&1) || { echo "$report" >&2; exit 1; }
elif [ "${CI:-}" = true ]; then
  echo "check-style: reuse is not installed (tools/install-deps.sh --tests)" >&2
  exit 1
fi

[ -f "$build/compile_commands.json" ] ||
  { echo "check-style: $build/compile_commands.json is missing (configure first)" >&2; exit 1; }

if [ "${KOLTSEGRAD_TIDY_ALL:-0}" = 1 ]; then
  changed=("${sources[@]}")
else
  base=${KOLTSEGRAD_TIDY_BASE:-}
  if [ -z "$base" ]; then
    for main in main origin/main; do
      if git rev-parse -q --verify "$main^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$main")
        break
      fi
    done
    if [ -z "$base" ] || { [ "$base" = "$(git rev-parse HEAD)" ] && git diff --quiet HEAD; }; then
      base=$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)
    fi
  fi
  changed=()
  if [ -n "$base" ]; then
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
  fi
fi

# Only the source files the build knows: a header brings in its namesake.
declare -A seen=()
files=()
for f in "${changed[@]}"; do
  f=${f%.h}
  f=${f%.cpp}.cpp
  [ -z "${seen[$f]:-}" ] || continue
  seen[$f]=1
  grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && files+=("$f")
done

if [ ${#files[@]} -eq 0 ]; then
  echo "check-style: clang-tidy: no changed source files${base:+ since ${base:0:12}}"
  exit 0
fi
echo "check-style: clang-tidy on ${#files[@]} files${base:+ changed since ${base:0:12}}"
# One file a core; the counts of suppressed warnings on stderr say nothing. The
# compiler's own warnings are the build's to fail on (-Werror), not this step's.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet --extra-arg=-Wno-error -p "$build" 2>/dev/null
