#!/usr/bin/env bash
# Resident memory of the Linux program before and after 300 pastes of
# 30,000 characters into Amount (Ctrl+A, Ctrl+V), in a virtual display of
# its own: what the fields keep for undo is bounded by size, not only by
# the number of edits.
#   bench/startup-linux/paste_memory.sh BUILD_LINUX_DIR
set -euo pipefail
program=$(cd "${1:?usage: paste_memory.sh BUILD_LINUX_DIR}" && pwd)/app/ombrelix
tools=$(cd "$(dirname "$0")/../../tools/desktop" && pwd)
work=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$work/display" >/dev/null 2>&1 </dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
fvwm -f "$tools/fvwm-linux.conf" >/dev/null 2>&1 </dev/null &
pids+=($!)
head -c 30000 /dev/zero | tr '\0' '7' | xclip -selection clipboard -i -loops 0 >/dev/null 2>&1 &
pids+=($!)
LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 </dev/null &
app=$!
pids+=("$app")
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Ombrelix$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no calculator window" >&2; exit 1; }
xdotool windowactivate --sync "$window"
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$app/status"; }
before=$(rss)
for _ in $(seq 300); do xdotool key --delay 0 ctrl+a ctrl+v; done
# The last pastes handled before reading.
xdotool key --delay 0 ctrl+a
sleep 1
echo "resident: ${before} kB at start, $(rss) kB after 300 pastes of 30,000 characters"
