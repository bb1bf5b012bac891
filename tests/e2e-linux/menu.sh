#!/usr/bin/env bash
# The pop-up menu, used as a user does: a right-click on the calculator's
# red background, the Down key to its first item (which is how a screen
# reader hears the menu) and a click on an item. Stay-on-Top on and off,
# the About box with and without it, the calendar, and Alt+F4 at the end.
. "$(dirname "$0")/lib.sh" "$@"

e2e_clock_at "$e2e_fixed_day"
e2e_start
e2e_activate "$e2e_main_xid"
e2e_watch_focus

# Below the Total field: the window's background.
open_main_menu() {
  local x y
  read -r x y <<<"$(client_point Ombrelix 20 105)"
  open_menu "$x" "$y"
}

menu_names() { while IFS= read -r l; do field "$l" name; done <<<"$e2e_menu"; }

checked() { has_state "$(menu_item "$1")" checked && echo 1 || echo 0; }

# --- The menu itself: four items in order, none checked.
open_main_menu
screenshot menu
expect_eq "menu items" "Stay-on-Top
Calendar
About Ombrelix
View Readme.txt" "$(menu_names)"
expect_eq "Stay-on-Top checked at start" 0 "$(checked 0)"
expect_eq "above the others at start" 0 "$(is_above "$e2e_main_xid")"

# --- About while not above: the OK button has the focus; Enter closes it.
choose 2
wait_find "About box" title=About "role=push button" name=OK
wait_output "About box's focus" 1 10 eval 'has_state "$(a11y_find title=About "role=push button" name=OK)" focused && echo 1'
expect_eq "above the others during About" 0 "$(is_above "$e2e_main_xid")"
screenshot about
keys Return
wait_gone "About box after Enter" title=About
expect_eq "above the others after About" 0 "$(is_above "$e2e_main_xid")"

# --- Stay-on-Top on: the window above the others, the item checked.
open_main_menu
choose 0
wait_output "above the others after Stay-on-Top" 1 10 is_above "$e2e_main_xid"
open_main_menu
expect_eq "Stay-on-Top checked after choosing it" 1 "$(checked 0)"
expect_eq "Calendar checked" 0 "$(checked 1)"
screenshot menu-checked

# --- About while above: the window leaves the band while the box is open
# and comes back to it afterwards; a click on OK closes it.
choose 2
wait_find "About box" title=About "role=push button" name=OK
ok=$e2e_found
wait_output "above the others during About" 0 10 is_above "$e2e_main_xid"
read -r x y <<<"$(centre "$ok")"
click_at "$x" "$y" 1
wait_gone "About box after a click on OK" title=About
wait_output "above the others after About" 1 10 is_above "$e2e_main_xid"
open_main_menu
expect_eq "Stay-on-Top checked after About" 1 "$(checked 0)"

# --- Stay-on-Top off again: out of the band, the mark gone.
choose 0
wait_output "above the others after Stay-on-Top twice" 0 10 is_above "$e2e_main_xid"
open_main_menu
expect_eq "Stay-on-Top checked after choosing it twice" 0 "$(checked 0)"
screenshot menu-unchecked

# --- Calendar: the window opens with today, in the locale's short date;
# Enter closes it.
choose 1
wait_find "calendar window" "title=Ombrelix:  Calendar" depth=0
# Guards against an expectation that pads neither month nor day.
wait_output "date panel" "$(short_date "$e2e_today")" 10 eval 'shown "$(object_at "Ombrelix:  Calendar" 54 234)"'
keys Return
wait_gone "calendar window after Enter" "title=Ombrelix:  Calendar"

e2e_close_by_alt_f4
e2e_log "passed"
