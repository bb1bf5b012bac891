#!/bin/sh
# Times ombrelix-calc over a million lines of AMOUNT<TAB>RATE on standard input.
# Usage: calc_million.sh PATH/TO/ombrelix-calc [LINES]
set -eu

calc=${1:?usage: calc_million.sh PATH/TO/ombrelix-calc [LINES]}
lines=${2:-1000000}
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
}' > "$work/input.txt"

options="--currency-symbol=\$ --positive-pattern=0 --negative-pattern=0 --group-separator=, --decimal-point=. --currency-digits=2"
start=$(date +%s.%N)
# shellcheck disable=SC2086
"$calc" $options < "$work/input.txt" > "$work/output.txt"
finish=$(date +%s.%N)

answered=$(wc -l < "$work/output.txt")
if [ "$answered" -ne "$lines" ]; then
  echo "expected $lines output lines, got $answered" >&2
  exit 1
fi
awk -v s="$start" -v f="$finish" -v n="$lines" 'BEGIN {
  t = f - s
  printf "%d lines in %.3f s: %.0f lines/s\n", n, t, n / t
}'
