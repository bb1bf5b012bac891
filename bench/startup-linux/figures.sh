#!/usr/bin/env bash
# Start-up and memory of the Linux program against a Qt window that shows
# one label in the program's font, and beside them any of the desktop
# calculators a user might pick instead that is installed.
#
#   bench/startup-linux/figures.sh BUILD_LINUX_DIR [RUNS]   (default 9)
#
# Goals: start-up to the main window, not counting the deliberate busy
# delay, within 1.10 times the label window's; proportional memory (Pss)
# once idle within 1.2 times the label window's.
#
# How it is timed: first-map starts each program and polls the display's
# window tree every millisecond; the time is from the fork to the first
# poll that sees a viewable window with the program's title (the splash has
# none). It then waits until the program has used no CPU for 300 ms and
# reads its Pss and dirty private memory from /proc. The Pss shares each
# library's pages among the processes mapping it at the time, so it moves
# with what else runs (other Qt programs); the dirty private memory (heap,
# stacks, written data) does not. The busy delay is the same
# 6,000,000-increment loop, built with the program's flags and timed in
# each turn; its median is subtracted from the program's, as
# bench/startup/figures.sh does for Windows. The programs take turns, RUNS
# times each, and the medians are compared.
#
# Everything runs in the end-to-end tests' virtual desktop
# (tools/linux/env.sh: Xvfb, fvwm, a session bus with the accessibility
# bus), so each program starts as on a desktop. On a shared machine the
# times move between runs: run it more than once, or pin it to one CPU
# (taskset -c N ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: figures.sh BUILD_LINUX_DIR [RUNS]}" && pwd)
runs=${2:-9}
bench=$build/bench/startup-linux
for program in "$build/app/ombrelix" "$bench/label-qt-window" "$bench/first-map" \
  "$bench/busy-loop"; do
  [ -x "$program" ] || { echo "figures: build $program first (cmake --build --preset linux)" >&2; exit 2; }
done

# The calculators a user might pick instead: program and window title.
# Only those installed are timed; none is needed.
peer_programs=(galculator speedcrunch qalculate-gtk gnome-calculator)
peer_titles=(galculator SpeedCrunch "Qalculate!" Calculator)
peers=()
for i in "${!peer_programs[@]}"; do
  command -v "${peer_programs[$i]}" >/dev/null 2>&1 && peers+=("$i")
done

# shellcheck source=tools/linux/env.sh
source "$root/tools/linux/env.sh" "$build"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }

runs_dir=$build/bench/startup-linux/runs
mkdir -p "$runs_dir"
rm -f "$runs_dir"/*.txt
# first-map --memory prints "MS PSS DIRTY" for one start.
measure() { # FILE TITLE PROGRAM
  "$bench/first-map" --memory "$2" "$3" >>"$1"
}

# One unmeasured start of each, so that all find their files in the cache.
"$bench/first-map" Ombrelix "$build/app/ombrelix" >/dev/null
"$bench/first-map" Label "$bench/label-qt-window" >/dev/null
for i in "${peers[@]}"; do
  "$bench/first-map" "${peer_titles[$i]}" "${peer_programs[$i]}" >/dev/null 2>&1 || true
done
for _ in $(seq "$runs"); do
  measure "$runs_dir/label.txt" Label "$bench/label-qt-window"
  measure "$runs_dir/ombrelix.txt" Ombrelix "$build/app/ombrelix"
  "$bench/busy-loop" 1 >>"$runs_dir/busy.txt"
  for i in "${peers[@]}"; do
    measure "$runs_dir/peer-$i.txt" "${peer_titles[$i]}" "${peer_programs[$i]}" ||
      echo "figures: ${peer_programs[$i]} showed no window titled '${peer_titles[$i]}'" >&2
  done
done

label_ms=$(column_median "$runs_dir/label.txt" 1)
ours_ms=$(column_median "$runs_dir/ombrelix.txt" 1)
busy_ms=$(median <"$runs_dir/busy.txt")
label_pss=$(column_median "$runs_dir/label.txt" 2)
ours_pss=$(column_median "$runs_dir/ombrelix.txt" 2)
label_private=$(column_median "$runs_dir/label.txt" 3)
ours_private=$(column_median "$runs_dir/ombrelix.txt" 3)
runs_of() { awk '{ printf "%s%s", sep, $1; sep = " " }' "$1"; }

echo "== Start-up to the main window, median of $runs runs each, in turns"
awk -v label="$label_ms" -v ours="$ours_ms" -v busy="$busy_ms" 'BEGIN {
  printf "Qt window with one label          %8.1f ms\n", label
  printf "ombrelix, main window visible     %8.1f ms\n", ours
  printf "busy delay (same loop, timed)     %8.1f ms\n", busy
  printf "ombrelix without the busy delay   %8.1f ms\n", ours - busy
  printf "ratio to the label window         %8.2fx    goal: 1.10x at most\n", (ours - busy) / label
}'
echo "(each run, ms: label $(runs_of "$runs_dir/label.txt"); ombrelix $(runs_of "$runs_dir/ombrelix.txt"))"

echo
echo "== Memory once idle, median of the same runs"
awk -v lp="$label_pss" -v op="$ours_pss" -v lu="$label_private" -v ou="$ours_private" 'BEGIN {
  printf "Qt window with one label   Pss %6.1f MB   dirty private %6.1f MB\n", lp / 1024, lu / 1024
  printf "ombrelix                   Pss %6.1f MB   dirty private %6.1f MB\n", op / 1024, ou / 1024
  printf "ratio of the Pss           %8.2fx    goal: 1.2x at most\n", op / lp
}'

if [ "${#peers[@]}" -gt 0 ]; then
  echo
  echo "== Beside the calculators installed here, median of the same runs (busy delay included)"
  printf '%-18s %9s %12s\n' program "start-up" "Pss"
  row() { # NAME FILE
    [ -s "$2" ] || { printf '%-18s %9s\n' "$1" "no window"; return; }
    printf '%-18s %6.1f ms %9.1f MB\n' "$1" "$(column_median "$2" 1)" \
      "$(column_median "$2" 2 | awk '{ print $1 / 1024 }')"
  }
  row ombrelix "$runs_dir/ombrelix.txt"
  for i in "${peers[@]}"; do row "${peer_programs[$i]}" "$runs_dir/peer-$i.txt"; done
fi
echo "(each run: $runs_dir)"
