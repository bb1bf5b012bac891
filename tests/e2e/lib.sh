# Shared by the end-to-end scripts. Sourced with the scripts' arguments:
#   OMBRELIX_EXE PROBE_EXE SCREENSHOT_DIR
# Every wait polls for the state it needs with a time limit, never sleeps a
# fixed time for it; a failure says what was expected and what the windows
# showed, and the program is ended whatever happens.
set -euo pipefail

# How long a wait polls before the state counts as missing: generous, for a
# slow and busy machine; only a failing test waits that long.
e2e_patience=20
e2e_patience_ms=$((e2e_patience * 1000))

if [ $# -lt 3 ]; then
  echo "usage: $0 OMBRELIX_EXE PROBE_EXE SCREENSHOT_DIR" >&2
  exit 2
fi
e2e_exe=$1
e2e_probe_exe=$2
e2e_shots=$3
e2e_name=$(basename "$0" .sh)
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../shared/e2e.sh
. "$e2e_root/tests/shared/e2e.sh"

# Run alone (not under the test script that set it up), make the environment.
if [ -z "${OMBRELIX_WINE_ENV:-}" ]; then
  # shellcheck source=../../tools/wine/env.sh
  . "$e2e_root/tools/wine/env.sh" "${OMBRELIX_BUILD_DIR:-$(dirname "$e2e_probe_exe")/../..}"
fi
# shellcheck source=../../tools/wine/locale.sh
. "$e2e_root/tools/wine/locale.sh"

# One server for the whole test, started before the program: a cold start
# of the prefix's services would otherwise delay the program's start-up.
e2e_use_prefix() {
  export WINEPREFIX=$1
  wineserver -p
  wine "$e2e_probe_exe" list >/dev/null 2>&1 </dev/null || true
}

e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/ombrelix-$e2e_name.XXXXXX")
mkdir -p "$e2e_shots"
e2e_app_pid=
e2e_main=
e2e_locale=en_US.UTF-8

e2e_cleanup() {
  if [ -n "$e2e_app_pid" ] && kill -0 "$e2e_app_pid" 2>/dev/null; then
    kill "$e2e_app_pid" 2>/dev/null || true
  fi
  # Whatever is left of the program in the tests' prefixes.
  local prefix
  for prefix in "$OMBRELIX_WINEPREFIX_E2E" "$OMBRELIX_WINEPREFIX_DPI144"; do
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 </dev/null || true
  done
  rm -rf "$e2e_tmp"
}
trap 'e2e_cleanup; ombrelix_wine_cleanup_if_ours' EXIT
ombrelix_wine_cleanup_if_ours() {
  if [ -n "${_ombrelix_xvfb_pid:-}" ]; then ombrelix_wine_cleanup; fi
}
e2e_use_prefix "$OMBRELIX_WINEPREFIX_E2E"

e2e_log() { echo "$e2e_name: $*"; }

# The probe in the program's locale, so both see the same code page.
probe() {
  ombrelix_wine_with_locale "$e2e_locale" wine "$e2e_probe_exe" "$@" </dev/null
}

e2e_dump_windows() {
  echo "--- windows of Ombrelix.exe:"
  probe list --exe Ombrelix.exe 2>&1 | grep -v 'class=IME' || true
  if [ -n "$e2e_main" ]; then
    echo "--- children of the main window:"
    probe children "$e2e_main" 2>&1 || true
    probe focus "$e2e_main" 2>&1 || true
  fi
}

fail() {
  echo "FAIL $e2e_name: $*" >&2
  import -window root "$e2e_shots/$e2e_name-failure.png" 2>/dev/null || true
  e2e_dump_windows >&2
  exit 1
}

# The probe holds the program as the splash is shown, before it is drawn:
# let it run step by step (each to the next point where the splash has
# nothing left to paint) until the splash's pixels are on the X screen and
# the same in three pictures in a row. Keeps the last good picture should
# the splash go away meanwhile.
e2e_photograph_splash() {
  local shot=$1
  local rect=$2
  local hold=$3
  local x y w h
  IFS=, read -r x y w h <<<"$rect"
  local crop="${w}x${h}+${x}+${y}"
  local previous= same=0 taken=0 i start sum colours
  for i in $(seq 60); do
    import -window root "$e2e_tmp/step.png"
    colours=$(convert "$e2e_tmp/step.png" -crop "$crop" -format %k info:)
    if [ "$colours" -gt 1 ]; then
      sum=$(convert "$e2e_tmp/step.png" -crop "$crop" rgb:- | md5sum)
      cp "$e2e_tmp/step.png" "$e2e_shots/$shot.png"
      taken=1
      if [ "$sum" = "$previous" ]; then
        same=$((same + 1))
        [ "$same" -ge 2 ] && return 0
      else
        same=0
      fi
      previous=$sum
    elif [ "$taken" = 1 ]; then
      return 0 # gone again
    fi
    touch "$hold.step"
    start=$SECONDS
    while [ -e "$hold.step" ] && [ $((SECONDS - start)) -lt "$e2e_patience" ]; do
      sleep 0.01
    done
    [ -e "$hold.step" ] && fail "the probe stopped answering while it held the program"
  done
  [ "$taken" = 1 ] || fail "the splash never reached the screen"
}

# Starts the program under the probe's eye: the probe watches for the splash
# and the main window from before the program runs, holds the program while
# the splash shows so that it can be photographed, and says whether the two
# windows overlapped in time. Leaves e2e_main and e2e_splash_line set.
e2e_start() {
  local shot=${1:-}
  local watch=$e2e_tmp/watch.log
  local hold=$e2e_tmp/splash-taken
  local hold_args=()
  rm -f "$hold" "$hold.step"
  [ -n "$shot" ] && hold_args=(--hold "Z:${hold//\//\\}")
  probe watch-start --exe Ombrelix.exe --timeout 30000 "${hold_args[@]}" >"$watch" 2>&1 &
  local watcher=$!
  local i
  for i in $(seq 300); do
    grep -q '^ready' "$watch" && break
    kill -0 "$watcher" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^ready' "$watch" || fail "the probe did not start: $(cat "$watch")"

  ombrelix_wine_with_locale "$e2e_locale" wine "$e2e_exe" </dev/null >"$e2e_tmp/app.log" 2>&1 &
  e2e_app_pid=$!

  for i in $(seq 600); do
    grep -qE '^(held|main|timeout)' "$watch" && break
    kill -0 "$watcher" 2>/dev/null || break
    sleep 0.05
  done
  if grep -q '^held' "$watch"; then
    e2e_photograph_splash "$shot" "$(field "$(grep '^splash' "$watch")" rect)" "$hold"
    touch "$hold"
  fi
  wait "$watcher" || fail "no main window within 30 s: $(cat "$watch")"
  e2e_splash_line=$(grep '^splash' "$watch" || true)
  local main_line
  main_line=$(grep '^main' "$watch")
  e2e_main=$(field "$main_line" hwnd)

  [ -n "$e2e_splash_line" ] || fail "no splash window was seen before the main window"
  expect_eq "main window visible while the splash showed" 0 "$(field "$e2e_splash_line" main_visible)"
  expect_eq "splash visible when the main window showed" 0 "$(field "$main_line" splash_visible)"
  expect_eq "splash still existing when the main window showed" 0 "$(field "$main_line" splash_exists)"
  e2e_log "splash at $(field "$e2e_splash_line" elapsed_ms) ms, main window at" \
    "$(field "$main_line" elapsed_ms) ms after the probe was ready${shot:+ (pauses for the picture included)}"
}

# The input and result fields in tab order: Amount, Tax Rate, Tax, Total.
e2e_fields() {
  probe children "$e2e_main" | grep -P '\tclass=Edit\t' || true
}

e2e_field() {
  local n=$1
  local line
  line=$(e2e_fields | sed -n "${n}p")
  [ -n "$line" ] || fail "the main window has no edit field number $n"
  field "$line" hwnd
}

e2e_text() { field "$(probe text "$1")" text; }

# A day as the program's locale writes it, on the program's clock (the
# probe's, under Wine the same): a line with iso (YYYY-MM-DD), year, month
# (its name) and short (the short date) of today, or of the day given.
e2e_date() { probe date "$@" || fail "the probe cannot write the day ${1:-of today}"; }

# Polls until COMMAND prints the short date of the day the program read its
# clock on: the day of BEFORE (an e2e_date line read before the program
# did), or the day after it when midnight came meanwhile. Leaves that day's
# line in e2e_day.
wait_today() { # WHAT BEFORE COMMAND...
  local what=$1
  local before=$2
  shift 2
  local start=$SECONDS
  local actual now
  while :; do
    now=$(e2e_date)
    actual=$("$@") || true
    for e2e_day in "$before" "$now"; do
      [ "$actual" = "$(field "$e2e_day" short)" ] && return 0
    done
    [ $((SECONDS - start)) -ge "$e2e_patience" ] && break
    sleep 0.1
  done
  fail "$what: expected '$(field "$before" short)' (today), got '$actual' after $e2e_patience s"
}

# What a screen reader reads of a window: FIELD is name, value or role.
e2e_accessible() { field "$(probe accessible "$1")" "$2"; }

# 1 when the program has loaded the DLL (a lower-case name), else 0.
e2e_loaded() {
  local names
  names=$(field "$(probe modules "$e2e_main")" names)
  [ -n "$names" ] || fail "the program's modules cannot be read"
  case ",$names," in *",$1,"*) echo 1 ;; *) echo 0 ;; esac
}

