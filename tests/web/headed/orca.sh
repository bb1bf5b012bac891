#!/usr/bin/env bash
# What Orca itself says, with its default settings, to the browser program
# in Debian's Chromium, to the keys a blind user presses: every text of the
# About box once when it opens, the focus back in Amount when it closes,
# the error box's message once, and the calendar's grid taking the arrow
# keys.
#   orca.sh DIST SCREENSHOT_DIR
# Orca, its speech and the desktop are the Linux program's end-to-end
# tests' (tests/e2e-linux/lib.sh); Chromium has a window of its own with
# a fresh profile, on dist/ served as the browser tests serve it.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 DIST SCREENSHOT_DIR" >&2
  exit 2
fi
dist=$(cd "$1" && pwd)
export OMBRELIX_BUILD_DIR=${OMBRELIX_BUILD_DIR:-$(dirname "$dist")}
here=$(cd "$(dirname "$0")" && pwd)
# Chromium's profile: removed once Chromium, ended with the test's other
# programs, and its helper processes have let go of it.
profile=$(mktemp -d "${TMPDIR:-/tmp}/ombrelix-chromium.XXXXXX")
remove_profile() {
  local _
  for _ in $(seq 100); do
    pgrep -f -- "--user-data-dir=$profile" >/dev/null || break
    sleep 0.1
  done
  rm -rf "$profile" || true
}
trap remove_profile EXIT
. "$here/../../e2e-linux/lib.sh" "${OMBRELIX_CHROMIUM:-/usr/bin/chromium}" "$2"

# Presses KEYS and waits for an utterance matching PATTERN.
press_and_hear_matching() { # WHAT PATTERN KEYS...
  local what=$1 pattern=$2
  shift 2
  orca_mark
  keys "$@"
  wait_heard_matching "$what" "$pattern"
}
say_heard() { e2e_log "$1: $(orca_heard | paste -sd '|' -)"; }
# Polls until Orca's log has had TEXT since the mark.
wait_logged() { # WHAT TEXT
  local start=$SECONDS
  until tail -n +"$((e2e_orca_from + 1))" "$e2e_orca_log" | grep -qF -- "$2"; do
    [ $((SECONDS - start)) -ge 15 ] && fail "$1: not in Orca's log after 15 s"
    sleep 0.1
  done
}
# Everything heard since the mark on one line, runs of spaces as one.
heard_line() { orca_heard | paste -sd ' ' - | tr -s ' '; }
# How many times TEXT (its runs of spaces as one) was heard since the mark.
times_heard() { heard_line | grep -oF -- "$(tr -s ' ' <<<"$1")" | wc -l; }

# --- The page served, as the browser tests serve it.
node=${OMBRELIX_NODE:-node}
"$node" "$e2e_root/tools/web/serve.mjs" "$dist" >"$e2e_tmp/serve.log" 2>&1 </dev/null &
e2e_watchers+=("$!")
wait_until "the page served" 15 grep -q ' at http' "$e2e_tmp/serve.log"
url=$(sed -n 's/.* at \(http[^ ]*\)$/\1/p' "$e2e_tmp/serve.log")

# Orca's defaults but one: a page that loads is not read out whole (Say
# All moves the focus through the fields it reads, and a key that stops it
# leaves the focus where it was reading).
mkdir -p "$e2e_tmp/orca/settings"
printf '%s\n' '{"general": {"sayAllOnLoad": false},' \
  ' "profiles": {"default": {"profile": ["Default", "default"], "sayAllOnLoad": false}},' \
  ' "pronunciations": {}, "keybindings": {}}' >"$e2e_tmp/orca/settings/user-settings.conf"
e2e_orca_start

# --- Chromium, its page's accessibility on from the start, as an
# application window: the page's window is the program's main window.
chromium=(--user-data-dir="$profile" --no-first-run --no-default-browser-check
  --password-store=basic --disable-background-networking --disable-component-update
  --force-renderer-accessibility --window-position=0,0 --window-size=640,480 --app="$url")
