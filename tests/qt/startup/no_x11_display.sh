#!/usr/bin/env bash
# A Wayland session without XWayland: no DISPLAY, a Wayland socket that
# answers nothing. Qt aborted (134) with advice to reinstall; the program
# must say in one line that it needs an X11 display, and exit 1.
#   no_x11_display.sh PROGRAM
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
: >"$runtime/wayland-0"
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 \
  XDG_SESSION_TYPE=wayland timeout 20 "$program" </dev/null >"$runtime/out" 2>"$runtime/err"
status=$?
fail() {
  echo "FAIL: $*" >&2
  echo "stderr was:" >&2
  cat "$runtime/err" >&2
  exit 1
}
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$runtime/err")" = 1 ] || fail "not one line on stderr"
grep -q 'X11 display' "$runtime/err" || fail "the line does not name the X11 display"
grep -q 'XWayland' "$runtime/err" || fail "the line does not name XWayland"
[ ! -s "$runtime/out" ] || fail "output on stdout"
echo "passed: $(cat "$runtime/err")"
