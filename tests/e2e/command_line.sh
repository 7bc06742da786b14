#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# --help and --version answer as command-line programs do: on standard output, in
# one screen, exit code 0, before any window system is touched (no display here,
# and the window-system choice would fail); the version is the project's, and the
# manual page names every option the help names.
#
# usage: command_line.sh PROGRAM VERSION MANUAL_PAGE_SOURCE
set -euo pipefail
program=$1 version=$2 manual=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

answer() {  # answer OPTION: runs the program without any display, output in $work
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$1" >"$work/out" 2>"$work/err" \
    </dev/null || code=$?
  echo "$code" >"$work/code"
}

for option in --help -h --version; do
  answer "$option"
  code=$(cat "$work/code")
  lines=$(wc -l <"$work/out")
  [ "$code" -eq 0 ] || fail "$option: exit code $code"
  [ ! -s "$work/err" ] || fail "$option wrote to standard error: $(cat "$work/err")"
  [ "$lines" -ge 1 ] && [ "$lines" -le 24 ] || fail "$option: $lines lines, not one screen"
  [ "$(python3 -c 'import sys; print(max(len(l.rstrip("\n")) for l in open(sys.argv[1], encoding="utf-8")))' \
        "$work/out")" -le 80 ] ||
    fail "$option: lines wider than 80 columns"
  [ "$failures" -eq 0 ] && echo "ok: $option: exit code 0, $lines line(s) on standard output"
  cp "$work/out" "$work/out$option"
done

# An answer that cannot be written (a full disk) is an error, as the standard tools
# make it: one line on standard error and a non-zero exit code.
for option in --help --version; do
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >/dev/full 2>"$work/err" </dev/null ||
    code=$?
  if [ "$code" -ne 0 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'write error' "$work/err"; then
    echo "ok: $option to a full disk: exit code $code, $(cat "$work/err")"
  else
    fail "$option to a full disk: exit code $code, standard error '$(cat "$work/err")'"
  fi
done

[ "$(head -1 "$work/out--version")" = "koltsegrad $version" ] ||
  fail "--version starts '$(head -1 "$work/out--version")', not 'koltsegrad $version'"
grep -qF 'License GPLv3+: GNU GPL version 3 or later' "$work/out--version" &&
  grep -q '^Copyright (C) [0-9-]* Telvorin$' "$work/out--version" ||
  fail "--version names no copyright holder or licence"
cmp -s "$work/out--help" "$work/out-h" || fail "-h and --help differ"
head -1 "$work/out--help" | grep -q '^Usage: koltsegrad' || fail "--help does not start with its usage"

# Every option the help lists is in the manual page, and the other way round.
help_options=$(grep -oE '^ +--[a-z-]+' "$work/out--help" | tr -d ' ' | sort -u)
man_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /{/^\.B \\-\\-/{s/^\.B \\-\\-\([a-z-]*\).*/--\1/p}}' "$manual" | sort -u)
[ -n "$help_options" ] && [ "$help_options" = "$man_options" ] &&
  echo "ok: help and manual page name the same options: $(echo $help_options)" ||
  fail "help names '$(echo $help_options)', manual page '$(echo $man_options)'"

# An option of Qt's own still starts the game: here, without a display, it says so.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" -platform xcb >/dev/null 2>"$work/err" </dev/null || code=$?
[ "$code" -eq 1 ] && grep -q 'no display' "$work/err" &&
  echo "ok: -platform xcb is left to the game, which finds no display" ||
  fail "-platform xcb: exit code $code: $(cat "$work/err")"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
