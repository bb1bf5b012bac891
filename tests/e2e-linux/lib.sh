# Shared by the Linux end-to-end scripts. Sourced with the scripts'
# arguments:  PROGRAM SCREENSHOT_DIR
# The program runs in the environment of tools/linux/env.sh; its windows are
# read through the accessibility bus (a11y.py) and the X server (xprop,
# xdotool). Every wait polls with a time limit; a failure says what was
# expected and what the windows showed, and the program is ended whatever
# happens.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM SCREENSHOT_DIR" >&2
  exit 2
fi
e2e_program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
e2e_shots=$2
e2e_name=$(basename "$0" .sh)
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_root=$(cd "$e2e_here/../.." && pwd)
# shellcheck source=../shared/e2e.sh
. "$e2e_root/tests/shared/e2e.sh"

# Run alone (not under the test command that set it up), this makes the
# environment; under it, it only brings its functions.
# shellcheck source=../../tools/linux/env.sh
. "$e2e_root/tools/linux/env.sh" "${OMBRELIX_BUILD_DIR:-$(dirname "$e2e_program")/..}"
e2e_python=${OMBRELIX_PYTHON:-/usr/bin/python3}

e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/ombrelix-$e2e_name.XXXXXX")
mkdir -p "$e2e_shots"
e2e_app_pid=
e2e_main_xid=
e2e_locale=en_US.UTF-8
e2e_dpi=96
# What the windows are called (the harness's own check changes them).
e2e_main_title=Ombrelix
e2e_first_field=Amount
e2e_box_title=Ombrelix
e2e_expect_splash=1
# Settings the program is started with beyond the locale's (e2e_clock_at).
e2e_run_with=()
e2e_watchers=()

e2e_cleanup() {
  local pid
  e2e_orca_stop
  for pid in "${e2e_watchers[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$e2e_app_pid" ] && kill -0 "$e2e_app_pid" 2>/dev/null; then
    kill "$e2e_app_pid" 2>/dev/null || true
    wait "$e2e_app_pid" 2>/dev/null || true
  fi
  rm -rf "$e2e_tmp"
}
_e2e_previous_trap=$(trap -p EXIT)
if [ -n "$_e2e_previous_trap" ]; then
  eval "set -- $_e2e_previous_trap"
  # shellcheck disable=SC2064
  trap "e2e_cleanup; $3" EXIT
else
  trap e2e_cleanup EXIT
fi

e2e_log() { echo "$e2e_name: $*"; }

# Dates as the program's locale writes them: the program reads the same
# glibc locale, so a test never writes a date pattern by hand.
in_locale() { env LC_ALL="$e2e_locale" LANG="$e2e_locale" ${ombrelix_locpath:+LOCPATH="$ombrelix_locpath"} "$@"; }
short_date() { in_locale date -d "$1" +%x; }
month_name() { in_locale date -d "$1" +%B; }
# A date as the calendar grid's cells and name say it: the day, the month
# in words, the year.
spoken() { echo "$((10#$(date -d "$1" +%d))) $(month_name "$1") $((10#$(date -d "$1" +%Y)))"; }

# The day a test that reads "today" sets the program's clock to: a one-digit
# month and day, which the short date pads (03/05/2027) and a month/day/year
# put together by hand does not.
e2e_fixed_day=2027-03-05

# The program's clock from its next start: at TIME (10:00:00) on DAY, and
# running on. libfaketime goes straight into the program (the faketime
# command would start it as a child), of the program's own architecture
# (ld.so puts its library folder for $LIB); timers keep the real monotonic
# clock. Leaves DAY in e2e_today.
e2e_clock_at() { # DAY [TIME]
  local library='/usr/$LIB/faketime/libfaketimeMT.so.1'
  local clock="@$1 ${2:-10:00:00}"
  [ "$(env LD_PRELOAD="$library" FAKETIME="$clock" date +%F 2>&1)" = "$1" ] ||
    fail "libfaketime does not set the clock to $clock (tools/install-deps.sh installs faketime)"
  e2e_run_with=("LD_PRELOAD=$library" "FAKETIME=$clock" FAKETIME_DONT_FAKE_MONOTONIC=1)
  e2e_today=$1
}

