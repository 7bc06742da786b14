#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up, input latency, idle load, peak memory and victory figures of the game,
# side by side with a minimal Qt Widgets window built by the same toolchain, on a
# private Xvfb display. Prints one table of medians with each target and PASS/MISS.
# See docs/benchmark.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export LC_ALL=C

# A player's desktop has a session bus. Without one, SDL starts a bus of its own
# (dbus-launch --autolaunch) while the audio device opens, and the figures would time
# that start instead of the game's.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${KOLTSEGRAD_BENCH_ON_BUS:-}" ] &&
  command -v dbus-run-session >/dev/null; then
  KOLTSEGRAD_BENCH_ON_BUS=1 exec dbus-run-session -- bash "$root/tools/bench.sh" "$@"
fi

runs=7
startup_runs=15
idle_runs=3
idle_seconds=60
inputs=2000
build_dir=build-bench
build=1
use_wm=0

usage() {
  cat <<EOF
usage: tools/bench.sh [options]
  --startup-runs N   start-ups of the floor and of the game for figure 1 (default $startup_runs)
  --runs N           runs of each memory, audio, input and victory figure (default $runs)
  --idle-runs N      runs of the idle figure (default $idle_runs)
  --idle-seconds S   length of one idle measurement (default $idle_seconds)
  --inputs N         keys per input-latency run (default $inputs)
  --build-dir DIR    build folder (default $build_dir, RelWithDebInfo)
  --no-build         use the programs already built there
  --wm               run icewm on the display (default: no window manager)
  --quick            --startup-runs 5 --runs 3 --idle-runs 1 --idle-seconds 10 --inputs 500
EOF
}

while [ $# -gt 0 ]; do
  case $1 in
    --startup-runs) startup_runs=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --idle-runs) idle_runs=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    --inputs) inputs=$2; shift 2 ;;
    --build-dir) build_dir=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --wm) use_wm=1; shift ;;
    --quick) startup_runs=5; runs=3; idle_runs=1; idle_seconds=10; inputs=500; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (tools/install-deps.sh --tests)" >&2; exit 1; }
done

