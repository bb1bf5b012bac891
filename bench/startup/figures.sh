#!/usr/bin/env bash
# Size, start-up time and resource figures of Ombrelix.exe under Wine.
#
#   bench/startup/figures.sh BUILD_WIN_DIR [RUNS]      (RUNS: default 9)
#
# Goals: the stripped executable under 180,000 bytes; start-up to the main
# window within 1.10 times that of a minimal Win32 program (one empty
# window), not counting the deliberate busy delay, median of 9 on one CPU
# (taskset, below); no growth of GDI or USER objects over 10,000
# recomputations.
#
# How start-up is timed: ombrelix-probe starts the program itself
# (CreateProcess, inside Wine) and polls its top-level windows every 2 ms;
# the time is from just before CreateProcess to the first poll that sees a
# visible window with a caption (the main window; the splash has none). The
# busy delay is the same 6,000,000-increment loop, timed by the probe in
# the same run (built with the same flags), and subtracted. The two programs
# take turns, RUNS times each, and the medians are compared.
#
# Every window operation is a round trip to the Wine server; spread over
# several CPUs of a virtual machine each costs tens of microseconds, which
# dominates both programs' times. `taskset -c N bench/startup/figures.sh ...`
# keeps the whole Wine session on one CPU, for figures that repeat.
#
# The round trips to the Wine server that stand behind those times are
# counted too, in one more start of each program with the server's trace
# on (WINEDEBUG=+server): every request of the program's process until the
# WM_CLOSE that ends its run (bench/startup/round_trips.awk), in total and
# for the kinds that differ most.
#
# How objects are counted: Wine's GetGuiResources answers 0, so GDI objects
# are counted in the process's GDI handle table (the one its PEB points to)
# and USER objects as the process's windows; both are printed.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_WIN_DIR [RUNS]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-9}
root=$(cd "$(dirname "$0")/../.." && pwd)

programs=$build/bench/startup/programs.sh
[ -f "$programs" ] || {
  echo "$programs is missing: configure and build $build first" >&2
  exit 1
}
# shellcheck source=/dev/null
. "$programs"
for exe in "${ombrelix_exe:-}" "${probe_exe:-}" "$minimal_exe"; do
  [ -n "$exe" ] && [ -f "$exe" ] || {
    echo "missing program '$exe': build $build (Ombrelix, ombrelix-probe, minimal-window)" >&2
    exit 1
  }
done

median() { sort -n | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "nan"}'; }
field() { printf '%s\n' "$1" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -n 1; }
grouped() { printf '%s\n' "$1" | sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta'; }

echo "== Size"
size=$(stat -c %s "$ombrelix_exe")
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
cp "$ombrelix_exe" "$stripped"
i686-w64-mingw32-strip "$stripped"
stripped_size=$(stat -c %s "$stripped")
size_goal=180000
printf 'Ombrelix.exe            %9s bytes\n' "$(grouped "$size")"
printf 'stripped                %9s bytes (goal < %s)\n' "$(grouped "$stripped_size")" \
  "$(grouped "$size_goal")"
echo "imported DLLs:          $(i686-w64-mingw32-objdump -p "$ombrelix_exe" |
  sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
if [ -f "${ombrelix_map:-}" ]; then
  echo "where the bytes go (input sections of the link map, by origin):"
  awk -f "$root/bench/startup/size_by_origin.awk" "$ombrelix_map"
fi

if [ -z "${OMBRELIX_WINE_ENV:-}" ]; then
  # shellcheck source=../../tools/wine/env.sh
  . "$root/tools/wine/env.sh" "$build"
fi
export WINEPREFIX=$OMBRELIX_WINEPREFIX_E2E
wineserver -p
# Ends what runs in this prefix, and the display if this script made it.
trap 'rm -f "$stripped"; wineserver -k 2>/dev/null || true
  if declare -F ombrelix_wine_cleanup >/dev/null; then ombrelix_wine_cleanup; fi' EXIT
probe() { wine "$probe_exe" "$@" </dev/null; }
windows_path() { echo "Z:${1//\//\\}"; }
probe list >/dev/null # the prefix's services are up before anything is timed

echo
echo "== Start-up under Wine, median of $runs runs each"
ombrelix_win=$(windows_path "$ombrelix_exe")
minimal_win=$(windows_path "$minimal_exe")
: >"$build/bench/startup/startup-runs.txt"
for i in $(seq "$runs"); do
  m=$(probe startup "$minimal_win" --timeout 30000)
  o=$(probe startup "$ombrelix_win" --timeout 30000)
  [ "$(field "$o" exit)" = 0 ] || echo "warning: Ombrelix.exe ended with $(field "$o" exit)" >&2
  echo "minimal $(field "$m" main_ms) ombrelix $(field "$o" splash_ms) $(field "$o" splash_gone_ms) $(field "$o" main_ms)" \
    >>"$build/bench/startup/startup-runs.txt"
done
busy=$(field "$(probe busy-loop "$runs")" median_ms)
minimal_ms=$(awk '{print $2}' "$build/bench/startup/startup-runs.txt" | median)
splash_ms=$(awk '{print $4}' "$build/bench/startup/startup-runs.txt" | median)
gone_ms=$(awk '{print $5}' "$build/bench/startup/startup-runs.txt" | median)
main_ms=$(awk '{print $6}' "$build/bench/startup/startup-runs.txt" | median)
awk -v minimal="$minimal_ms" -v splash="$splash_ms" -v gone="$gone_ms" -v main="$main_ms" \
  -v busy="$busy" 'BEGIN {
  printf "minimal program, window visible   %8.1f ms\n", minimal
  printf "Ombrelix, splash visible          %8.1f ms\n", splash
  printf "Ombrelix, splash gone             %8.1f ms\n", gone
  printf "Ombrelix, main window visible     %8.1f ms\n", main
  printf "busy delay (same loop, timed)     %8.1f ms\n", busy
  printf "Ombrelix without the busy delay   %8.1f ms\n", main - busy
  printf "ratio to the minimal program      %8.2fx    goal: 1.10x at most\n", (main - busy) / minimal
  printf "ratio, first window (splash)      %8.2fx\n", splash / minimal
}'
echo "(each run: $build/bench/startup/startup-runs.txt)"