# Every object of the program, one line each (see a11y.py).
a11y_dump() {
  [ -n "$e2e_app_pid" ] || return 0
  "$e2e_python" "$e2e_here/a11y.py" dump "$e2e_app_pid" 2>/dev/null </dev/null || true
}

# The lines that have every KEY=VALUE given; a value ending in * matches
# any value that begins with what is before it.
a11y_find() {
  a11y_dump | awk -F '\t' -v want="$(printf '%s\n' "$@")" '
    BEGIN { n = split(want, w, "\n") }
    {
      for (i = 1; i <= n; i++) {
        found = 0
        for (j = 1; j <= NF; j++) {
          if (substr(w[i], length(w[i])) == "*") {
            if (index($j, substr(w[i], 1, length(w[i]) - 1)) == 1) { found = 1; break }
          } else if ($j == w[i]) { found = 1; break }
        }
        if (!found) next
      }
      print
    }'
}

# Whether a line's states include STATE.
has_state() { [[ ",$(field "$1" states)," == *",$2,"* ]]; }

e2e_dump_windows() {
  echo "--- the program's objects:"
  a11y_dump
  echo "--- X windows:"
  xdotool search --onlyvisible --name . 2>/dev/null </dev/null | while read -r xid; do
    echo "$xid $(xdotool getwindowname "$xid" 2>/dev/null || true)" \
      "$(xprop -id "$xid" _NET_WM_STATE 2>/dev/null || true)"
  done
}

fail() {
  echo "FAIL $e2e_name: $*" >&2
  import -silent -window root "$e2e_shots/$e2e_name-failure.png" 2>/dev/null || true
  # What a screen reader said and did, when one ran.
  if [ -n "${e2e_orca_dir:-}" ]; then
    local log
    for log in debug orca speech-dispatcher espeak-ng; do
      cp "$e2e_orca_dir/$log.log" "$e2e_shots/$e2e_name-$log.log" 2>/dev/null || true
    done
  fi
  e2e_dump_windows >&2 || true
  if [ -s "$e2e_tmp/app.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 20 "$e2e_tmp/app.log" >&2
  fi
  exit 1
}

# Polls until a11y_find KEY=VALUE... finds an object; leaves its line in
# e2e_found.
wait_find() {
  local what=$1
  shift
  local start=$SECONDS
  while :; do
    e2e_found=$(a11y_find "$@" | head -n 1)
    [ -n "$e2e_found" ] && return 0
    [ $((SECONDS - start)) -ge 15 ] && break
    sleep 0.1
  done
  fail "$what: nothing with $* after 15 s"
}

# Polls until nothing matches a11y_find KEY=VALUE...
wait_gone() {
  local what=$1
  shift
  local start=$SECONDS
  while [ -n "$(a11y_find "$@")" ]; do
    [ $((SECONDS - start)) -ge 15 ] && fail "$what: still there after 15 s"
    sleep 0.1
  done
}

# A window's X id: the visible window of the program with that caption
# that is no dialog of another (the error box is captioned Ombrelix too)
# and not the splash.
e2e_xid() {
  local caption=$1
  local xid properties
  for xid in $(xdotool search --onlyvisible --pid "$e2e_app_pid" --name "^$caption\$" 2>/dev/null </dev/null); do
    # The search ignores case (the splash is named after the program, in
    # lower case), and a window gone meanwhile answers nothing: neither is
    # taken.
    [ "$(xdotool getwindowname "$xid" 2>/dev/null </dev/null)" = "$caption" ] || continue
    properties=$(xprop -id "$xid" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE 2>/dev/null </dev/null) || continue
    if ! grep -qE 'window id|_NET_WM_WINDOW_TYPE_SPLASH' <<<"$properties"; then
      echo "$xid"
      return 0
    fi
  done
}

# The program's splash window while it is on the screen, managed or not.
e2e_splash_xid() {
  local xid
  for xid in $(xdotool search --onlyvisible --pid "$e2e_app_pid" --name . 2>/dev/null </dev/null); do
    if xprop -id "$xid" _NET_WM_WINDOW_TYPE 2>/dev/null </dev/null |
      grep -q _NET_WM_WINDOW_TYPE_SPLASH; then
      echo "$xid"
      return 0
    fi
  done
}

# The window manager's state atoms of a window, sorted, one line.
wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null </dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' |
    tr -d ' ' | tr ',' '\n' | sort | paste -sd, -
}

