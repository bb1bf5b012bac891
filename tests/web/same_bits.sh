#!/bin/sh
# The line tool built for WebAssembly against the native one, byte for byte,
# on the same random lines, under two sets of regional settings.
# Usage: same_bits.sh NODE RANDOM_LINES_JS WEB_CALC_JS NATIVE_CALC WORK_DIR LINES
set -eu
node=$1 generator=$2 web=$3 native=$4 work=$5 lines=$6

if [ ! -x "$native" ]; then
  echo "same_bits.sh: no native ombrelix-calc at $native: build the native preset first" >&2
  exit 1
fi
mkdir -p "$work"
"$node" --no-experimental-fetch "$generator" "$lines" "$work/lines.txt"

status=0
for settings in \
  "--currency-symbol=\$ --positive-pattern=0 --negative-pattern=1 --group-separator=, --decimal-point=. --currency-digits=2" \
  "--currency-symbol=€ --positive-pattern=3 --negative-pattern=8 --group-separator=. --decimal-point=, --currency-digits=2" \
  "--currency-symbol=CHF --positive-pattern=2 --negative-pattern=2 --group-separator=' --decimal-point=. --currency-digits=0"; do
  # shellcheck disable=SC2086
  "$node" --no-experimental-fetch "$web" $settings < "$work/lines.txt" > "$work/web.txt"
  # shellcheck disable=SC2086
  "$native" $settings < "$work/lines.txt" > "$work/native.txt"
  if cmp -s "$work/web.txt" "$work/native.txt"; then
    echo "same bytes: $(wc -l < "$work/native.txt") answers ($settings)"
  else
    line=$(cmp "$work/web.txt" "$work/native.txt" | sed -n 's/.* line \([0-9]*\).*/\1/p')
    echo "different answers ($settings), first at line $line:" >&2
    echo "  input:  $(sed -n "${line}p" "$work/lines.txt" | od -c | head -n 3)" >&2
    echo "  web:    $(sed -n "${line}p" "$work/web.txt")" >&2
    echo "  native: $(sed -n "${line}p" "$work/native.txt")" >&2
    status=1
  fi
done
exit $status
