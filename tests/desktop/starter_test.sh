#!/usr/bin/env bash
# The virtual desktop both end-to-end environments start: for each window
# manager and each configuration, the manager that runs is the one asked
# for, the server keeps root properties when its last client goes
# (-noreset, which one of two drifted copies lacked), and stopping it ends
# both. Needs what tools/install-deps.sh installs for the end-to-end tests.
#   starter_test.sh WORK_DIR
# Each desktop takes a free display number, or OMBRELIX_DESKTOP_TEST_DISPLAY:
# the one of the environment the test may run in stays its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

for wm in fvwm openbox; do
  for flavour in wine linux; do
    what="$wm, $flavour"
    (
      unset DISPLAY OMBRELIX_USE_DISPLAY
      OMBRELIX_XVFB_DISPLAY=${OMBRELIX_DESKTOP_TEST_DISPLAY:-}
      export OMBRELIX_WM=$wm
      # shellcheck source=../../tools/desktop/desktop.sh
      . "$here/../../tools/desktop/desktop.sh"
      trap ombrelix_desktop_stop EXIT
      ombrelix_desktop_start "$work" "$flavour" || fail "$what: did not start"
      xvfb=$_ombrelix_desktop_xvfb_pid
      manager=$_ombrelix_desktop_wm_pid
      check=$(xprop -root _NET_SUPPORTING_WM_CHECK </dev/null | awk '{ print $NF }')
      name=$(xprop -id "$check" _NET_WM_NAME </dev/null | sed 's/.*= "\(.*\)"/\1/')
      [ "$(echo "$name" | tr '[:upper:]' '[:lower:]')" = "$wm" ] || fail "$what: the running manager is '$name'"
      # The manager gone, no client is left: the property must stay.
      xprop -root -f OMBRELIX_TEST 8s -set OMBRELIX_TEST kept </dev/null
      kill "$manager"
      wait "$manager" 2>/dev/null || true
      _ombrelix_desktop_wm_pid=
      sleep 0.5
      xprop -root OMBRELIX_TEST </dev/null | grep -q '"kept"' ||
        fail "$what: the server reset when its last client went"
      ombrelix_desktop_stop
      ! kill -0 "$xvfb" 2>/dev/null || fail "$what: Xvfb outlived the stop"
      echo "$what: passed"
    )
  done
done