# Whether the window is in the window manager's band above the others.
is_above() {
  [[ ",$(wm_state "$1")," == *,_NET_WM_STATE_ABOVE,* ]] && echo 1 || echo 0
}

# The program itself, in a copy of its own when asked: DIR gets the
# program (and nothing else unless the caller puts it there). xdg-open on
# the program's PATH is ours: it writes its arguments, one per line, to
# e2e_tmp/xdg-open.log.
e2e_fake_opener() {
  mkdir -p "$e2e_tmp/bin"
  cat >"$e2e_tmp/bin/xdg-open" <<EOF
#!/bin/sh
for argument in "\$@"; do printf '%s\n' "\$argument"; done >>"$e2e_tmp/xdg-open.log"
echo end >>"$e2e_tmp/xdg-open.log"
EOF
  chmod +x "$e2e_tmp/bin/xdg-open"
}

# Starts the program (or PROGRAM) and waits for its main window: leaves
# e2e_app_pid and e2e_main_xid set. The main window must come only after
# the splash window has left the screen: the window manager's list of the
# windows it manages is followed from before the start, and the window tree
# is looked at as the main window comes (a splash that goes past the window
# manager is in no list).
e2e_start() {
  local program=${1:-$e2e_program}
  e2e_fake_opener
  # A list of its own for each start: the last start's watcher writes on.
  local clients
  clients=$(mktemp "$e2e_tmp/clients.XXXXXX")
  stdbuf -oL xprop -root -spy _NET_CLIENT_LIST >"$clients" 2>/dev/null </dev/null &
  local spy=$!
  e2e_watchers+=("$spy")
  # Its first line is the list as it stands: from then on it misses nothing.
  wait_output "window list watcher" 1 10 eval '[ -s "$clients" ] && echo 1'
  ombrelix_linux_set_dpi "$e2e_dpi"
  # env starts the program itself, so that $! is the program's process.
  ombrelix_wine_locale "$e2e_locale" || fail "no locale $e2e_locale"
  local settings=("PATH=$e2e_tmp/bin:$PATH" "LC_ALL=$e2e_locale" "LANG=$e2e_locale")
  [ -n "$ombrelix_locpath" ] && settings+=("LOCPATH=$ombrelix_locpath")
  env "${settings[@]}" "${e2e_run_with[@]}" "$program" </dev/null >"$e2e_tmp/app.log" 2>&1 &
  e2e_app_pid=$!
  local start=$SECONDS
  local splash_shot=${e2e_splash_shot:-}
  local splash
  e2e_main_xid=
  while [ -z "$e2e_main_xid" ]; do
    kill -0 "$e2e_app_pid" 2>/dev/null || fail "the program ended at start-up"
    [ $((SECONDS - start)) -ge 30 ] && fail "no main window within 30 s"
    splash=$(e2e_splash_xid)
    if [ -n "$splash_shot" ] && [ -n "$splash" ]; then
      e2e_photograph_splash "$splash" "$splash_shot"
      splash_shot=
    fi
    sleep 0.02
    e2e_main_xid=$(e2e_xid "$e2e_main_title")
    if [ -n "$e2e_main_xid" ] && [ "$e2e_expect_splash" = 1 ] && [ -n "$(e2e_splash_xid)" ]; then
      fail "the main window showed while the splash window was still there"
    fi
  done
  wait_find "main window" "title=$e2e_main_title" role=text "name=$e2e_first_field"
  [ "$e2e_expect_splash" = 1 ] && e2e_check_splash_order "$clients"
  return 0
}

# The splash shows only while the program starts: the program is held
# (SIGSTOP) and let go in short steps until the window's pixels are there.
# The picture is missed, with a note, if the splash is gone before that.
e2e_photograph_splash() { # XID SHOT
  local xid=$1
  local shot=$e2e_shots/$2.png
  local i geometry x y w h colours
  kill -STOP "$e2e_app_pid"
  for i in $(seq 50); do
    geometry=$(xwininfo -id "$xid" 2>/dev/null </dev/null) || break
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
    w=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
    h=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
    if grep -q 'IsViewable' <<<"$geometry"; then
      import -silent -window root "$e2e_tmp/splash.png"
      colours=$(convert "$e2e_tmp/splash.png" -crop "${w}x$h+$x+$y" -format %k info:)
      if [ "$colours" -gt 2 ]; then
        cp "$e2e_tmp/splash.png" "$shot"
        kill -CONT "$e2e_app_pid"
        e2e_log "splash photographed: ${w}x$h at $x,$y"
        return 0
      fi
    fi
    kill -CONT "$e2e_app_pid"
    sleep 0.005
    kill -STOP "$e2e_app_pid"
  done
  kill -CONT "$e2e_app_pid"
  e2e_log "the splash was gone before it could be photographed"
}

