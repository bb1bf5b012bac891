#!/usr/bin/env bash
# Stay-on-Top in a real desktop: Xvfb with fvwm, Chromium with a window,
# the Picture-in-Picture window read back with xprop.
#   topmost.sh NODE   (OMBRELIX_WEB_DIST names dist/; OMBRELIX_XVFB_DISPLAY=N
#                     picks the display, otherwise Xvfb picks a free one)
set -euo pipefail
node=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${OMBRELIX_XVFB_DISPLAY:-}" ]; then
  Xvfb ":$OMBRELIX_XVFB_DISPLAY" -screen 0 1280x800x24 -nolisten tcp -noreset \
    </dev/null >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  display=$OMBRELIX_XVFB_DISPLAY
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset </dev/null >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  display=$(cat "$work/display")
fi
export DISPLAY=:$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
fvwm -f "$here/fvwm.conf" </dev/null >"$work/fvwm.log" 2>&1 &
pids+=($!)
# The window manager at work: it names its check window on the root.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$node" --test "$here/topmost.test.mjs"
