#!/usr/bin/env bash
# ombrelix-calc over a million lines of AMOUNT<TAB>RATE on standard input,
# against a one-line mawk doing a float version of the same job, and a
# million error lines against a million computed ones.
#
#   bench/core/calc_million.sh PATH/TO/ombrelix-calc [LINES] [RUNS] [COUNTED_LINES]
#
# Each pair of commands takes turns, RUNS times (default 9), A B A B ...,
# and is timed on CPU time (user and system, as the kernel accounts the
# finished process); a ratio is the median of the RUNS pair ratios. Beside
# it, the figure that does not move with the machine's load: instructions
# per line, counted by callgrind over the first COUNTED_LINES (default
# 100,000) of the same lines, less what each program runs on empty input.
# Goals: ombrelix-calc at most 0.16x mawk by CPU time and by instructions;
# error lines under 2x computed ones.
set -euo pipefail

calc=${1:?usage: calc_million.sh PATH/TO/ombrelix-calc [LINES] [RUNS] [COUNTED_LINES]}
lines=${2:-1000000}
runs=${3:-9}
counted=${4:-100000}
for tool in mawk valgrind; do
  command -v "$tool" >/dev/null || { echo "calc_million.sh: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done
[ "$counted" -le "$lines" ] || counted=$lines
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A mix of small and large amounts, common rates, CRLF lines and a few errors.
awk -v n="$lines" 'BEGIN {
  split("6 8.25 7.5 19 0.5 10", rates, " ")
  for (i = 0; i < n; i++) {
    if (i % 1000 == 999) { printf "abc\t6\n"; continue }
    amount = (i * 7919) % 100000000 / 100
    end = (i % 10 == 0) ? "\r\n" : "\n"
    printf "%.2f\t%s%s", amount, rates[i % 6 + 1], end
  }
}' > "$work/mixed.txt"
# Every line computed, and every line an error, one of each kind in turn.
awk -v n="$lines" 'BEGIN {
  for (i = 0; i < n; i++) printf "%.2f\t%s\n", (i * 7919) % 100000000 / 100, (i % 2) ? "6" : "8.25"
}' > "$work/computed.txt"
awk -v n="$lines" 'BEGIN {
  split("abc\t6|12.50\t6%|1e40\t6|100\t1,5", errors, "|")
  for (i = 0; i < n; i++) printf "%s\n", errors[i % 4 + 1]
}' > "$work/errors.txt"
head -n "$counted" "$work/mixed.txt" > "$work/counted.txt"

options=(--currency-symbol=\$ --positive-pattern=0 --negative-pattern=0 --group-separator=,
  --decimal-point=. --currency-digits=2)
ours=("$calc" "${options[@]}")
# shellcheck disable=SC2016
theirs=(mawk -F'\t' '{t=$1*$2/100; printf "$%.2f\t$%.2f\n", t, $1+t}')

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# cpu_seconds INPUT COMMAND...: user plus system seconds of one run, its
# output checked for one line per input line.
cpu_seconds() {
  local input=$1 times answered
  shift
  times=$( { TIMEFORMAT='%3U %3S'; time "$@" < "$input" > "$work/output.txt"; } 2>&1 )
  answered=$(wc -l < "$work/output.txt")
  if [ "$answered" -ne "$(wc -l < "$input")" ]; then
    echo "$1: expected $(wc -l < "$input") output lines, got $answered" >&2
    exit 1
  fi
  awk -v t="$times" 'BEGIN {split(t, f, " "); printf "%.3f", f[1] + f[2]}'
}

# in_turns NAME INPUT_A INPUT_B -- COMMAND_A... -- COMMAND_B...: RUNS runs
# of each, alternating; sets NAME_a, NAME_b (median seconds) and NAME_ratio,
# NAME_lo, NAME_hi (median, smallest and largest ratio of a pair).
in_turns() {
  local name=$1 input_a=$2 input_b=$3 a=() b=() ta tb times_a=() times_b=() ratios=()
  shift 4
  while [ "$1" != -- ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  for _ in $(seq "$runs"); do
    ta=$(cpu_seconds "$input_a" "${a[@]}")
    tb=$(cpu_seconds "$input_b" "${b[@]}")
    times_a+=("$ta") times_b+=("$tb")
    ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN {printf "%.4f", (b > 0) ? a / b : 0}')")
  done
  printf -v "${name}_a" '%s' "$(printf '%s\n' "${times_a[@]}" | median)"
  printf -v "${name}_b" '%s' "$(printf '%s\n' "${times_b[@]}" | median)"
  printf -v "${name}_ratio" '%s' "$(printf '%s\n' "${ratios[@]}" | median)"
  printf -v "${name}_lo" '%s' "$(printf '%s\n' "${ratios[@]}" | sort -g | head -n 1)"
  printf -v "${name}_hi" '%s' "$(printf '%s\n' "${ratios[@]}" | sort -g | tail -n 1)"
}

# instructions INPUT COMMAND...: instructions the command runs on INPUT.
instructions() {
  local input=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    < "$input" 2>&1 > /dev/null | awk '/Collected :/ {print $NF}'
}
per_line() {
  awk -v all="$(instructions "$work/counted.txt" "$@")" -v none="$(instructions /dev/null "$@")" \
    -v n="$counted" 'BEGIN {printf "%.0f", (all - none) / n}'
}

in_turns mixed "$work/mixed.txt" "$work/mixed.txt" -- "${ours[@]}" -- "${theirs[@]}"
in_turns failing "$work/errors.txt" "$work/computed.txt" -- "${ours[@]}" -- "${ours[@]}"
ours_ir=$(per_line "${ours[@]}")
theirs_ir=$(per_line "${theirs[@]}")

awk -v n="$lines" -v runs="$runs" -v c="$mixed_a" -v m="$mixed_b" -v r="$mixed_ratio" \
  -v lo="$mixed_lo" -v hi="$mixed_hi" -v oi="$ours_ir" -v ti="$theirs_ir" -v k="$counted" \
  -v e="$failing_a" -v ok="$failing_b" -v er="$failing_ratio" -v elo="$failing_lo" \
  -v ehi="$failing_hi" 'BEGIN {
  printf "%d mixed lines, CPU time, median of %d in turns:\n", n, runs
  printf "  ombrelix-calc  %.3f s  %9.0f lines/s\n", c, n / c
  printf "  mawk (float)   %.3f s  %9.0f lines/s\n", m, n / m
  printf "ombrelix-calc / mawk, CPU time     %6.3fx (runs %.3f..%.3f)   goal: at most 0.16x\n", r, lo, hi
  printf "ombrelix-calc / mawk, instructions %6.3fx (%d against %d per line, over %d lines)   goal: at most 0.16x\n",
    oi / ti, oi, ti, k
  printf "error lines / computed lines, CPU time %5.2fx (%.3f s against %.3f s; runs %.2f..%.2f)   goal: under 2x\n",
    er, e, ok, elo, ehi
}'
