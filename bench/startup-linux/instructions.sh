#!/usr/bin/env bash
# The start-up of figures.sh counted in instructions by callgrind, which a
# busy machine moves far less than it moves the times.
#
#   bench/startup-linux/instructions.sh BUILD_LINUX_DIR [RUNS]   (default 3)
#
# Each program runs under callgrind inside first-map, in the same virtual
# desktop, and is ended once its window is seen, so the count is the whole
# process up to the first map (a little of the idle loop after it, which
# moves the counts by a few hundred thousand). The busy delay is counted on
# busy-loop's loop alone and taken out of the program's count. Medians of
# RUNS turns; then, for the median runs, the libraries that make the
# difference (their own instructions, not what they call).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: instructions.sh BUILD_LINUX_DIR [RUNS]}" && pwd)
runs=${2:-3}
bench=$build/bench/startup-linux
command -v valgrind >/dev/null || { echo "instructions: valgrind is missing" >&2; exit 1; }
for program in "$build/app/ombrelix" "$bench/label-qt-window" "$bench/first-map" \
  "$bench/busy-loop"; do
  [ -x "$program" ] || { echo "instructions: build $program first (cmake --build --preset linux)" >&2; exit 2; }
done

# shellcheck source=tools/linux/env.sh
source "$root/tools/linux/env.sh" "$build"

work=$(mktemp -d)
cleanup_work() { rm -rf "$work"; }
trap cleanup_work EXIT

total_of() { awk '/^totals:/ { print $2 }' "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : v[NR / 2] }'; }
counted() { # NAME TITLE PROGRAM: one start under callgrind, its total
  "$bench/first-map" "$2" valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" \
    "$3" >/dev/null 2>"$work/$1.log" || { cat "$work/$1.log" >&2; return 1; }
  # first-map kills a program that takes over three seconds to end, and
  # callgrind then writes nothing.
  [ -s "$work/$1.out" ] || { echo "instructions: no count for $1" >&2; return 1; }
  total_of "$work/$1.out"
}
# Own instructions per library: cost lines under each ob=, less the
# inclusive lines that follow calls=; names are given once, in ob= or cob=.
by_library() {
  awk '
    /^c?ob=/ { name = $0; sub(/^c?ob=/, "", name)
               if (match(name, /^\([0-9]+\)/)) { id = substr(name, 1, RLENGTH); rest = substr(name, RLENGTH + 2)
                 if (rest != "") names[id] = rest; name = names[id] }
               if ($0 ~ /^ob=/) ob = name; next }
    /^calls=/ { skip = 1; next }
    /^[0-9+*-]/ { if (skip) { skip = 0; next } n = split($0, f, " "); if (n >= 2) cost[ob] += f[2]; next }
    END { for (o in cost) { short = o; sub(/.*\//, "", short); sub(/\.so.*/, "", short); print short, cost[o] } }
  ' "$1"
}

valgrind --tool=callgrind --callgrind-out-file="$work/busy.out" \
  --toggle-collect='*TimedBusyLoop*' "$bench/busy-loop" 1 >/dev/null 2>"$work/busy.log"
busy=$(total_of "$work/busy.out")

for i in $(seq "$runs"); do
  counted "label-$i" Label "$bench/label-qt-window" >>"$work/label.txt"
  counted "ombrelix-$i" Ombrelix "$build/app/ombrelix" >>"$work/ombrelix.txt"
done
label=$(median <"$work/label.txt")
ours=$(median <"$work/ombrelix.txt")
median_run() { grep -nx "$2" "$work/$1.txt" | head -1 | cut -d: -f1; }

echo "== Start-up to the main window in instructions (callgrind), median of $runs runs each"
awk -v label="$label" -v ours="$ours" -v busy="$busy" 'BEGIN {
  printf "Qt window with one label          %8.1f M\n", label / 1e6
  printf "ombrelix, main window visible     %8.1f M\n", ours / 1e6
  printf "busy delay (its loop alone)       %8.1f M\n", busy / 1e6
  printf "ombrelix without the busy delay   %8.1f M\n", (ours - busy) / 1e6
  printf "ratio to the label window         %8.2fx    goal: 1.10x at most\n", (ours - busy) / label
}'
echo "(each run, M: label $(awk '{ printf "%s%.1f", sep, $1 / 1e6; sep = " " }' "$work/label.txt");" \
  "ombrelix $(awk '{ printf "%s%.1f", sep, $1 / 1e6; sep = " " }' "$work/ombrelix.txt"))"

echo
echo "== Where the difference is, by library (own instructions, median runs; the busy delay is ombrelix's)"
by_library "$work/label-$(median_run label "$label").out" | sort >"$work/label.lib"
by_library "$work/ombrelix-$(median_run ombrelix "$ours").out" | sort >"$work/ombrelix.lib"
join -a1 -a2 -e 0 -o 0,1.2,2.2 "$work/label.lib" "$work/ombrelix.lib" |
  awk '{ d = $3 - $2; if (d > 100000 || d < -100000) printf "%d %-22s %8.1f M %8.1f M %+8.1f M\n", d, $1, $2 / 1e6, $3 / 1e6, d / 1e6 }' |
  sort -k1,1nr | cut -d' ' -f2- | { printf '%-22s %10s %10s %10s\n' library label ombrelix difference; cat; }
