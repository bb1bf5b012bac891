#!/usr/bin/env bash
# Installs what building and testing Ombrelix needs on Debian (12 or later).
# Usage: tools/install-deps.sh [native|linux|web|all]   (default: all)
#   native: core, tools, tests; linux: that and the Qt 6 program;
#   web: that and the browser program (emscripten, Chromium, Node and the
#   tests' npm packages); all: everything, the Windows build and Wine too.
set -euo pipefail

what=${1:-all}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

native=(cmake g++ make googletest libgtest-dev libbenchmark-dev clang libclang-rt-dev mawk valgrind locales
  # the manual pages rendered as a reader sees them
  groff-base)
linux=(qt6-base-dev fonts-liberation
  # the start-up figures' watcher of the display
  libx11-dev
  # the caption buttons asked of the window manager in full
  libxcb1-dev pkgconf
  # its end-to-end tests: a virtual desktop, input, the accessibility bus
  # read as a screen reader does, screenshots, a clock set to the
  # calendar's ends
  xvfb xauth fvwm openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi imagemagick faketime
  # a clipboard owner for the paste test
  xclip
  # what a blind user hears: the screen reader, speaking through
  # speech-dispatcher and espeak-ng (into ALSA's null device)
  orca speech-dispatcher espeak-ng
  # its package: cpack's dependency reading and the desktop files' checks
  dpkg-dev file desktop-file-utils appstream
  # Debian's checker of the package
  lintian)
# The browser program: Debian's emscripten with Node and its JavaScript
# optimizer's parser, CLDR for the regional settings, Chromium for the
# tests (driven by Playwright from tests/web/package-lock.json); Xvfb, fvwm
# and xprop for the headed Stay-on-Top test.
web=(emscripten nodejs node-acorn unicode-cldr-core chromium fonts-liberation
  xvfb xauth fvwm x11-utils xdotool)
windows=(g++-mingw-w64-i686 zip wine wine32:i386 fonts-wine xvfb xauth fvwm openbox xdotool imagemagick
  fonts-liberation x11-utils)

pkgs=("${native[@]}")
if [ "$what" = linux ] || [ "$what" = all ]; then
  pkgs+=("${linux[@]}")
fi
if [ "$what" = web ] || [ "$what" = all ]; then
  pkgs+=("${web[@]}")
  # A Node.js that brings its own npm (as NodeSource's does) conflicts with
  # Debian's npm package.
  command -v npm >/dev/null || pkgs+=(npm)
fi
if [ "$what" = all ]; then
  pkgs+=("${windows[@]}")
fi

# The browser tests' npm packages, exactly as the lockfile pins them; none
# of them downloads a browser.
web_npm() {
  local tests
  tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [ ! -d "$tests/node_modules/playwright-core" ] || [ ! -d "$tests/node_modules/@axe-core/playwright" ] ||
     [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
    (cd "$tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts \
      </dev/null)
  fi
}

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if [ "$what" = web ] || [ "$what" = all ]; then web_npm; fi
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$what" = all ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
# Another package manager at work (an unattended upgrade) is waited for.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" "${apt[@]}" update -qq
"${sudo_cmd[@]}" "${apt[@]}" install -y -qq "${missing[@]}" </dev/null
if [ "$what" = web ] || [ "$what" = all ]; then web_npm; fi
