#!/usr/bin/env bash
# Builds everything and runs every test: the native suites (core, the
# differential test against the x87 unit, the portable platform logic, the
# command-line tool), bounded fuzz runs, the browser program (the core's
# suites as WebAssembly under Node, its line tool against the native one,
# the program in Chromium, Firefox and WebKit), the Linux program with its tests
# on Qt's offscreen platform, its package, its end-to-end tests in a virtual
# desktop, and the Windows program's tests under Wine in a virtual display.
# FUZZ_SECONDS (default 30) sets the length of each fuzz run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

tools/install-deps.sh all

step() { printf '\n== %s\n' "$*"; }

step "Native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

step "Browser build and tests (WebAssembly under Node, the program in Chromium, Firefox, WebKit)"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"

step "Fuzz run (clang, address and undefined-behaviour sanitizers)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz

step "Linux program build and tests (Qt 6, offscreen), its package"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" -LE e2e

step "Linux program end to end, in a virtual desktop"
# In a subshell: the desktop's environment ends with it.
(
  # shellcheck source=tools/linux/env.sh
  source tools/linux/env.sh "$root/build-linux"
  ctest --preset linux -L e2e
)

step "Linux program end to end, under openbox"
# The second window manager decorates, focuses and grabs the pointer its
# own way: the suite runs again in a desktop of its own.
(
  export OMBRELIX_WM=openbox
  # shellcheck source=tools/linux/env.sh
  source tools/linux/env.sh "$root/build-linux"
  ctest --preset linux -L e2e
)

step "Windows build"
cmake --preset win >/dev/null
cmake --build --preset win -j "$jobs"

step "Windows tests under Wine"
(
  # shellcheck source=tools/wine/env.sh
  source tools/wine/env.sh "$root/build-win"
  ctest --preset win
)

step "The README's commands, as a newcomer runs them, with no display"
tests/readme/run_commands.sh