# Polls a window's text until it is the expected one.
wait_text() { wait_output "$1" "$3" "${4:-$e2e_patience}" e2e_text "$2"; }

# Whether the focus of HWND's thread is on FOCUS (and, given, its selection
# is SEL, "start,end").
e2e_focus_is() { # HWND FOCUS [SEL]
  local line
  line=$(probe focus "$1") || return 1
  [ "$(field "$line" hwnd)" = "$2" ] || return 1
  [ -z "${3:-}" ] || [ "$(field "$line" sel)" = "$3" ]
}

# Polls until the focus is on a field of the main window (and it has the
# selection given).
wait_focus() { # WHAT FIELD [SEL]
  local what=$1
  e2e_focus_is "$e2e_main" "$2" "${3:-}" && return 0
  local start=$SECONDS
  until e2e_focus_is "$e2e_main" "$2" "${3:-}"; do
    if [ $((SECONDS - start)) -ge "$e2e_patience" ]; then
      fail "$what: expected the focus on $2${3:+ with the selection $3}," \
        "got $(e2e_focus_line) after $e2e_patience s"
    fi
    sleep 0.1
  done
}

# Whether HWND is the foreground window.
e2e_is_foreground() { [ "$(field "$(probe focus "$1")" foreground)" = "$1" ]; }