# The client lists in order; the main window's first one must hold no
# window that was listed before the main window came.
e2e_check_splash_order() {
  local clients=$1
  local main
  main=$(printf '0x%x' "$e2e_main_xid")
  local start=$SECONDS
  until grep -q "$main" "$clients"; do
    [ $((SECONDS - start)) -ge 10 ] && fail "the main window never reached the window manager's list"
    sleep 0.05
  done
  local before=() line ids id splash_seen=0
  while IFS= read -r line; do
    ids=$(grep -o '0x[0-9a-f]*' <<<"$line" || true)
    if grep -qx "$main" <<<"$ids"; then
      for id in "${before[@]}"; do
        grep -qx "$id" <<<"$ids" && fail "the main window showed while the splash window $id was still there"
      done
      break
    fi
    for id in $ids; do
      before+=("$id")
      splash_seen=1
    done
  done <"$clients"
  # The window manager may never take up a splash that goes quickly.
  [ "$splash_seen" = 1 ] || e2e_log "the window manager listed no splash window before the main window"
}

# Activates a window the way a user's click does, and waits until the
# window manager says it is the active one.
e2e_activate() {
  local xid=$1
  xdotool windowactivate --sync "$xid" >/dev/null 2>&1 </dev/null || fail "window $xid cannot be activated"
  wait_output "active window" "$xid" 10 xdotool getactivewindow
}

# Real key presses to the focused window (no --window: those are synthetic).
keys() { xdotool key --delay 30 "$@" </dev/null; }
type_text() { xdotool type --delay 30 "$1" </dev/null; }

# The centre of an object's rectangle, from its line.
centre() {
  local x y w h
  IFS=, read -r x y w h <<<"$(field "$1" rect)"
  echo "$((x + w / 2)) $((y + h / 2))"
}

# The main window's fields, by the names their labels give them.
main_field() { a11y_find "title=$e2e_main_title" role=text "name=$1" | head -n 1; }
e2e_text() { field "$(main_field "$1")" text; }
wait_text() { wait_output "$1" "$2" "${3:-10}" e2e_text "$1"; }

# The focused field of the main window: its name and its selection
# ("Amount 0,4").
e2e_focus() {
  a11y_find "title=$e2e_main_title" role=text | while IFS= read -r line; do
    if has_state "$line" focused; then echo "$(field "$line" name) $(field "$line" sel)"; fi
  done | head -n 1
}

# The error box: a window captioned Ombrelix with an OK button; its
# message is its label. Leaves the text in e2e_box_text.
wait_error_box() {
  wait_find "error box" "title=$e2e_box_title" "role=push button" name=OK
  local window
  window=$(field "$e2e_found" window)
  e2e_box_text=$(a11y_find "window=$window" role=label | while IFS= read -r line; do
    field "$line" name
  done | grep -v '^$' | head -n 1)
}

wait_error_box_gone() {
  wait_gone "error box" "title=$e2e_box_title" "role=push button" name=OK
}

# Alt+F4 to the main window ends the program with exit code 0.
e2e_close_by_alt_f4() {
  e2e_activate "$e2e_main_xid"
  keys alt+F4
  wait_exit 15
  expect_eq "exit code" 0 "$e2e_exit"
}

# Follows the focus through the accessibility bus from now on (a pop-up
# menu is read that way, as a screen reader reads it).
e2e_watch_focus() {
  e2e_focus_log=$e2e_tmp/focus.log
  : >"$e2e_focus_log"
  "$e2e_python" "$e2e_here/a11y.py" watch "$e2e_app_pid" >"$e2e_focus_log" 2>&1 </dev/null &
  e2e_watchers+=("$!")
  wait_output "focus watcher" ready 15 head -n 1 "$e2e_focus_log"
}

