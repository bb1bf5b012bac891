# shellcheck shell=bash
# The virtual desktop both end-to-end environments run in: an Xvfb screen
# and a window manager. Sourced by tools/wine/env.sh and tools/linux/env.sh,
# which start what they need after it.
#
#   ombrelix_desktop_start LOG_DIR FLAVOUR
#       starts Xvfb on a free display number (OMBRELIX_XVFB_DISPLAY=N picks
#       it; -noreset, so root properties such as Xft.dpi outlive the
#       clients), then the window manager OMBRELIX_WM names: fvwm (the
#       default) or openbox, with its configuration for FLAVOUR (wine:
#       Wine draws the frames; linux: the window manager does) from
#       tools/desktop; exports DISPLAY. With OMBRELIX_USE_DISPLAY=1 and a
#       display that answers, that display is used and nothing is started.
#   ombrelix_desktop_stop      stops what ombrelix_desktop_start started
#   ombrelix_desktop_answers   whether DISPLAY answers
#   ombrelix_desktop_poll COMMAND...   polls COMMAND for up to ten seconds
# Safe under set -euo pipefail, with no terminal and no display.

OMBRELIX_DESKTOP_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_ombrelix_desktop_xvfb_pid=
_ombrelix_desktop_wm_pid=

_ombrelix_desktop_log() { echo "desktop: $*" >&2; }

ombrelix_desktop_answers() { xdpyinfo >/dev/null 2>&1 </dev/null; }

# Polls COMMAND... for up to ten seconds.
ombrelix_desktop_poll() {
  local _
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

_ombrelix_desktop_kill() { # PID
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

ombrelix_desktop_stop() {
  _ombrelix_desktop_kill "$_ombrelix_desktop_wm_pid"
  _ombrelix_desktop_wm_pid=
  _ombrelix_desktop_kill "$_ombrelix_desktop_xvfb_pid"
  _ombrelix_desktop_xvfb_pid=
}

_ombrelix_desktop_xvfb() { # LOG_DIR
  local numberfile=$1/xvfb-display.$$
  local number=()
  rm -f "$numberfile"
  [ -n "${OMBRELIX_XVFB_DISPLAY:-}" ] && number=(":$OMBRELIX_XVFB_DISPLAY")
  # -displayfd: the server writes its number to fd 3 once it accepts
  # clients; without a number it picks a free one itself.
  Xvfb "${number[@]}" -screen 0 1280x1024x24 -nolisten tcp -noreset -displayfd 3 \
    3>"$numberfile" >"$1/xvfb.log" 2>&1 </dev/null &
  _ombrelix_desktop_xvfb_pid=$!
  ombrelix_desktop_poll eval '[ -s "$numberfile" ] || ! kill -0 "$_ombrelix_desktop_xvfb_pid" 2>/dev/null'
  if [ ! -s "$numberfile" ]; then
    _ombrelix_desktop_log "Xvfb did not start; see $1/xvfb.log"
    rm -f "$numberfile"
    return 1
  fi
  DISPLAY=":$(tr -d '[:space:]' <"$numberfile")"
  export DISPLAY
  rm -f "$numberfile"
  ombrelix_desktop_poll ombrelix_desktop_answers && return 0
  _ombrelix_desktop_log "Xvfb on $DISPLAY does not answer; see $1/xvfb.log"
  return 1
}

_ombrelix_desktop_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null </dev/null | grep -q 'window id'
}

# A window manager gives new windows the focus and honours activation
# requests, as a desktop does; bare Xvfb focuses nothing.
_ombrelix_desktop_wm() { # LOG_DIR FLAVOUR
  local wm=${OMBRELIX_WM:-fvwm}
  case $wm in
    fvwm)
      fvwm -f "$OMBRELIX_DESKTOP_TOOLS/fvwm-$2.conf" >"$1/wm.log" 2>&1 </dev/null &
      ;;
    openbox)
      openbox --config-file "$OMBRELIX_DESKTOP_TOOLS/openbox-$2.xml" >"$1/wm.log" 2>&1 </dev/null &
      ;;
    *)
      _ombrelix_desktop_log "OMBRELIX_WM=$wm: not a window manager of the tests (fvwm, openbox)"
      return 1
      ;;
  esac
  _ombrelix_desktop_wm_pid=$!
  ombrelix_desktop_poll _ombrelix_desktop_wm_running && return 0
  _ombrelix_desktop_log "$wm did not start; see $1/wm.log"
  return 1
}

ombrelix_desktop_start() { # LOG_DIR FLAVOUR
  local wm=${OMBRELIX_WM:-fvwm}
  local tool
  for tool in Xvfb "$wm" xdpyinfo xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      _ombrelix_desktop_log "$tool is missing (tools/install-deps.sh installs it)"
      return 1
    fi
  done
  if [ "${OMBRELIX_USE_DISPLAY:-}" = 1 ] && [ -n "${DISPLAY:-}" ] && ombrelix_desktop_answers; then
    _ombrelix_desktop_log "using the display $DISPLAY"
    return 0
  fi
  _ombrelix_desktop_xvfb "$1" || return 1
  _ombrelix_desktop_wm "$1" "$2" || return 1
}
