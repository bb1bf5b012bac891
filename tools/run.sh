#!/usr/bin/env bash
# Builds Ombrelix.exe and starts it under Wine: in your display when there is
# one, otherwise in a virtual display, where a screenshot is saved.
#   tools/run.sh --native   the same with the Linux program, ombrelix
#   tools/run.sh --web      the browser program: build-web/dist served on
#                           127.0.0.1, opened in your browser, or without a
#                           display loaded in headless Chromium for a screenshot
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Waits for the visible window captioned "Ombrelix" to show its red face,
# then saves the whole screen as SHOT. Fails after 60 s.
screenshot_when_drawn() { # SHOT
  local shot=$1 window
  mkdir -p "$(dirname "$shot")"
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Ombrelix$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      eval "$(xdotool getwindowgeometry --shell "$window")"
      import -window root "$shot"
      if [ "$(red_pixels "$shot" "${WIDTH}x$HEIGHT+$X+$Y")" -gt 1000 ]; then
        return 0
      fi
    fi
    sleep 0.1
  done
  return 1
}

# Pixels of the calculator's background red (FF0000) in GEOMETRY of IMAGE.
red_pixels() { # IMAGE GEOMETRY
  convert "$1" -crop "$2" +repage -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:round(mean*w*h)]' info:
}

if [ "${1:-}" = --web ]; then
  tools/install-deps.sh web
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" --target ombrelix_web_dist
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec node tools/web/run.mjs "$root/build-web/dist" --open
  fi
  exec node tools/web/run.mjs "$root/build-web/dist" --screenshot "$root/build-web/screenshots/run.png"
fi

if [ "${1:-}" = --native ]; then
  tools/install-deps.sh linux
  cmake --preset linux >/dev/null
  cmake --build --preset linux -j "$(nproc)" --target ombrelix ombrelix_readme
  program=$root/build-linux/app/ombrelix
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "Starting $program in your display"
    exec "$program"
  fi
  # No display: the tests' virtual desktop, a screenshot of the calculator
  # once it is drawn, then the end.
  # shellcheck source=tools/linux/env.sh
  . tools/linux/env.sh "$root/build-linux"
  "$program" </dev/null >"$OMBRELIX_LINUX_SESSION/run.log" 2>&1 &
  app=$!
  shot=$root/build-linux/screenshots/run.png
  if screenshot_when_drawn "$shot"; then
    echo "No display here: ombrelix ran in a virtual display; screenshot saved as $shot"
    kill "$app"
    exit 0
  fi
  echo "The calculator window did not appear; see $OMBRELIX_LINUX_SESSION/run.log" >&2
  exit 1
fi

tools/install-deps.sh all
cmake --preset win >/dev/null
# The programs users get come from the nested shipped/ tree
# (cmake/shipped_programs.cmake); Ombrelix is only an imported name here.
cmake --build --preset win -j "$(nproc)" --target ombrelix_shipped

# Where the build puts the program for users (app/win32.cmake).
exe=build-win/dist/Ombrelix.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX=${WINEPREFIX:-$root/build-win/wineprefix-run}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (once)..."
    wineboot -i >/dev/null 2>&1 </dev/null
    wineserver -w
  fi
  echo "Starting $exe in display $DISPLAY"
  exec wine "$exe"
fi

# No display: the tests' virtual desktop (Xvfb with a light window manager,
# Wine drawing the frames), a screenshot of the calculator, then the end.
# shellcheck source=tools/wine/env.sh
. tools/wine/env.sh "$root/build-win"
wine "$exe" &
shot=$root/build-win/screenshots/run.png
if ! screenshot_when_drawn "$shot"; then
  echo "The calculator window did not appear." >&2
  exit 1
fi
echo "No display here: Ombrelix ran in a virtual display; screenshot saved as $shot"
