#!/usr/bin/env bash
# Installs what building and testing Ombrelix needs on Debian (12 or later).
# Usage: tools/install-deps.sh [native|linux|all]   (default: all)
#   native: core, tools, tests; linux: that and the Qt 6 program;
#   all: everything, the Windows build and Wine too.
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
  # its package: cpack's dependency reading and the desktop files' checks
  dpkg-dev file desktop-file-utils appstream
  # Debian's checker of the package
  lintian)
windows=(g++-mingw-w64-i686 zip wine wine32:i386 fonts-wine xvfb xauth fvwm openbox xdotool imagemagick
  fonts-liberation x11-utils)

pkgs=("${native[@]}")
if [ "$what" = linux ] || [ "$what" = all ]; then
  pkgs+=("${linux[@]}")
fi
if [ "$what" = all ]; then
  pkgs+=("${windows[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$what" = all ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
# Another package manager at work (an unattended upgrade) is waited for.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" "${apt[@]}" update -qq
"${sudo_cmd[@]}" "${apt[@]}" install -y -qq "${missing[@]}" </dev/null
