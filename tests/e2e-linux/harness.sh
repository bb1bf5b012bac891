#!/usr/bin/env bash
# The harness itself, on a stand-in program: a labelled field read back by
# the name its label gives it, typing, an error box, a checkable item of a
# context menu that keeps the window above the others, and Alt+F4.
. "$(dirname "$0")/lib.sh" "$@"
e2e_main_title=Stand-in
e2e_first_field=Field
e2e_box_title=Stand-in
e2e_expect_splash=0

e2e_start
e2e_activate "$e2e_main_xid"
expect_eq "field text" 0.00 "$(e2e_text Field)"
wait_output "focus" "Field 4,4" 10 e2e_focus

keys ctrl+a
type_text abc
wait_text Field abc
keys Return
expect_error_box "error box text" "'abc'."

e2e_watch_focus
expect_eq "above at start" 0 "$(is_above "$e2e_main_xid")"
read -r x y <<<"$(centre "$(a11y_find title=Stand-in depth=0)")"
open_menu "$((x - 60))" "$((y + 20))"
expect_eq "menu items" "Stay-on-Top" "$(while IFS= read -r l; do field "$l" name; done <<<"$e2e_menu")"
choose 0
wait_output "above after the item" 1 10 is_above "$e2e_main_xid"
open_menu "$((x - 60))" "$((y + 20))"
has_state "$(menu_item 0)" checked || fail "item not checked: $(menu_item 0)"
keys Escape

e2e_close_by_alt_f4
e2e_log "passed"
