# Wine and X environment for running the Windows build's tests.
#
#   . tools/wine/env.sh BUILD_WIN_DIR
#   ctest --test-dir BUILD_WIN_DIR
#
# Sourced, it exports:
#   WINEPREFIX                   BUILD_WIN_DIR/wine/prefix, created once, with
#                                Wine's own fonts (fonts-wine) in it
#   OMBRELIX_WINEPREFIX_E2E      a copy of it for the end-to-end tests, which
#                                may end every Wine process in it
#   OMBRELIX_WINEPREFIX_DPI144   another copy, set to 144 pixels per inch
#   WINEDEBUG=-all, WINEDLLOVERRIDES (no Mono or Gecko install prompts)
#   DISPLAY                      the virtual desktop of tools/desktop/desktop.sh
#                                (Xvfb and fvwm, or OMBRELIX_WM=openbox; the
#                                caller's own display when
#                                OMBRELIX_USE_DISPLAY=1 and it answers;
#                                OMBRELIX_XVFB_DISPLAY=N picks the number)
# and defines:
#   ombrelix_wine_cleanup            stops what this file started; runs at exit
#                                    (call it yourself from an EXIT trap set
#                                    after sourcing, which replaces ours)
#   ombrelix_wine_set_dpi DPI [PREFIX]
#   ombrelix_wine_locale LOCALE      makes a glibc locale usable (compiled
#                                    privately when the system lacks it)
#   ombrelix_wine_with_locale LOCALE COMMAND...   (both from locale.sh)
# Safe under set -euo pipefail, with no terminal and no display.

if [ -z "${1:-}" ]; then
  echo "usage: . tools/wine/env.sh BUILD_WIN_DIR" >&2
  return 2 2>/dev/null || exit 2
fi

OMBRELIX_WINE_DIR=$(mkdir -p "$1/wine" && cd "$1/wine" && pwd)
OMBRELIX_WINE_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export OMBRELIX_WINE_DIR OMBRELIX_WINE_TOOLS

export WINEPREFIX=$OMBRELIX_WINE_DIR/prefix
export OMBRELIX_WINEPREFIX_E2E=$OMBRELIX_WINE_DIR/prefix-e2e
export OMBRELIX_WINEPREFIX_DPI144=$OMBRELIX_WINE_DIR/prefix-dpi144
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

# shellcheck source=locale.sh
. "$OMBRELIX_WINE_TOOLS/locale.sh"
# shellcheck source=../desktop/desktop.sh
. "$OMBRELIX_WINE_TOOLS/../desktop/desktop.sh"

_ombrelix_log() { echo "wine env: $*" >&2; }

ombrelix_wine_cleanup() {
  local prefix
  for prefix in "$OMBRELIX_WINE_DIR/prefix" "$OMBRELIX_WINEPREFIX_E2E" \
    "$OMBRELIX_WINEPREFIX_DPI144"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 </dev/null || true
  done
  ombrelix_desktop_stop
}

# Runs before whatever EXIT trap the caller had set.
_ombrelix_chain_exit_trap() {
  local previous=
  local current
  current=$(trap -p EXIT)
  if [ -n "$current" ]; then
    eval "set -- $current"
    previous=$3
  fi
  # shellcheck disable=SC2064
  trap "ombrelix_wine_cleanup; $previous" EXIT
}

ombrelix_wine_set_dpi() {
  local dpi=$1
  local prefix=${2:-$WINEPREFIX}
  WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1 </dev/null
  # The server writes the registry to disk when it ends.
  WINEPREFIX=$prefix wineserver -w
}

# A prefix is made once; a lock keeps parallel first runs from racing.
# Wine draws the window frames itself, as Windows does, so that positions
# and screenshots are those of the program, not of the window manager.
_ombrelix_make_prefix() {
  local prefix=$1
  (
    flock 9
    if [ -f "$prefix/.ombrelix-ready" ]; then
      exit 0
    fi
    _ombrelix_log "creating the Wine prefix $prefix (once, about half a minute)"
    rm -rf "$prefix"
    WINEPREFIX=$prefix wineboot -i >"$OMBRELIX_WINE_DIR/wineboot.log" 2>&1 </dev/null
    WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f \
      >/dev/null 2>&1 </dev/null
    WINEPREFIX=$prefix wineserver -w
    touch "$prefix/.ombrelix-ready"
  ) 9>"$prefix.lock"
}

# Wine's own fonts (Marlett for the caption buttons and scroll arrows,
# Tahoma, MS Sans Serif...) come with Debian's fonts-wine, in a folder where
# this Wine does not find them: the caption buttons then show as the letters
# "0 1 r". Each of them that the prefix lacks goes into its Fonts folder,
# which Wine reads at every start.
_ombrelix_wine_font_dir() {
  local dir
  for dir in /usr/share/wine/fonts "$(dirname "$(command -v wine)")/../share/wine/fonts"; do
    if [ -f "$dir/marlett.ttf" ]; then
      echo "$dir"
      return 0
    fi
  done
  return 1
}

_ombrelix_add_wine_fonts() {
  local prefix=$1
  local fonts
  fonts=$(_ombrelix_wine_font_dir) || {
    _ombrelix_log "no Wine fonts (marlett.ttf) found; tools/install-deps.sh installs fonts-wine"
    return 1
  }
  (
    flock 9
    local target=$prefix/drive_c/windows/Fonts
    local font
    mkdir -p "$target"
    for font in "$fonts"/*; do
      [ -e "$target/${font##*/}" ] || cp "$font" "$target/"
    done
  ) 9>"$prefix.lock"
}

# Copying the finished prefix is much quicker than making another one.
_ombrelix_copy_prefix() {
  local prefix=$1
  local dpi=$2
  (
    flock 9
    if [ -f "$prefix/.ombrelix-ready" ]; then
      exit 0
    fi
    rm -rf "$prefix"
    WINEPREFIX=$WINEPREFIX wineserver -w
    cp -a "$WINEPREFIX" "$prefix"
    rm -f "$prefix/.ombrelix-ready"
    if [ "$dpi" != 96 ]; then
      ombrelix_wine_set_dpi "$dpi" "$prefix"
    fi
    touch "$prefix/.ombrelix-ready"
  ) 9>"$prefix.lock"
}

_ombrelix_wine_setup() {
  local tool
  for tool in wine wineboot wineserver xdotool import flock; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      _ombrelix_log "$tool is missing (tools/install-deps.sh installs it)"
      return 1
    fi
  done
  ombrelix_desktop_start "$OMBRELIX_WINE_DIR" wine || return 1
  _ombrelix_make_prefix "$WINEPREFIX" || return 1
  _ombrelix_copy_prefix "$OMBRELIX_WINEPREFIX_E2E" 96 || return 1
  _ombrelix_copy_prefix "$OMBRELIX_WINEPREFIX_DPI144" 144 || return 1
  # Also into prefixes made before the fonts were part of them.
  local prefix
  for prefix in "$WINEPREFIX" "$OMBRELIX_WINEPREFIX_E2E" "$OMBRELIX_WINEPREFIX_DPI144"; do
    _ombrelix_add_wine_fonts "$prefix" || return 1
  done
  # The locales the tests run in.
  ombrelix_wine_locale en_US.UTF-8 || return 1
  ombrelix_wine_locale de_DE.UTF-8 || return 1
  export OMBRELIX_WINE_ENV=1
}

_ombrelix_chain_exit_trap
if ! _ombrelix_wine_setup; then
  ombrelix_wine_cleanup
  return 1 2>/dev/null || exit 1
fi
