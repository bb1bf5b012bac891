#!/bin/sh
# Instructions per ComputeTaxAndTotal call, and per call of the C library
# doing the same job, counted by callgrind: repeatable on a busy machine,
# where times are not. Each side runs its calls in a loop of its own and
# only that loop is counted. Prints the two counts, then the ratio and the
# goal: at most 1,200 per call.
# Usage: callgrind_calls.sh PATH/TO/bench_core [CALLS]
set -eu

bench=${1:?usage: callgrind_calls.sh PATH/TO/bench_core [CALLS]}
calls=${2:-10000}
inputs=3  # the inputs of bench_core.cpp, each called CALLS times
command -v valgrind >/dev/null || { echo "callgrind_calls.sh: valgrind is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count SIDE LOOP: instructions per call inside LOOP.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="$2" \
    "$bench" --calls="$calls" --only="$1" > /dev/null 2> "$work/log"
  awk -v n="$((calls * inputs))" '/Collected :/ { printf "%.0f", $NF / n }' "$work/log"
}

ours=$(count ombrelix '*RunOmbrelixCalls*')
theirs=$(count clibrary '*RunCLibraryCalls*')
awk -v o="$ours" -v t="$theirs" 'BEGIN {
  printf "%d %d instructions per call: ombrelix, C library; ratio %.3f; goal: ombrelix at most 1200\n", o, t, o / t
}'
