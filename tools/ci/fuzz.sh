#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (the engine's and the song check's) with clang and runs each for a bounded time from
# its seed corpus. Any crash fails the step: the crashing input is copied into
# fuzz/regressions/<target>/, where the replay tests run it once it is committed.
#   FUZZ_SECONDS    time per target (default 60)
#   FUZZ_BUILD_DIR  build directory (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(fuzz_ring_count fuzz_engine_ops fuzz_song_check)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

status=0
summary=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  seeds=fuzz/corpus/$target
  saved=fuzz/regressions/$target
  corpus=$build/fuzz-corpus/$target      # grows between local runs, never in the source tree
  artifacts=$build/fuzz-artifacts/$target
  log=$build/fuzz-logs/$target.log
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"

  # Inputs that once crashed must pass before any new ground is searched.
  mapfile -t regressions < <(find "$saved" -maxdepth 1 -type f ! -name '.*' | sort)
  if [ ${#regressions[@]} -gt 0 ] &&
    ! "$binary" "${regressions[@]}" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    summary+=("$target: FAILED on a saved input in $saved (log: $log)")
    status=1
    continue
  fi

  rc=0
  "$binary" "$corpus" "$seeds" -max_total_time="$seconds" -max_len=256 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 \
    >>"$log" 2>&1 || rc=$?

  mapfile -t found < <(find "$artifacts" -maxdepth 1 -type f | sort)
  if [ "$rc" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    tail -n 40 "$log" >&2
    status=1
    if [ ${#found[@]} -eq 0 ]; then
      summary+=("$target: FAILED (exit $rc) without a crash input (log: $log)")
      continue
    fi
    mkdir -p "$saved"
    for input in "${found[@]}"; do
      cp "$input" "$saved/"
      summary+=("$target: CRASH, input saved as $saved/$(basename "$input") -- commit it")
    done
    continue
  fi

  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+')
  units=$(grep -oE 'corp: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+')
  summary+=("$target: ok, ${runs:-?} runs in ${seconds} s, coverage ${cov:-?}, corpus ${units:-?}")
done

printf '%s\n' "${summary[@]}"
exit "$status"