if [ "$build" = 1 ]; then
  echo "bench: building in $build_dir" >&2
  # A folder of its own by default; one already configured is built as it is.
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKOLTSEGRAD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build_dir" --target bench_all >/dev/null
fi
game=$root/$build_dir/koltsegrad
floor=$root/$build_dir/bench/bench_floor
floor_audio=$root/$build_dir/bench/bench_floor_audio
game_bench=$root/$build_dir/bench/bench_game
fluid_rest=$root/$build_dir/bench/bench_fluid_rest
audio_costs=$root/$build_dir/bench/bench_audio_costs
for program in "$game" "$floor" "$floor_audio" "$game_bench" "$fluid_rest" "$audio_costs"; do
  [ -x "$program" ] || { echo "bench: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
started=()  # every process this script started, ended on the way out
cleanup() {
  local p
  for p in "${started[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The display: 1024 x 768, like the end-to-end tests.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
started+=($!)
disown $!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
if [ "$use_wm" = 1 ]; then
  icewm >"$work/wm.log" 2>&1 &
  started+=($!)
  disown $!
  sleep 1
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The sound driver of every run but the one that tries the system's own: the dummy
# driver opens everywhere, so the mixer and the synthesiser of the victory music do
# their whole work even on a machine without a sound card. SDL_AUDIODRIVER set by
# the caller wins.
system_audio_driver=${SDL_AUDIODRIVER-}
audio_driver=${SDL_AUDIODRIVER:-dummy}
export SDL_AUDIODRIVER=$audio_driver

# ---------------------------------------------------------------------------------
# Helpers.

median() {  # numbers as arguments
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
          else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

maximum() {
  printf '%s\n' "$@" | sort -g | tail -n 1
}

field() {  # key=value out of a line
  sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"
}

# Starts a program with the first-paint report on; the moment of its exec is kept in
# $out.t0 (µs since the epoch, taken in the child right before exec). Sets $pid and
# $out. Disowned, so that the shell does not announce the kill at the end.
launch() {  # name program [args]
  local name=$1
  shift
  out=$work/$name.out
  (
    export KOLTSEGRAD_BENCH_FIRST_PAINT=1
    t0=$EPOCHREALTIME
    printf '%s\n' "${t0/./}" >"$out.t0"
    exec "$@" >"$out" 2>"$out.err"
  ) &
  pid=$!
  disown "$pid"
  started+=("$pid")
}

wait_for() {  # file pattern seconds; prints the first matching line
  local tries=$(($3 * 100))
  for _ in $(seq "$tries"); do
    if grep -q -- "$2" "$1" 2>/dev/null; then
      grep -m1 -- "$2" "$1"
      return 0
    fi
    sleep 0.01
  done
  return 1
}

# Milliseconds from the exec to the first paint of window class $2.
first_paint_ms() {  # out-file class
  local line t0
  line=$(wait_for "$1" "first-paint $2 " 10) || return 1
  t0=$(cat "$1.t0")
  awk -v t0="$t0" -v t1="$(awk '{ print $4 }' <<<"$line")" 'BEGIN { printf "%.1f\n", (t1 - t0) / 1000 }'
}

hwm_kb() {
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

rss_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# SIGTERM, then the milliseconds until the process has ended (a zombie has ended).
quit_ms() {  # pid
  local t0 t1
  t0=$EPOCHREALTIME
  kill -TERM "$1" 2>/dev/null || true
  while [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; do
    sleep 0.001
  done
  t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

cpu_ticks() {  # utime + stime of the whole process
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

stop() {  # pid [signal]; SDL turns SIGTERM into a quit request, so KILL follows
  kill -"${2:-TERM}" "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.02; done
  kill -KILL "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.02; done
}

run_ns() {  # the exact run time of the whole process so far, threads that ended included
  # The process's CPU clock (the kernel's clockid for another process, as
  # clock_getcpuclockid makes it); summing /proc/<pid>/task/*/schedstat would lose
  # the time of a thread that ended, such as the mixer's when the sound device rests.
  python3 -c 'import sys, time; pid = int(sys.argv[1]); print(time.clock_gettime_ns(((~pid) << 3) | 2))' "$1"
}

thread_ns() {  # the exact run time of one thread so far
  awk '{ print $1 }' "/proc/$1/task/$2/schedstat"
}

switches() {  # context switches of a process's main thread so far: each is a wake-up
  awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n }' \
    "/proc/$1/task/$1/status"
}

per_second() {  # before after seconds
  awk -v b="$1" -v a="$2" -v s="$3" 'BEGIN { printf "%.2f\n", (a - b) / s }'
}

# The visible main window of the game (618 pixels wide), once it is up.
main_window() {  # pid
  local id
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$1" --name '^Кольцеград$' 2>/dev/null); do
      if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 618x'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.02
  done
  return 1
}

# Past the splash by a key, as a player does; prints the main window.
pass_splash() {  # pid
  local id
  id=$(xdotool search --onlyvisible --pid "$1" --name '^Кольцеград$' 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key space
  id=$(main_window "$1") || return 1
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  echo "$id"
}

# Keys that move three rings from the left peg to the right one.
solving_keys() {
  local moves="13 12 32 13 21 23 13" peg=1 move from to
  for move in $moves; do
    from=${move:0:1} to=${move:1:1}
    while [ "$peg" -lt "$from" ]; do printf 'Right '; peg=$((peg + 1)); done
    while [ "$peg" -gt "$from" ]; do printf 'Left '; peg=$((peg - 1)); done
    printf 'space '
    while [ "$peg" -lt "$to" ]; do printf 'Right '; peg=$((peg + 1)); done
    while [ "$peg" -gt "$to" ]; do printf 'Left '; peg=$((peg - 1)); done
    printf 'space '
  done
}

progress() {
  printf '\rbench: %-60s' "$*" >&2
}

# ---------------------------------------------------------------------------------
# 1: start-up to the first paint, in pairs: the floor, then the game, each ended as
# soon as it has painted. On a shared machine a start-up scatters by several
# milliseconds from one run to the next, more than the game adds to the floor, so
# this figure takes many runs of its own. Each starts on a settled machine, as a
# player's program does: not while the kernel and the X server still tear down the
# program before it.
settle=0.5
floor_ms=() game_ms=()
for run in $(seq "$startup_runs"); do
  progress "start-up, pair $run of $startup_runs"
  launch floor "$floor"
  floor_ms+=("$(first_paint_ms "$out" QWidget)")
  stop "$pid" KILL
  sleep "$settle"
  launch game "$game"
  game_ms+=("$(first_paint_ms "$out" Tsplashscreen)")
  stop "$pid" KILL
  sleep "$settle"
done

# ---------------------------------------------------------------------------------
# The audio device and memory. Each run starts the floors, the floor with audio and
# the game; the game is then played to a victory by keys so that its peak includes
# the victory window and its music. The memory floor is the least a player would
# compare with: a framed QMainWindow with a menu bar and a status bar, under a window
# manager (icewm for this part, also without --wm). In the first $rest_runs runs the
# game is then left until its music has ended and the device has rested, and once
# more quit by SIGTERM while the music plays.

rest_runs=3
memory_wm=
if [ "$use_wm" = 0 ] && command -v icewm >/dev/null; then
  icewm >"$work/wm-memory.log" 2>&1 &
  memory_wm=$!
  started+=("$memory_wm")
  disown "$memory_wm"
  sleep 1
fi

floor_audio_ms=() audio_open=() audio_libraries=() audio_system=() audio_system_how=()
floor_kb=() framed_kb=() floor_audio_kb=() floor_music_kb=() game_kb=() game_start_kb=()
rest_delta_kb=() fluid_rest_kb=() quit_during_music_ms=()
for run in $(seq "$runs"); do
  progress "audio and memory, run $run of $runs"

  launch floor "$floor"
  first_paint_ms "$out" QWidget >/dev/null
  sleep 0.3
  floor_kb+=("$(hwm_kb "$pid")")
  stop "$pid" KILL

  launch framed "$floor" framed
  first_paint_ms "$out" QMainWindow >/dev/null
  sleep 0.3
  framed_kb+=("$(hwm_kb "$pid")")
  stop "$pid" KILL

  launch floor_audio "$floor_audio"
  floor_audio_ms+=("$(first_paint_ms "$out" QWidget)")
  audio_open+=("$(awk '/^audio-open/ { print $2; exit }' "$out")")
  audio_libraries+=("$(awk '/^audio-libraries/ { print $2; exit }' "$out")")
  sleep 1.3
  floor_audio_kb+=("$(hwm_kb "$pid")")
  stop "$pid" KILL

  # The floor once more with the whole sound of a victory: the mixer, the cues and
  # the music with its synthesiser and soundfont. What the game needs above this is
  # its own; what this needs above the floor with audio is the music's.
  launch floor_music "$floor_audio" music
  first_paint_ms "$out" QWidget >/dev/null
  sleep 1.3
  floor_music_kb+=("$(hwm_kb "$pid")")
  stop "$pid" KILL

  # The system's own choice of sound driver, as a player's machine would make it.
  (
    if [ -n "$system_audio_driver" ]; then export SDL_AUDIODRIVER=$system_audio_driver; else unset SDL_AUDIODRIVER; fi
    launch floor_system "$floor_audio"
    wait_for "$out" '^audio-open' 10 >/dev/null || true
    stop "$pid" KILL
    awk '/^audio-open/ { print $2, $3; exit }' "$out" >"$work/system_audio"
  )
  read -r ms how <"$work/system_audio" || { ms=nan how=failed; }
  audio_system+=("$ms")
  audio_system_how+=("$how")

  launch game "$game"
  first_paint_ms "$out" Tsplashscreen >/dev/null
  sleep 0.3
  if pass_splash "$pid" >/dev/null; then
    sleep 0.3
    game_start_kb+=("$(hwm_kb "$pid")")
    before_win_kb=$(rss_kb "$pid")
    # shellcheck disable=SC2046
    xdotool key --delay 60 $(solving_keys)
    if wait_for "$out" 'first-paint Tvictory ' 10 >/dev/null; then
      sleep 1  # the music plays
      game_kb+=("$(hwm_kb "$pid")")
      if [ "$run" -le "$rest_runs" ]; then
        # The song lasts 17 s; the device rests after 5 quiet seconds.
        progress "audio and memory, run $run of $runs: after the music"
        sleep 24
        rest_delta_kb+=("$((  $(rss_kb "$pid") - before_win_kb ))")
      fi
    else
      echo "bench: run $run: the victory window did not appear" >&2
    fi
  else
    echo "bench: run $run: the main window did not appear" >&2
  fi
  stop "$pid"

  if [ "$run" -le "$rest_runs" ]; then
    # The floor of the figure after the music: FluidSynth alone, freed after the song.
    line=$("$fluid_rest" 2>/dev/null | grep '^fluid-rest') && fluid_rest_kb+=("$(awk '{ print $2 }' <<<"$line")")

    launch quit "$game"
    first_paint_ms "$out" Tsplashscreen >/dev/null
    sleep 0.3
    if pass_splash "$pid" >/dev/null; then
      sleep 0.3
      # shellcheck disable=SC2046
      xdotool key --delay 60 $(solving_keys)
      if wait_for "$out" 'first-paint Tvictory ' 10 >/dev/null; then
        sleep 0.5  # the music plays
        quit_during_music_ms+=("$(quit_ms "$pid")")
      fi
    fi
    stop "$pid" KILL
  fi
done
[ -n "$memory_wm" ] && stop "$memory_wm" KILL

# ---------------------------------------------------------------------------------
# 3 and 5: a key to the board repainted, the solving drop to the victory window;
# timed inside the process by bench_game, one process per run.

step_p99=() step_p50=() step_max=() step_flushed=() idle_paints=()
victory_first=() victory_later=() victory_music=()
for run in $(seq "$runs"); do
  progress "inputs, run $run of $runs"
  line=$("$game_bench" steps "$inputs" 2>"$work/steps.err" | grep '^steps') ||
    { cat "$work/steps.err" >&2; exit 1; }
  step_p99+=("$(field p99 "$line")")
  step_p50+=("$(field p50 "$line")")
  step_max+=("$(field max "$line")")
  step_flushed+=("$(field flushed_p99 "$line")")
  idle_paints+=("$(field idle_paints "$line")")

  progress "victory, run $run of $runs"
  line=$("$game_bench" victory 3 2>"$work/victory.err" | grep '^victory') ||
    { cat "$work/victory.err" >&2; exit 1; }
  victory_first+=("$(field first "$line")")
  victory_later+=("$(field later_median "$line")")
  music_after=$(field music_after_first "$line")
  [ -n "$music_after" ] && victory_music+=("$music_after")
done

# ---------------------------------------------------------------------------------
# Idle: the game past the splash, the main window up, the magnet off (no pick-up is
# possible, so the pick-up timer stands still).

# The floor ticks an empty 55 ms timer alongside, over the same time; the framed floor
# (no timer) is the floor of the main thread's wake-ups.
idle_pct=() idle_main_pct=() idle_floor_pct=() idle_exact_pct=() idle_floor_exact_pct=()
wakeups=() wakeups_floor=() wakeups_pickup=()
tick=$(getconf CLK_TCK)
percent() {  # ticks-before ticks-after seconds
  awk -v b="$1" -v a="$2" -v t="$tick" -v s="$3" 'BEGIN { printf "%.3f\n", 100 * (a - b) / t / s }'
}
exact_percent() {  # ns-before ns-after seconds
  awk -v b="$1" -v a="$2" -v s="$3" 'BEGIN { printf "%.3f\n", 100 * (a - b) / 1e9 / s }'
}
for run in $(seq "$idle_runs"); do
  progress "idle for ${idle_seconds}s, run $run of $idle_runs"
  launch idle "$game"
  game_pid=$pid
  first_paint_ms "$out" Tsplashscreen >/dev/null
  sleep 0.3
  pass_splash "$game_pid" >/dev/null || { echo "bench: idle run: no main window" >&2; exit 1; }
  launch idle_floor "$floor" tick
  floor_pid=$pid
  first_paint_ms "$out" QWidget >/dev/null
  launch idle_framed "$floor" framed
  framed_pid=$pid
  first_paint_ms "$out" QMainWindow >/dev/null
  sleep 2
  wake_before=$(switches "$game_pid") framed_wake_before=$(switches "$framed_pid")
  before=$(cpu_ticks "$game_pid") main_before=$(thread_ns "$game_pid" "$game_pid")
  floor_before=$(cpu_ticks "$floor_pid") since=$EPOCHREALTIME
  exact_before=$(run_ns "$game_pid") floor_exact_before=$(run_ns "$floor_pid")
  sleep "$idle_seconds"
  wake_after=$(switches "$game_pid") framed_wake_after=$(switches "$framed_pid")
  after=$(cpu_ticks "$game_pid") main_after=$(thread_ns "$game_pid" "$game_pid")
  floor_after=$(cpu_ticks "$floor_pid") until=$EPOCHREALTIME
  exact_after=$(run_ns "$game_pid") floor_exact_after=$(run_ns "$floor_pid")
  seconds=$(awk -v s="$since" -v u="$until" 'BEGIN { print u - s }')
  idle_pct+=("$(percent "$before" "$after" "$seconds")")
  idle_main_pct+=("$(exact_percent "$main_before" "$main_after" "$seconds")")
  idle_floor_pct+=("$(percent "$floor_before" "$floor_after" "$seconds")")
  idle_exact_pct+=("$(exact_percent "$exact_before" "$exact_after" "$seconds")")
  idle_floor_exact_pct+=("$(exact_percent "$floor_exact_before" "$floor_exact_after" "$seconds")")
  wakeups+=("$(per_second "$wake_before" "$wake_after" "$seconds")")
  wakeups_floor+=("$(per_second "$framed_wake_before" "$framed_wake_after" "$seconds")")
  # The magnet switched on over the empty middle peg: a pick-up is possible, but
  # nothing can be lifted before a step, and the tick stands still until then.
  xdotool key Right space
  sleep 0.5
  pickup_seconds=3
  wake_before=$(switches "$game_pid") since=$EPOCHREALTIME
  sleep "$pickup_seconds"
  wake_after=$(switches "$game_pid") until=$EPOCHREALTIME
  seconds=$(awk -v s="$since" -v u="$until" 'BEGIN { print u - s }')
  wakeups_pickup+=("$(per_second "$wake_before" "$wake_after" "$seconds")")
  stop "$framed_pid" KILL
  stop "$floor_pid" KILL
  stop "$game_pid"
done
printf '\r%80s\r' '' >&2
echo "bench: start-up runs, floor: ${floor_ms[*]}; game: ${game_ms[*]}" >&2

# ---------------------------------------------------------------------------------
# The table.

verdict() {  # value op target
  awk -v v="$1" -v t="$3" -v op="$2" 'BEGIN {
    if (v == "nan" || v == "") { print "n/a"; exit }
    ok = (op == "<=") ? (v <= t) : (v >= t); print ok ? "PASS" : "MISS" }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f\n", a / b; else print "nan" }'
}

mib() {
  awk -v k="$1" 'BEGIN { if (k == "nan" || k == "") print "nan"; else printf "%.1f\n", k / 1024 }'
}

row() {  # figure measured target verdict
  printf '%-46s %-30s %-10s %s\n' "$1" "$2" "$3" "$4"
}

m_floor=$(median "${floor_ms[@]}")
m_game=$(median "${game_ms[@]}")
start_ratio=$(ratio "$m_game" "$m_floor")
m_audio=$(median "${audio_open[@]}")
m_audio_system=$(median "${audio_system[@]}")
m_floor_audio=$(median "${floor_audio_ms[@]}")
audio_whole=$(awk -v a="$m_floor_audio" -v b="$m_floor" 'BEGIN { printf "%.1f\n", a - b }')
m_p99=$(median "${step_p99[@]}")
m_idle=$(median "${idle_pct[@]}")
m_floor_kb=$(median "${floor_kb[@]}")
m_framed_kb=$(median "${framed_kb[@]}")
m_floor_audio_kb=$(median "${floor_audio_kb[@]}")
m_floor_music_kb=$(median "${floor_music_kb[@]}")
m_game_kb=$(median "${game_kb[@]:-nan}")
m_game_start_kb=$(median "${game_start_kb[@]:-nan}")
mem_ratio=$(ratio "$m_game_kb" "$m_framed_kb")
start_mem_ratio=$(ratio "$m_game_start_kb" "$m_framed_kb")
music_kb=$(awk -v a="$m_floor_music_kb" -v b="$m_floor_audio_kb" 'BEGIN { print a - b }')
m_rest_delta_kb=$(median "${rest_delta_kb[@]:-nan}")
m_fluid_rest_kb=$(median "${fluid_rest_kb[@]:-nan}")
m_quit_ms=$(median "${quit_during_music_ms[@]:-nan}")
m_victory=$(median "${victory_first[@]}")
wm=none
[ "$use_wm" = 1 ] && wm=icewm

echo
echo "Кольцеград benchmark: medians of $startup_runs start-ups, $runs runs of the other figures"
echo "(idle: $idle_runs x ${idle_seconds}s); Xvfb 1024x768, window manager: $wm;"
echo "SDL_AUDIODRIVER=$audio_driver; $(nproc) cores; build $build_dir"
echo
row "figure" "measured" "target" "result"
row "1. start to splash painted: game / floor" \
  "$m_game / $m_floor ms = ${start_ratio}x" "<= 1.15x" "$(verdict "$start_ratio" '<=' 1.15)"
row "   audio device + 3 cue players ($audio_driver)" "$m_audio ms" "<= 20 ms" \
  "$(verdict "$m_audio" '<=' 20)"
row "   the same, system driver (${audio_system_how[0]})" "$m_audio_system ms" "<= 20 ms" \
  "$(verdict "$m_audio_system" '<=' 20)"
row "   sound libraries, loaded behind the splash" "$(median "${audio_libraries[@]}") ms" "" "info"
row "   floor with audio libraries and opening" "$m_floor_audio ms (+$audio_whole ms)" "" "info"
row "2. key to board repainted, p99 of $inputs" \
  "$m_p99 ms (p50 $(median "${step_p50[@]}"), max $(maximum "${step_max[@]}"))" "<= 2 ms" \
  "$(verdict "$m_p99" '<=' 2)"
row "   the same to the frame flushed, p99" "$(median "${step_flushed[@]}") ms" "" "info"
row "   paints of idle ticks in 3 s" "$(maximum "${idle_paints[@]}")" "0" \
  "$(verdict "$(maximum "${idle_paints[@]}")" '<=' 0)"
m_idle_exact=$(median "${idle_exact_pct[@]}")
row "3. idle CPU, main window up (utime+stime)" "$m_idle % of a core" "<= 0.3 %" \
  "$(verdict "$m_idle" '<=' 0.3)"
row "   the same, exact run time (CPU clock)" "$m_idle_exact % of a core" "<= 0.3 %" \
  "$(verdict "$m_idle_exact" '<=' 0.3)"
row "   of which the main thread (exact)" "$(median "${idle_main_pct[@]}") %" "" "info"
row "   floor with an empty 55 ms timer" \
  "$(median "${idle_floor_pct[@]}") % (exact $(median "${idle_floor_exact_pct[@]}") %)" "" "info"
m_wakeups=$(median "${wakeups[@]}")
row "   wake-ups of the main thread, no pick-up possible" "$m_wakeups /s" "<= 1 /s" \
  "$(verdict "$m_wakeups" '<=' 1)"
m_wakeups_floor=$(median "${wakeups_floor[@]}")
row "   framed floor, no timer" "$m_wakeups_floor /s" "" "info"
m_wakeups_pickup=$(median "${wakeups_pickup[@]}")
row "   the magnet on over an empty peg" "$m_wakeups_pickup /s" "<= floor + 1" \
  "$(verdict "$m_wakeups_pickup" '<=' "$(awk -v f="$m_wakeups_floor" 'BEGIN { print f + 1 }')")"
row "4. peak memory with a win: game / framed floor" \
  "$(mib "$m_game_kb") / $(mib "$m_framed_kb") MiB = ${mem_ratio}x" "<= 1.6x" \
  "$(verdict "$mem_ratio" '<=' 1.6)"
row "   before the victory: game / framed floor" \
  "$(mib "$m_game_start_kb") MiB = ${start_mem_ratio}x" "<= 1.3x" \
  "$(verdict "$start_mem_ratio" '<=' 1.3)"
row "   the music's own (floor with audio, +music)" "$(mib "$music_kb") MiB" "<= 8 MiB" \
  "$(verdict "$(mib "$music_kb")" '<=' 8)"
row "   resident after the music, over before the win" "$(mib "$m_rest_delta_kb") MiB" \
  "<= 1 MiB" "$(verdict "$(mib "$m_rest_delta_kb")" '<=' 1)"
row "   FluidSynth alone, freed after the song" "$(mib "$m_fluid_rest_kb") MiB" "" "info"
row "   the rest: victory window and the game's" \
  "$(mib "$(awk -v a="$m_rest_delta_kb" -v b="$m_fluid_rest_kb" 'BEGIN { print a - b }')") MiB" "" "info"
row "   quit by SIGTERM while the music plays" "$m_quit_ms ms" "<= 50 ms" \
  "$(verdict "$m_quit_ms" '<=' 50)"
row "   frameless floor (start-up's)" "$(mib "$m_floor_kb") MiB" "" "info"
row "   floor with the sound of a victory" \
  "$(mib "$m_floor_music_kb") MiB = $(ratio "$m_floor_music_kb" "$m_framed_kb")x floor" "" "info"
row "   the game's own share above that" \
  "$(mib "$(awk -v a="$m_game_kb" -v b="$m_floor_music_kb" 'BEGIN { print a - b }')") MiB" "" "info"
row "5. solving drop to victory window, first win" \
  "$m_victory ms (max $(maximum "${victory_first[@]}"))" "<= 100 ms" \
  "$(verdict "$m_victory" '<=' 100)"
row "   later victories in the same process" "$(median "${victory_later[@]}") ms" "" "info"
row "   the music's start after the first window" "$(median "${victory_music[@]:-nan}") ms" "" "info"

# Not figures with a target: where the sound's own opening spends its time, once.
echo
"$audio_costs" || echo "bench: bench_audio_costs failed" >&2
