#!/usr/bin/env bash
# ComputeTaxAndTotal against the C library doing the same job (strtold, long
# double arithmetic, snprintf): CPU time, the two sides in turns, and beside
# it the instructions per call, which do not move with the machine's load.
#
#   bench/core/core_figures.sh PATH/TO/bench_core [RUNS] [CALLS]
#
# RUNS (default 9) runs of each side, A B A B ...; each makes CALLS (default
# 200000) calls per input of bench_core.cpp and reports the CPU time of its
# loop. The ratio is the median of the RUNS pair ratios.
# Goals: at most 1,200 instructions per call, and 0.2x the C library's CPU
# time.
set -euo pipefail

bench=${1:?usage: core_figures.sh PATH/TO/bench_core [RUNS] [CALLS]}
runs=${2:-9}
calls=${3:-200000}
inputs=3 # the inputs of bench_core.cpp
here=$(cd "$(dirname "$0")" && pwd)

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
cpu() { "$bench" --calls="$calls" --only="$1" | awk '{print $4}'; }

ours=() theirs=() ratios=()
for _ in $(seq "$runs"); do
  o=$(cpu ombrelix)
  t=$(cpu clibrary)
  ours+=("$o") theirs+=("$t")
  ratios+=("$(awk -v o="$o" -v t="$t" 'BEGIN {printf "%.4f", o / t}')")
done
per_call() { printf '%s\n' "$@" | median | awk -v n="$((calls * inputs))" '{printf "%.1f", $1 * 1e9 / n}'; }
ratio=$(printf '%s\n' "${ratios[@]}" | median)
ratio_min=$(printf '%s\n' "${ratios[@]}" | sort -g | head -n 1)
ratio_max=$(printf '%s\n' "${ratios[@]}" | sort -g | tail -n 1)

read -r ours_ir theirs_ir < <("$here/callgrind_calls.sh" "$bench" | awk '{print $1, $2}')

awk -v on="$(per_call "${ours[@]}")" -v tn="$(per_call "${theirs[@]}")" -v r="$ratio" \
  -v lo="$ratio_min" -v hi="$ratio_max" -v oi="$ours_ir" -v ti="$theirs_ir" -v runs="$runs" 'BEGIN {
  printf "CPU time per call, median of %d in turns: ombrelix %.1f ns, C library %.1f ns\n", runs, on, tn
  printf "ratio of CPU time     %6.3fx (runs %.3f..%.3f)   goal: at most 0.2x\n", r, lo, hi
  printf "instructions per call %6d   (C library %d, %.3fx)   goal: at most 1200\n", oi, ti, oi / ti
}'