echo
echo "== Round trips to the Wine server, one start each, until the close that ends it"
# A server of its own with the trace on; the one of the rest comes back after.
wineserver -k 2>/dev/null || true
trips() { # EXE_WINDOWS_PATH EXE_NAME -> "TOTAL name=count..."
  local trace=$build/bench/startup/server-trace.txt
  WINEDEBUG=+server wine "$probe_exe" startup "$1" --timeout 30000 </dev/null >/dev/null 2>"$trace" || true
  wineserver -w 2>/dev/null || true
  awk -v exe="$2" -f "$root/bench/startup/round_trips.awk" "$trace"
  rm -f "$trace"
}
minimal_trips=$(trips "$minimal_win" "$(basename "$minimal_exe")")
ombrelix_trips=$(trips "$ombrelix_win" "$(basename "$ombrelix_exe")")
wineserver -p
probe list >/dev/null
printf '%s\n%s\n' "$minimal_trips" "$ombrelix_trips" | awk '
  NR == 1 { m = $1; for (i = 2; i <= NF; i++) { split($i, kv, "="); mc[kv[1]] = kv[2]; seen[kv[1]] = 1 } }
  NR == 2 { o = $1; for (i = 2; i <= NF; i++) { split($i, kv, "="); oc[kv[1]] = kv[2]; seen[kv[1]] = 1 } }
  END {
    printf "minimal program                   %8d requests\n", m
    printf "Ombrelix                          %8d requests (%+d)\n", o, o - m
    n = 0
    for (k in seen) { d = oc[k] - mc[k]; if (d > 0) { key[++n] = k; diff[n] = d } }
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (diff[j] > diff[i]) {
      t = diff[i]; diff[i] = diff[j]; diff[j] = t; t = key[i]; key[i] = key[j]; key[j] = t }
    for (i = 1; i <= n && i <= 8; i++)
      printf "  %-30s %6d against %6d (%+d)\n", key[i], oc[key[i]], mc[key[i]], diff[i]
  }'

echo
echo "== GDI and USER objects over 10,000 recomputations"
wine "$ombrelix_exe" </dev/null >/dev/null 2>&1 &
app=$!
main=$(field "$(probe wait --exe Ombrelix.exe --visible --titled --timeout 30000)" hwnd)
mapfile -t fields < <(probe children "$main" | grep -P '\tclass=Edit\t' | while IFS= read -r l; do field "$l" hwnd; done)
[ "${#fields[@]}" -ge 4 ] || {
  echo "the main window has no four fields" >&2
  exit 1
}
rss() { sed -n 's/^VmRSS:\s*//p' "/proc/$app/status" 2>/dev/null || echo "?"; }
report() {
  local line
  line=$(probe resources "$main")
  printf '%-34s GDI %5s   USER (windows) %4s   resident %s\n' "$1" "$(field "$line" gdi)" \
    "$(field "$line" user)" "$(rss)"
}
report "after start-up"
# Amount is read at each recomputation; Tax Rate's every change recomputes.
probe settext "${fields[0]}" 100
probe settext "${fields[1]}" 7
report "after the first recomputation"
loop=$(probe settext-loop "${fields[1]}" 10000 6.5 7)
report "after 10,000 more"
echo "(10,000 WM_SETTEXT to Tax Rate in $(field "$loop" elapsed_ms) ms;" \
  "Tax now $(field "$(probe text "${fields[2]}")" text), Total $(field "$(probe text "${fields[3]}")" text))"
probe close "$main" >/dev/null
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
wait "$app" || echo "warning: Ombrelix.exe ended with $?" >&2