# The items of the menu whose item had the focus last, one line each.
menu_items() {
  awk '/^event=focus\t/ { if ($0 ~ /^event=focus\tin=menu\t/) { n = 0; block = "" } next }
       /^item=/ { block = block $0 "\n" }
       END { printf "%s", block }' "$e2e_focus_log"
}

# Opens the menu with a right-click at X Y and moves to its first item with
# the Down key, as a keyboard user would; waits until the item has the
# focus and leaves the menu's items in e2e_menu.
open_menu() { # X Y
  local before
  before=$(grep -c $'^event=focus\tin=menu\t' "$e2e_focus_log" || true)
  click_at "$1" "$2" 3
  local start=$SECONDS
  while :; do
    keys Down
    local i
    for i in $(seq 10); do
      if [ "$(grep -c $'^event=focus\tin=menu\t' "$e2e_focus_log" || true)" -gt "$before" ]; then
        e2e_menu=$(menu_items)
        return 0
      fi
      sleep 0.1
    done
    [ $((SECONDS - start)) -ge 15 ] && fail "no menu item took the focus after a right-click at $1,$2"
  done
}

# One item's line, by its place in e2e_menu.
menu_item() { sed -n "$(($1 + 1))p" <<<"$e2e_menu"; }

# Chooses an item with a click on it; the menu closes.
choose() { # INDEX
  local item
  item=$(menu_item "$1")
  [ -n "$item" ] || fail "the menu has no item $1: $e2e_menu"
  local x y
  read -r x y <<<"$(centre "$item")"
  click_at "$x" "$y" 1
}

# A window's client rectangle from its accessible object: "x,y,w,h".
window_rect() { field "$(a11y_find "title=$1" depth=0 | head -n 1)" rect; }

# A point of a window's client area, in screen coordinates.
client_point() { # TITLE X Y
  local x y w h
  IFS=, read -r x y w h <<<"$(window_rect "$1")"
  [ -n "$x" ] || fail "no window '$1'"
  echo "$((x + $2)) $((y + $3))"
}

# The object of a window whose rectangle begins at LEFT,TOP of the
# window's client area.
object_at() { # TITLE LEFT TOP
  local x y
  read -r x y <<<"$(client_point "$1" "$2" "$3")"
  a11y_find "title=$1" "rect=$x,$y,*" | awk -F '\t' '$0 !~ /\tdepth=0\t/' | head -n 1
}

# What an object shows: its text, or its name when it has no text.
shown() {
  local text
  text=$(field "$1" text)
  [ -n "$text" ] || text=$(field "$1" name)
  echo "$text"
}

# --- Orca, the screen reader itself, headless in the test desktop's session.
# Speech goes through speech-dispatcher (started here, so that it is ours to
# stop) and espeak-ng to ALSA's null device: with no sound card and no null
# device, speech-dispatcher cannot open audio and Orca hangs after its
# second phrase. What Orca says is read from its debug log, one
# "SPEECH OUTPUT: '...'" line (or more, for a text with line ends) per
# utterance.
e2e_orca_dir=
e2e_orca_log=
e2e_orca_pid=
e2e_speechd_pid=
e2e_orca_from=0

# Starts speech-dispatcher and Orca with settings of their own (Orca's
# defaults) and waits until Orca has said that it is on; what it says from
# then on is heard.
e2e_orca_start() {
  local tool
  for tool in orca speech-dispatcher espeak-ng; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
  done
  e2e_orca_dir=$e2e_tmp/orca
  local speech=$e2e_orca_dir/speech
  mkdir -p "$e2e_orca_dir/settings" "$speech/modules"
  # The home of both: ALSA reads ~/.asoundrc.
  echo 'pcm.!default { type null }' >"$e2e_orca_dir/.asoundrc"
  printf '%s\n' 'AudioOutputMethod "alsa"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' >"$speech/speechd.conf"
  : >"$speech/modules/espeak-ng.conf"
  local socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
  rm -f "$socket"
  # The screen reader and its speech on the real clock, whatever a run
  # under faketime preloads: only the program's clock is the test's.
  local real=(env -u LD_PRELOAD -u FAKETIME -u FAKETIME_DONT_FAKE_MONOTONIC)
  HOME=$e2e_orca_dir "${real[@]}" speech-dispatcher --run-single --timeout 0 --config-dir "$speech" \
    --log-dir "$e2e_orca_dir" >"$e2e_orca_dir/speech-dispatcher.log" 2>&1 </dev/null &
  e2e_speechd_pid=$!
  wait_output "speech-dispatcher's socket" 1 15 eval '[ -S "$socket" ] && echo 1'
  e2e_orca_log=$e2e_orca_dir/debug.log
  HOME=$e2e_orca_dir "${real[@]}" "$e2e_python" "$e2e_here/orca_run.py" "$e2e_orca_log" \
    -u "$e2e_orca_dir/settings" --debug-file="$e2e_orca_log" >"$e2e_orca_dir/orca.log" 2>&1 </dev/null &
  e2e_orca_pid=$!
  e2e_orca_from=0
  wait_heard "Orca starting" "Screen reader on."
  orca_mark
}

