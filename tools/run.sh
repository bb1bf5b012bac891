#!/usr/bin/env bash
# Builds Ombrelix.exe and starts it under Wine: in your display when there is
# one, otherwise in a virtual display, where a screenshot is saved.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

tools/install-deps.sh all
cmake --preset win >/dev/null
cmake --build --preset win -j "$(nproc)" --target Ombrelix

exe=$(find build-win -name Ombrelix.exe -path '*dist*' | head -n 1)
[ -n "$exe" ] || exe=build-win/app/Ombrelix.exe

export WINEPREFIX=${WINEPREFIX:-$root/build-win/wineprefix-run}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX (once)..."
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Starting $exe in display $DISPLAY"
  exec wine "$exe"
fi

# No display: a virtual one, a screenshot of the calculator, then close it.
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fvwm >/dev/null 2>&1 &

wine "$exe" &
app=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ombrelix$' | head -n 1); then
  echo "The calculator window did not appear." >&2
  exit 1
fi
sleep 1
shot=$root/build-win/screenshots/run.png
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "No display here: Ombrelix ran in a virtual display; screenshot saved as $shot"
xdotool windowactivate --sync "$window" key alt+F4 || true
wait $app || true