[ "$(id -u)" = 0 ] && chromium+=(--no-sandbox)
env -u LD_PRELOAD "$e2e_program" "${chromium[@]}" </dev/null >"$e2e_tmp/app.log" 2>&1 &
e2e_app_pid=$!
# Amount takes the focus when the program has started.
wait_heard_matching "Amount at start-up" "(Amount entry )?0[.]00( selected)?[.]?" 30
say_heard "start-up"
# The window active as the window manager has it (its focus reaches the
# page late, and a page that loses it closes its menu).
xid=
start=$SECONDS
while [ -z "$xid" ]; do
  [ $((SECONDS - start)) -ge 15 ] && fail "no window of Chromium's"
  xid=$(xdotool search --onlyvisible --pid "$e2e_app_pid" --name '^Ombrelix$' 2>/dev/null </dev/null | tail -n 1 || true)
  [ -n "$xid" ] || sleep 0.1
done
e2e_activate "$xid"

# --- The menu by keyboard, About from it: every text of the box heard
# once as it opens, each a word apart from the next as on the screen (not
# again as the box's description), then its OK.
about_texts=("Ombrelix:  stay-on-top Sales Tax Calculator" "for 32-bit Windows" "Version 1.0"
  "This program is freeware." "You use it at your own risk." "Ombrelix Software"
  "17 Larkspur Row, Fenmoor FM4 2QT")
press_and_hear_matching "the menu from Shift+F10" ".*Stay-on-Top.*" shift+F10
say_heard "Shift+F10"
press_and_hear_matching "the menu's Calendar" ".*Calendar.*" Down
press_and_hear_matching "the menu's About" ".*About Ombrelix.*" Down
orca_mark
keys Return
wait_heard_matching "About's OK" ".*OK push button.*"
say_heard "About"
about_heard=$(orca_heard | paste -sd '|' -)
[ "$(times_heard "$(IFS=' '; echo "${about_texts[*]}")")" = 1 ] ||
  fail "About: its texts were not heard once, a word apart: $about_heard"
for text in "${about_texts[@]}"; do
  [ "$(times_heard "$text")" = 1 ] || fail "About: '$text' was not heard once: $about_heard"
done
[ "$(orca_heard | tail -n 1)" = "OK push button." ] || fail "About: not its OK last: $about_heard"
screenshot orca-about

# --- Enter closes it, the focus back in Amount, its value heard.
press_and_hear_matching "Amount after About" "Amount entry 0[.]00( selected)?[.]" Return
say_heard "About closed"

# --- The error box: its message heard once with it, then its OK; then
# the field the Enter key moved to. The Enter waits until Orca has caught
# up with the typing (a box that opens while Orca is still reading out
# keys it was behind on is a test of Orca's queue, not of the box).
orca_mark
type_text abc
wait_logged "Orca reading Amount's abc" "BRAILLE LINE:  'Amount abc"
orca_mark
keys Return
message="'abc' is not a valid floating point value."
wait_heard_matching "the error box's OK" ".*OK push button.*"
say_heard "the error box"
box_heard=$(orca_heard | paste -sd '|' -)
[ "$(times_heard "$message")" = 1 ] || fail "the error box's message was not heard once: $box_heard"
[ "$(orca_heard | tail -n 1)" = "OK push button." ] || fail "the error box: not its OK last: $box_heard"
press_and_hear_matching "Tax Rate after the error box" "Tax Rate entry 0[.]00( selected)?[.]" Return
say_heard "the error box closed"

# --- The calendar from the menu: its grid has the focus, in focus mode,
# and an arrow key moves the day, heard with its weekday.
press_and_hear_matching "the menu from Shift+F10 in Tax Rate" ".*Stay-on-Top.*" shift+F10
press_and_hear_matching "the menu's Calendar" ".*Calendar.*" Down
orca_mark
keys Return
wait_logged "the calendar's day focused" "state-changed:focused for [table cell | "
say_heard "the calendar opened"
# The arrow stays inside the month: on its last day the step is back.
# Chromium runs on the real clock, and the calendar opened on today.
step=Right
[ "$(date -d tomorrow +%m)" = "$(date +%m)" ] || step=Left
press_and_hear_matching "the calendar's step to a neighbouring day" \
  "[[:alpha:]]+ column header [0-9]{1,2}[.]" "$step"
say_heard "$step in the calendar"

e2e_log "passed"