e2e_orca_stop() {
  local pid
  for pid in "$e2e_orca_pid" "$e2e_speechd_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  e2e_orca_pid=
  e2e_speechd_pid=
}

# What Orca said since the last mark, one utterance a line (line ends in an
# utterance become spaces). Its echo of the keys pressed ("left shift ",
# "return ") is left out.
orca_heard() {
  [ -s "$e2e_orca_log" ] || return 0
  awk -v from="$e2e_orca_from" -v q="'" '
    NR <= from { next }
    {
      if (!open) {
        i = index($0, "SPEECH OUTPUT: " q)
        if (!i) next
        text = substr($0, i + 16)
        open = 1
      } else {
        line = $0
        sub(/^ +/, "", line)
        text = text " " line
      }
      if (match(text, q " ?(\\{.*\\}|\\[\\{.*\\}\\])$")) {
        text = substr(text, 1, RSTART - 1)
        open = 0
        if (text !~ / $/) print text
      }
    }' "$e2e_orca_log"
}

# From now on: what Orca said before is no longer heard.
orca_mark() { e2e_orca_from=$(wc -l <"$e2e_orca_log"); }

# Polls until Orca has said, since the mark, a whole utterance that grep's
# MODE matches: F, the text itself; E, an extended regular expression.
orca_wait_utterance() { # MODE WHAT TEXT SECONDS
  local start=$SECONDS
  until orca_heard | grep -qx"$1" -- "$3"; do
    if [ -n "$e2e_orca_pid" ] && ! kill -0 "$e2e_orca_pid" 2>/dev/null; then
      fail "$2: Orca ended (see $e2e_orca_dir/orca.log)"
    fi
    if [ $((SECONDS - start)) -ge "$4" ]; then
      fail "$2: Orca said nothing like '$3'; it said: $(orca_heard | paste -sd '|' -)"
    fi
    sleep 0.1
  done
}

# Polls until Orca has said TEXT (a whole utterance) since the mark.
wait_heard() { orca_wait_utterance F "$1" "$2" "${3:-15}"; } # WHAT TEXT [SECONDS]

# Polls until Orca has said something that matches the extended regular
# expression PATTERN (a whole utterance) since the mark.
wait_heard_matching() { orca_wait_utterance E "$1" "$2" "${3:-15}"; } # WHAT PATTERN [SECONDS]

# Presses KEYS and waits until Orca says TEXT; what was heard since the
# keys is what orca_heard gives after it. The _matching one waits for an
# utterance matching PATTERN.
orca_press_then() { # WAIT WHAT TEXT KEYS...
  local wait=$1 what=$2 text=$3
  shift 3
  orca_mark
  keys "$@"
  "$wait" "$what" "$text"
}
press_and_hear() { orca_press_then wait_heard "$@"; }                   # WHAT TEXT KEYS...
press_and_hear_matching() { orca_press_then wait_heard_matching "$@"; } # WHAT PATTERN KEYS...

# Polls until Orca has run its command for a key it took (a flat review
# key; EVENT-STRING as its log names the key: '-' for KP_Subtract) since the
# mark: a key pressed while Orca is still busy with the one before is
# answered late, and Qt then hands it to the window as well.
wait_orca_handled() { # WHAT EVENT-STRING
  local done="^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT: '$2' "
  local start=$SECONDS
  until tail -n +"$((e2e_orca_from + 1))" "$e2e_orca_log" | grep -qF -- "$done"; do
    [ $((SECONDS - start)) -ge 15 ] && fail "$1: Orca did not finish its command for '$2'"
    sleep 0.1
  done
}
