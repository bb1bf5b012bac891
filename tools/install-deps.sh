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
  groff-base
  # the catalogs' checks, and the desktop files' translations
  gettext)
linux=(qt6-base-dev fonts-liberation
  # Japanese and Chinese texts drawn and measured as users see them
  fonts-wqy-microhei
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
# optimizer's parser, the engines for the tests: Chromium (driven by
# Playwright), Firefox ESR (by puppeteer-core) and WebKitGTK's MiniBrowser
# under its WebDriver (by selenium-webdriver), the drivers from
# tests/web/package-lock.json; Xvfb, fvwm and xprop for the headed
# Stay-on-Top test, Xvfb and xdotool for WebKit's.
web=(emscripten nodejs node-acorn chromium firefox-esr webkit2gtk-driver fonts-liberation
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
# of them downloads a browser (no install script runs, and the tests drive
# Debian's browsers by their paths). The build's CLDR data (cldr-core) the
# same way, from platform/locale's lockfile; it runs nothing at install.
web_npm() {
  local tests locale p stale=no
  locale="$(cd "$(dirname "$0")/.." && pwd)/platform/locale"
  if [ ! -d "$locale/node_modules/cldr-core" ] ||
     [ "$locale/package-lock.json" -nt "$locale/node_modules/.package-lock.json" ]; then
    (cd "$locale" && npm ci --no-audit --no-fund --ignore-scripts </dev/null)
  fi
  tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then stale=yes; fi
  for p in playwright-core @axe-core/playwright puppeteer-core selenium-webdriver; do
    if [ ! -d "$tests/node_modules/$p" ]; then stale=yes; fi
  done
  if [ "$stale" = yes ]; then
    (cd "$tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
      npm ci --no-audit --no-fund --ignore-scripts </dev/null)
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
