# X, window manager and accessibility environment for running the Linux
# program's end-to-end tests.
#
#   . tools/linux/env.sh BUILD_LINUX_DIR
#   ctest --test-dir BUILD_LINUX_DIR -L e2e
#
# Sourced, it exports:
#   DISPLAY                  the virtual desktop of tools/desktop/desktop.sh
#                            (Xvfb and fvwm, or OMBRELIX_WM=openbox);
#                            OMBRELIX_XVFB_DISPLAY=N picks the number,
#                            otherwise the server picks a free one
#   DBUS_SESSION_BUS_ADDRESS a private session bus with the accessibility bus
#   QT_QPA_PLATFORM=xcb, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
#   XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME   private, in the build tree
#   OMBRELIX_LINUX_SESSION   the folder of all that (logs, locales)
#   OMBRELIX_PYTHON          the system's interpreter, which has pyatspi
# and defines:
#   ombrelix_linux_cleanup           stops what this file started; runs at
#                                    exit before the caller's EXIT trap
#   ombrelix_linux_set_dpi DPI       sets Xft.dpi for programs started after
#   ombrelix_linux_with_locale LOCALE COMMAND...  runs COMMAND in a glibc
#                                    locale, compiled privately when missing
# Safe under set -euo pipefail, with no terminal and no display.
# Sourced again inside the environment it made, it starts nothing.

if [ -z "${1:-}" ]; then
  echo "usage: . tools/linux/env.sh BUILD_LINUX_DIR" >&2
  return 2 2>/dev/null || exit 2
fi

OMBRELIX_LINUX_SESSION=$(mkdir -p "$1/linux-session" && cd "$1/linux-session" && pwd)
OMBRELIX_LINUX_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export OMBRELIX_LINUX_SESSION OMBRELIX_LINUX_TOOLS
export OMBRELIX_PYTHON=/usr/bin/python3

_ombrelix_linux_bus_pid=
_ombrelix_linux_a11y_pid=

# The locale helpers are the Wine environment's: they only need a folder to
# compile missing locales into.
OMBRELIX_WINE_DIR=${OMBRELIX_WINE_DIR:-$OMBRELIX_LINUX_SESSION}
# shellcheck source=../wine/locale.sh
. "$OMBRELIX_LINUX_TOOLS/../wine/locale.sh"
ombrelix_linux_with_locale() { ombrelix_wine_with_locale "$@"; }
# shellcheck source=../desktop/desktop.sh
. "$OMBRELIX_LINUX_TOOLS/../desktop/desktop.sh"

_ombrelix_linux_log() { echo "linux env: $*" >&2; }

_ombrelix_linux_stop() { # PID
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

ombrelix_linux_cleanup() {
  _ombrelix_linux_stop "$_ombrelix_linux_a11y_pid"
  _ombrelix_linux_a11y_pid=
  _ombrelix_linux_stop "$_ombrelix_linux_bus_pid"
  _ombrelix_linux_bus_pid=
  ombrelix_desktop_stop
}

_ombrelix_linux_chain_exit_trap() {
  local previous=
  local current
  current=$(trap -p EXIT)
  if [ -n "$current" ]; then
    eval "set -- $current"
    previous=$3
  fi
  # shellcheck disable=SC2064
  trap "ombrelix_linux_cleanup; $previous" EXIT
}

# The session bus is the one dbus-run-session would start; started by hand
# so that a sourced script can keep it for its own lifetime.
_ombrelix_linux_start_bus() {
  local addressfile=$OMBRELIX_LINUX_SESSION/bus-address.$$
  rm -f "$addressfile"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$addressfile" \
    >"$OMBRELIX_LINUX_SESSION/dbus.log" 2>&1 </dev/null &
  _ombrelix_linux_bus_pid=$!
  ombrelix_desktop_poll eval '[ -s "$addressfile" ] || ! kill -0 "$_ombrelix_linux_bus_pid" 2>/dev/null'
  if [ ! -s "$addressfile" ]; then
    _ombrelix_linux_log "the session bus did not start; see $OMBRELIX_LINUX_SESSION/dbus.log"
    return 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$addressfile")
  export DBUS_SESSION_BUS_ADDRESS
  rm -f "$addressfile"
}

_ombrelix_linux_a11y_ready() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 </dev/null
}

_ombrelix_linux_start_a11y() {
  local launcher
  for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$launcher" ] && break
  done
  if [ ! -x "$launcher" ]; then
    _ombrelix_linux_log "at-spi-bus-launcher is missing (tools/install-deps.sh installs at-spi2-core)"
    return 1
  fi
  "$launcher" --launch-immediately >"$OMBRELIX_LINUX_SESSION/at-spi.log" 2>&1 </dev/null &
  _ombrelix_linux_a11y_pid=$!
  ombrelix_desktop_poll _ombrelix_linux_a11y_ready && return 0
  _ombrelix_linux_log "the accessibility bus did not start; see $OMBRELIX_LINUX_SESSION/at-spi.log"
  return 1
}

# Qt reads Xft.dpi from the root window's resources when it starts.
ombrelix_linux_set_dpi() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1
" </dev/null
}

_ombrelix_linux_setup() {
  local tool
  for tool in xdotool xprop import dbus-daemon dbus-send localedef; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      _ombrelix_linux_log "$tool is missing (tools/install-deps.sh installs it)"
      return 1
    fi
  done
  if ! "$OMBRELIX_PYTHON" -c 'import pyatspi' 2>/dev/null </dev/null; then
    _ombrelix_linux_log "$OMBRELIX_PYTHON has no pyatspi (tools/install-deps.sh installs python3-pyatspi)"
    return 1
  fi
  mkdir -p "$OMBRELIX_LINUX_SESSION/runtime" "$OMBRELIX_LINUX_SESSION/config" \
    "$OMBRELIX_LINUX_SESSION/data"
  chmod 700 "$OMBRELIX_LINUX_SESSION/runtime"
  export XDG_RUNTIME_DIR=$OMBRELIX_LINUX_SESSION/runtime
  export XDG_CONFIG_HOME=$OMBRELIX_LINUX_SESSION/config
  export XDG_DATA_HOME=$OMBRELIX_LINUX_SESSION/data
  export QT_QPA_PLATFORM=xcb
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The scale comes from Xft.dpi alone.
  unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
    QT_ENABLE_HIGHDPI_SCALING QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER
  ombrelix_desktop_start "$OMBRELIX_LINUX_SESSION" linux || return 1
  ombrelix_linux_set_dpi 96
  _ombrelix_linux_start_bus || return 1
  _ombrelix_linux_start_a11y || return 1
  ombrelix_wine_locale en_US.UTF-8 || return 1
  ombrelix_wine_locale de_DE.UTF-8 || return 1
  export OMBRELIX_LINUX_ENV=1
}

# Sourced again inside an environment it made (a test that ctest started
# under it): the functions only.
if [ -n "${OMBRELIX_LINUX_ENV:-}" ] && [ -n "${DISPLAY:-}" ] && ombrelix_desktop_answers; then
  return 0 2>/dev/null || exit 0
fi
_ombrelix_linux_chain_exit_trap
if ! _ombrelix_linux_setup; then
  ombrelix_linux_cleanup
  return 1 2>/dev/null || exit 1
fi
