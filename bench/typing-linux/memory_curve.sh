#!/usr/bin/env bash
# Resident memory of the Linux program's calculator per 1,000 values typed
# into Tax Rate (select all, then the value), in the end-to-end tests'
# virtual desktop (tools/linux/env.sh: X11 and the accessibility bus, as a
# desktop has them). A flat curve after the first thousand: nothing typed
# is kept without bound.
#   bench/typing-linux/memory_curve.sh BUILD_LINUX_DIR [VALUES]   (default 9000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: memory_curve.sh BUILD_LINUX_DIR [VALUES]}" && pwd)
program=$build/bench/typing-linux/typing-memory
[ -x "$program" ] || { echo "memory_curve: build $program first (cmake --build --preset linux)" >&2; exit 2; }
# shellcheck source=tools/linux/env.sh
source "$root/tools/linux/env.sh" "$build"
"$program" "${2:-9000}" </dev/null