wait_foreground() { # WHAT HWND
  wait_until "$1 did not become the foreground window" "$e2e_patience" e2e_is_foreground "$2"
}

# The X window behind a Windows window: the visible one of that name and size.
e2e_activate() {
  local caption=$1
  local xid
  xid=$(xdotool search --sync --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1) ||
    fail "no X window named $caption"
  xdotool windowactivate --sync "$xid" >/dev/null 2>&1 || fail "$caption cannot be activated"
  wait_foreground "$caption" "$e2e_main"
}

# --- The program's top-level windows and the calculator's pop-up menu.

# One window's probe line, found among the program's top-level windows.
window_line() {
  probe list --exe Ombrelix.exe | grep -P "\\thwnd=$1\\t" || true
}

window_field() { field "$(window_line "$1")" "$2"; }

# Polls one field of a window until it has the expected value.
wait_field() { wait_output "$1: $3" "$4" "${5:-$e2e_patience}" window_field "$2" "$3"; }

# A point of a window's client area, in screen coordinates.
client_point() {
  local hwnd=$1
  local x=$2
  local y=$3
  local cx cy cw ch
  IFS=, read -r cx cy cw ch <<<"$(window_field "$hwnd" client)"
  [ -n "$cx" ] || fail "window $hwnd has no client area"
  echo "$((cx + x)) $((cy + y))"
}

# A click on the calculator's background below the Total field gives the
# window the focus as well.
click_main() { # BUTTON
  local x y
  read -r x y <<<"$(client_point "$e2e_main" 20 105)"
  click_at "$x" "$y" "$1"
}

# Opens the menu with a right-click; leaves its window in e2e_menu and its
# rectangle in e2e_menu_rect.
open_menu() {
  click_main 3
  local line
  line=$(probe wait --exe Ombrelix.exe --class '#32768' --visible --timeout "$e2e_patience_ms") ||
    fail "no pop-up menu after the right-click"
  e2e_menu=$(field "$line" hwnd)
  e2e_menu_rect=$(field "$line" rect)
  expect_eq "menu owner" "$e2e_main" "$(field "$line" owner)"
}

# The four items are text items of one height between the menu's margins
# of 3 pixels.
menu_items=4
menu_item_point() { # INDEX
  local x y w h
  IFS=, read -r x y w h <<<"$e2e_menu_rect"
  local item=$(((h - 6) / menu_items))
  echo "$((x + w / 2)) $((y + 3 + item * $1 + item / 2))"
}

choose() { # INDEX
  local x y
  read -r x y <<<"$(menu_item_point "$1")"
  click_at "$x" "$y" 1
  probe gone --exe Ombrelix.exe --class '#32768' --visible --timeout "$e2e_patience_ms" >/dev/null ||
    fail "the menu stayed open after a click on item $1"
}

# Real key presses to the focused window (no --window: those are synthetic).
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }

e2e_focus_line() { probe focus "$e2e_main"; }

# The error box: a #32770 window captioned Ombrelix; its message is the
# static child whose text is not empty and that is not the icon.
wait_error_box() {
  local line
  line=$(probe wait --exe Ombrelix.exe --class '#32770' --caption Ombrelix --visible \
    --timeout "$e2e_patience_ms") ||
    fail "no error box appeared"
  e2e_box=$(field "$line" hwnd)
  # Keys for the box go where the focus is: wait until the box has it.
  wait_foreground "the error box" "$e2e_box"
  e2e_box_text=$(probe children "$e2e_box" | grep -P '\tclass=Static\t' |
    while IFS= read -r child; do field "$child" text; done | grep -v '^$' | head -n 1)
}

wait_error_box_gone() {
  probe gone --exe Ombrelix.exe --class '#32770' --visible --timeout "$e2e_patience_ms" >/dev/null ||
    fail "the error box did not close"
}

# Alt+F4 to the active main window ends the program with exit code 0,
# leaving no window of it.
e2e_close_by_alt_f4() {
  keys alt+F4
  wait_exit
  expect_eq "exit code" 0 "$e2e_exit"
  probe gone --exe Ombrelix.exe --timeout "$e2e_patience_ms" >/dev/null ||
    fail "windows left after the program ended"
}
