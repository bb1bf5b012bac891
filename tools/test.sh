#!/usr/bin/env bash
# Builds everything and runs every test: the native suites (core, the
# differential test against the x87 unit, the portable platform logic, the
# command-line tool), bounded fuzz runs, the browser program (the core's
# suites as WebAssembly under Node, its line tool against the native one,
# the program in its browsers), the Linux program with its tests
# on Qt's offscreen platform, its package, its end-to-end tests in a virtual
# desktop, and the Windows program's tests under Wine in a virtual display.
#
# The four lanes (native and browser, fuzz, Linux, Windows) share nothing
# but the machine, so they run side by side, each into its own log, which
# is printed whole once the lane ends; the README's commands come last,
# over the trees the lanes built.
#
# FUZZ_SECONDS (default 30) sets the length of each fuzz run.
# OMBRELIX_JOBS (default: the number of processors) bounds each build's
# parallel jobs, for a shared machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${OMBRELIX_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "OMBRELIX_JOBS must be a whole number above 0" >&2; exit 2; }

tools/install-deps.sh all

step() { printf '\n== %s\n' "$*"; }

lane_native_web() {
  step "Native build and tests"
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$jobs"
  ctest --preset native -j "$jobs"

  # After the native build: one browser test holds the WebAssembly line
  # tool to the native one.
  step "Browser build and tests (WebAssembly under Node, the program in its browsers)"
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  ctest --preset web -j "$jobs"
}

lane_fuzz() {
  step "Fuzz run (clang, address and undefined-behaviour sanitizers)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz
}

lane_linux() {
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
}

lane_windows() {
  step "Windows build"
  cmake --preset win >/dev/null
  cmake --build --preset win -j "$jobs"

  step "Windows tests under Wine"
  (
    # shellcheck source=tools/wine/env.sh
    source tools/wine/env.sh "$root/build-win"
    ctest --preset win
  )
}

logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"
lanes=(native_web fuzz linux windows)
pids=()
started=$(date +%s)
for lane in "${lanes[@]}"; do
  (set -euo pipefail; "lane_$lane") </dev/null >"$logs/$lane.log" 2>&1 &
  pids+=($!)
done
echo "Lanes started: ${lanes[*]}; their logs are in build-logs/"

failed=()
for i in "${!lanes[@]}"; do
  lane=${lanes[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  printf '\n######## lane %s: %s after %d s\n' "$lane" \
    "$([ "$status" -eq 0 ] && echo passed || echo "FAILED ($status)")" $(($(date +%s) - started))
  cat "$logs/$lane.log"
  [ "$status" -eq 0 ] || failed+=("$lane")
done

if [ ${#failed[@]} -gt 0 ]; then
  printf '\nFailed lanes: %s (logs in build-logs/)\n' "${failed[*]}" >&2
  exit 1
fi

step "The README's commands, as a newcomer runs them, with no display"
tests/readme/run_commands.sh
