#!/usr/bin/env bash
# View Readme.txt from a copy of the program in a folder with spaces in its
# name: with README.TXT beside it, the desktop's opener gets the file's full
# path as one argument, unquoted; without it, the bell rings and a notice
# says so (caption Ombrelix, no icon, one OK button for Enter and Esc);
# with Stay-on-Top on, the notice and the error box float over the
# calculator.
. "$(dirname "$0")/lib.sh" "$@"

readme_source=$e2e_root/app/README.TXT
bell_log=$e2e_tmp/bell.log
"$e2e_python" "$e2e_here/xbell.py" >"$bell_log" 2>&1 </dev/null &
e2e_watchers+=("$!")
wait_output "bell watcher" ready 15 head -n 1 "$bell_log"
bells() { grep -c '^bell' "$bell_log" || true; }

view_readme() {
  e2e_activate "$e2e_main_xid"
  e2e_watch_focus
  local x y
  read -r x y <<<"$(client_point Ombrelix 20 105)"
  open_menu "$x" "$y"
  expect_eq "last menu item" "View Readme.txt" "$(field "$(menu_item 3)" name)"
  choose 3
}

# --- With the read-me.
folder="$e2e_tmp/Program Files/Ombrelix Calc"
mkdir -p "$folder"
cp "$e2e_program" "$folder/ombrelix"
cp "$readme_source" "$folder/README.TXT"
e2e_start "$folder/ombrelix"
view_readme
wait_output "the opener's arguments" "$folder/README.TXT
end" 15 cat "$e2e_tmp/xdg-open.log"
expect_eq "bells with the read-me there" 0 "$(bells)"
[ -z "$(a11y_find "role=push button" name=OK)" ] || fail "a message with the read-me there"
e2e_close_by_alt_f4

# --- Without it. The copy's prefix is its own: an installed read-me on the
# machine is never reached.
rm "$folder/README.TXT" "$e2e_tmp/xdg-open.log"
e2e_start "$folder/ombrelix"
view_readme
wait_find "notice" title=Ombrelix "role=push button" name=OK
box=$(field "$e2e_found" window)
wait_output "bells without the read-me" 1 10 bells
expect_eq "notice text" "The README.TXT file was not found in the program directory." \
  "$(a11y_find "window=$box" role=label | while IFS= read -r l; do field "$l" name; done | grep -v '^$' | head -n 1)"
[ -z "$(a11y_find "window=$box" role=image)" ] || fail "the notice shows an icon"
screenshot notice
keys Return
wait_gone "notice after Enter" title=Ombrelix "role=push button" name=OK
# Esc closes it too.
view_readme
wait_find "notice" title=Ombrelix "role=push button" name=OK
wait_output "bells after the second try" 2 10 bells
keys Escape
wait_gone "notice after Esc" title=Ombrelix "role=push button" name=OK
[ ! -e "$e2e_tmp/xdg-open.log" ] || fail "the opener ran without a read-me: $(cat "$e2e_tmp/xdg-open.log")"

# Guards against the notice and the error box opening behind the floating
# calculator, which then covers them: with Stay-on-Top on, each box is in
# the band above the others and stacked over the calculator.
# The program's visible window captioned Ombrelix that is not the main one.
box_xid() {
  local xid
  for xid in $(xdotool search --onlyvisible --pid "$e2e_app_pid" --name '^Ombrelix$' 2>/dev/null </dev/null); do
    [ "$xid" != "$e2e_main_xid" ] && [ "$(xdotool getwindowname "$xid" 2>/dev/null)" = Ombrelix ] &&
      { echo "$xid"; return 0; }
  done
  return 0
}
# Whether the window manager stacks window A above window B.
stacked_above() { # A B
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do
    printf '%d\n' "$id"
  done)
  local a b
  a=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  b=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}
expect_box_over_floating_main() { # WHAT
  local box
  wait_until "$1: a window of its own" 10 eval '[ -n "$(box_xid)" ]'
  box=$(box_xid)
  wait_output "$1 in the topmost band" 1 10 is_above "$box"
  wait_until "$1 stacked over the floating calculator" 10 stacked_above "$box" "$e2e_main_xid"
  screenshot "$e2e_name-$1-over-floating-calculator"
}
e2e_activate "$e2e_main_xid"
read -r x y <<<"$(client_point Ombrelix 20 105)"
open_menu "$x" "$y"
choose 0
wait_output "Stay-on-Top" 1 10 is_above "$e2e_main_xid"
view_readme
wait_find "notice" title=Ombrelix "role=push button" name=OK
expect_box_over_floating_main notice
keys Return
wait_gone "notice after Enter" title=Ombrelix "role=push button" name=OK
expect_eq "the calculator still floats" 1 "$(is_above "$e2e_main_xid")"
e2e_activate "$e2e_main_xid"
read -r x y <<<"$(centre "$(main_field "Tax Rate")")"
click_at "$x" "$y" 1
keys End BackSpace BackSpace BackSpace BackSpace
wait_error_box
expect_box_over_floating_main error-box
keys Return
wait_error_box_gone
e2e_close_by_alt_f4
e2e_log "passed"
