#!/usr/bin/env bash
# After each box the program opens (About, the notice, the error box) the
# field that gets the focus back has the selection and caret it had, so a
# value typed then replaces what was selected: Qt's fields dropped the
# selection while the box was up, and '7' typed after About into a selected
# '0.00' gave '0.007' and a total of $0.01, with no error.
. "$(dirname "$0")/lib.sh" "$@"

# A copy with no read-me beside it: View Readme.txt shows the notice.
folder="$e2e_tmp/program"
mkdir -p "$folder"
cp "$e2e_program" "$folder/ombrelix"
e2e_start "$folder/ombrelix"
e2e_activate "$e2e_main_xid"
e2e_watch_focus
wait_output "focus when the window opens" "Amount 0,4" 10 e2e_focus

open_main_menu() {
  local x y
  read -r x y <<<"$(client_point Ombrelix 20 105)"
  open_menu "$x" "$y"
}

# Through one box and back: what is typed into Amount first, the keys that
# leave a selection in it, what AT-SPI shows of that, the menu item that
# opens the box and the box's title; then '7' is typed, and Tab.
#   name | typed | keys | selection | item | box title | Amount after 7 | Total
steps=(
  "About||Tab shift+Tab|0,4|2|About|7|\$7.00"
  "the notice||shift+Tab shift+Tab|0,1|3|Ombrelix|7|\$7.00"
  "About, the caret at the start of the selection|12.50|End shift+Left shift+Left|3,5|2|About|12.7|\$12.70"
  "the notice, the caret inside|12.7|Home Right|1,1|3|Ombrelix|172.7|\$172.70"
)
for step in "${steps[@]}"; do
  IFS='|' read -r name typed before selection item title amount total <<<"$step"
  [ -z "$typed" ] || type_text "$typed"
  # shellcheck disable=SC2086 # the key lists are words
  keys $before
  wait_output "Amount's selection before $name" "Amount $selection" 10 e2e_focus
  open_main_menu
  choose "$item"
  wait_find "$name" "title=$title" "role=push button" name=OK
  keys Return
  wait_gone "$name after Enter" "title=$title" "role=push button" name=OK
  wait_output "Amount's selection after $name" "Amount $selection" 10 e2e_focus
  type_text 7
  wait_text Amount "$amount"
  keys Tab
  wait_text Total "$total"
  wait_output "focus after Tab" "Tax Rate 0,4" 10 e2e_focus
  keys shift+Tab
done

# The error box: the caret stays where the typing left it.
keys Tab
type_text 8.25
wait_text Total '$186.95'
keys Home Right
type_text x
expect_error_box "error box" "'8x.25' is not a valid floating point value."
wait_output "Tax Rate's caret after the error box" "Tax Rate 2,2" 10 e2e_focus
keys BackSpace
wait_text Total '$186.95'
expect_eq "Tax Rate after BackSpace" 8.25 "$(e2e_text 'Tax Rate')"

e2e_close_by_alt_f4
e2e_log "passed"
