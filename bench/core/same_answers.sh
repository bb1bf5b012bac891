#!/usr/bin/env bash
# Two builds of ombrelix-calc, byte for byte, on the same lines under many
# regional settings: the check that a change made for speed changed no answer.
# Keep the binary from before the change and give it first.
#
#   bench/core/same_answers.sh OLD_CALC NEW_CALC [LINES]
#
# LINES (default 1,000,000) lines: amounts and rates with few decimals (the
# half-cent boundaries of the round-up), every size from 1e-40 to 1e40 and
# the 10^18 switch to the exponent form, negative values, exponents, spaces,
# texts that are not numbers and lines without a tab.
set -euo pipefail

old=${1:?usage: same_answers.sh OLD_CALC NEW_CALC [LINES]}
new=${2:?usage: same_answers.sh OLD_CALC NEW_CALC [LINES]}
lines=${3:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$lines" 'BEGIN {
  srand(21)
  split("6 8.25 7.5 19 0.5 10 100 0 0.01 0.009 5.5 8.01 12.345 -6 1e2 250", rates, " ")
  for (i = 0; i < n; i++) {
    kind = i % 10
    if (kind < 4) {
      amount = sprintf("%.2f", int(rand() * 10 ^ int(rand() * 10)) / 100)
    } else if (kind == 4) {
      amount = sprintf("%.*f", int(rand() * 6), rand() * 10 ^ int(rand() * 16))
    } else if (kind == 5) {
      amount = sprintf("%.17ge%d", rand(), int(rand() * 81) - 40)
    } else if (kind == 6) {
      amount = sprintf("%.0f", 10 ^ 17 * (1 + int(rand() * 200)) + int(rand() * 10 ^ 6))
    } else if (kind == 7) {
      amount = sprintf("-%.3f", rand() * 10 ^ int(rand() * 9))
    } else if (kind == 8) {
      amount = sprintf(" %.0f.%.0f ", int(rand() * 10000), int(rand() * 100))
    } else {
      split("abc|1,5|.|-.|1e|5.|1e4933|1e-4999|12.50|$5|7 5|0.00|1152921504606846976|-0", odd, "|")
      amount = odd[int(rand() * 14) + 1]
    }
    if (rand() < 0.5) rate = rates[int(rand() * 16) + 1]
    else rate = sprintf("%.*f", int(rand() * 5), rand() * 30)
    if (i % 97 == 0) printf "%s\n", amount
    else printf "%s\t%s\n", amount, rate
  }
}' > "$work/lines.txt"

long=$(printf '%0120d' 0 | tr 0 S)
settings=(
  "--currency-symbol=\$ --positive-pattern=0 --negative-pattern=0 --group-separator=, --decimal-point=. --currency-digits=2"
  "--currency-symbol=EUR --positive-pattern=3 --negative-pattern=8 --group-separator=. --decimal-point=, --currency-digits=2"
  "--currency-symbol=CHF --positive-pattern=2 --negative-pattern=2 --group-separator=' --decimal-point=. --currency-digits=0"
  "--currency-symbol=€ --positive-pattern=1 --negative-pattern=5 --group-separator=\xE2\x80\xAF --decimal-point=, --currency-digits=3"
  "--currency-symbol= --positive-pattern=0 --negative-pattern=1 --group-separator= --decimal-point=. --currency-digits=1"
  "--currency-symbol=kr --positive-pattern=3 --negative-pattern=15 --group-separator=. --decimal-point=\xD9\xAB --currency-digits=4"
  "--currency-symbol=\$ --positive-pattern=255 --negative-pattern=9 --group-separator=, --decimal-point=. --currency-digits=18"
  "--currency-symbol=\$ --positive-pattern=2 --negative-pattern=12 --group-separator=, --decimal-point=. --currency-digits=25"
  "--currency-symbol=$long --positive-pattern=2 --negative-pattern=14 --group-separator=:: --decimal-point=. --currency-digits=2"
)
for i in 0 1 2 3 4 6 7 10 11 13; do
  settings+=("--currency-symbol=\$ --positive-pattern=$((i % 4)) --negative-pattern=$i --group-separator=, --decimal-point=. --currency-digits=$((i % 3 + 1))")
done

status=0
for s in "${settings[@]}"; do
  # shellcheck disable=SC2086
  read -ra args <<< "$(printf '%b' "$s")"
  # The Arabic decimal point does not read the lines' ".": their answers are errors, still compared.
  "$old" "${args[@]}" < "$work/lines.txt" > "$work/old.txt"
  "$new" "${args[@]}" < "$work/lines.txt" > "$work/new.txt"
  if cmp -s "$work/old.txt" "$work/new.txt"; then
    echo "same: $(wc -l < "$work/new.txt") answers ($s)"
  else
    line=$(cmp "$work/old.txt" "$work/new.txt" | sed -n 's/.* line \([0-9]*\).*/\1/p')
    echo "DIFFERENT ($s), first at line $line:" >&2
    echo "  input: $(sed -n "${line}p" "$work/lines.txt")" >&2
    echo "  old:   $(sed -n "${line}p" "$work/old.txt")" >&2
    echo "  new:   $(sed -n "${line}p" "$work/new.txt")" >&2
    status=1
  fi
done
exit $status
