#!/usr/bin/env bash
# A DISPLAY that is set but has no server behind it (one that stopped, a
# dead XWayland): Qt aborted (134) with advice to reinstall; the program
# must say in one line which display it could not open, and exit 1.
#   dead_x11_display.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A display number whose socket does not exist, and an address where
# nothing listens.
number=$((5000 + $$ % 3000))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
fail() {
  echo "FAIL: $*" >&2
  echo "stderr was:" >&2
  cat "$work/err" >&2
  exit 1
}
for display in ":$number" "127.0.0.1:$number.0"; do
  env -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$program" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || fail "DISPLAY=$display: exit status $status, not 1"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "DISPLAY=$display: not one line on stderr"
  grep -qF "X11 display $display" "$work/err" || fail "DISPLAY=$display: the line does not name the display"
  [ ! -s "$work/out" ] || fail "DISPLAY=$display: output on stdout"
  echo "passed: $(cat "$work/err")"
done
