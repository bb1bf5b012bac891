#!/usr/bin/env bash
# What a screen reader hears, through the accessibility bus as it listens:
# each window's role (frames, the About box a dialog), the About box's
# texts as labels inside a pane it reads through, the grid's name changing
# with every key that moves the selected day (the event a screen reader
# presents: a focus move to the day's cell), the panels' texts, and the spin buttons' Increase and Decrease, which step as a
# click does while the focus stays in the grid.
. "$(dirname "$0")/lib.sh" "$@"
title="Ombrelix:  Calendar"

in_locale() { env LC_ALL="$e2e_locale" LANG="$e2e_locale" ${ombrelix_locpath:+LOCPATH="$ombrelix_locpath"} "$@"; }
month_name() { in_locale date -d "$1" +%B; }
# A date as the grid's cells and name say it: the day, the month in words,
# the year.
spoken() { echo "$((10#$(date -d "$1" +%d))) $(month_name "$1") $((10#$(date -d "$1" +%Y)))"; }

# The cells the focus moved to, as the watcher heard them, one name a line.
heard_cells() {
  awk -F '\t' '$1 == "event=focus" && $0 ~ /\trole=table cell\t/ {
      for (i = 2; i <= NF; i++) if ($i ~ /^name=/) print substr($i, 6) }' "$e2e_focus_log"
}
# What the last key was heard as: the focused cell, and the grid named by
# the same date.
heard() {
  local grid
  grid=$(a11y_find "title=$title" role=table | head -n 1)
  echo "$(heard_cells | tail -n 1)|$(field "$grid" name)"
}
act() { # NAME ACTION
  "$e2e_python" "$e2e_here/a11y.py" act "$e2e_app_pid" "$1" "$2" </dev/null ||
    fail "no action $2 on '$1'"
}

e2e_start
e2e_activate "$e2e_main_xid"
e2e_watch_focus
wait_find "main window" title=Ombrelix depth=0 role=frame name=Ombrelix
read -r x y <<<"$(client_point Ombrelix 20 105)"

# --- The About box: a dialog; its texts are labels in a pane, each named
# by its text (what flat review and the dialog's presentation read).
open_menu "$x" "$y"
choose 2
wait_find "About box" title=About depth=0 role=dialog name=About
wait_find "About's pane" title=About depth=1 role=panel
for text in "Ombrelix:  stay-on-top Sales Tax Calculator" "for 32-bit Windows" "Version 1.0" \
  "This program is freeware." "You use it at your own risk." "Ombrelix Software" \
  "17 Larkspur Row, Fenmoor FM4 2QT"; do
  label=$(a11y_find title=About depth=2 role=label "name=$text" | head -n 1)
  has_state "$label" showing || fail "About: no label '$text' shown in the pane"
done
keys Return
wait_gone "About box after Enter" title=About

# --- The calendar: a frame, the grid focused and named by its date.
open_menu "$x" "$y"
choose 1
wait_find "calendar window" "title=$title" depth=0 role=frame "name=$title"
day=$(date +%F)
wait_find "the grid" "title=$title" role=table "name=Calendar, $(spoken "$day")"
has_state "$e2e_found" focused || fail "the grid is not focused: $e2e_found"

# The month, year and date panels are texts too, which a review of the
# window reads, not only names.
for at in "38 30" "226 30" "54 234"; do
  read -r left top <<<"$at"
  panel=$(object_at "$title" "$left" "$top")
  [ -n "$(field "$panel" text)" ] && [ "$(field "$panel" text)" = "$(field "$panel" name)" ] ||
    fail "the panel at $left,$top has no text to read: $panel"
done

# The grid's days are cells named by their date, the month in words, the
# selected one focused:
# each key that moves the selected day is heard as a focus move to its
# cell, and the grid's name follows (for readers that speak name changes).
first_of_month=$(date -d "$(date +%Y-%m-01)" +%F)
last_of_month=$(date -d "$first_of_month +1 month -1 day" +%F)
cells=$(a11y_find "title=$title" depth=2 "role=table cell")
expect_eq "day cells" "$(date -d "$last_of_month" +%-d)" "$(grep -c . <<<"$cells")"
today_cell=$(a11y_find "title=$title" depth=2 "role=table cell" "name=$(spoken "$day")")
has_state "$today_cell" selected || fail "today's cell is not selected: $today_cell"
#   key | the selected day after it
moves=(
  "Home $first_of_month"
  "Right $(date -d "$first_of_month +1 day" +%F)"
  "Down $(date -d "$first_of_month +8 day" +%F)"
  "End $last_of_month"
  "Left $(date -d "$last_of_month -1 day" +%F)"
  "Up $(date -d "$last_of_month -8 day" +%F)"
)
for move in "${moves[@]}"; do
  read -r key expected <<<"$move"
  keys "$key"
  wait_output "heard after $key" "$(spoken "$expected")|Calendar, $(spoken "$expected")" 10 heard
done
# Page Down and Page Up: the same weekday's last and first day of the
# month; heard the same way.
selected=$(date -d "$last_of_month -8 day" +%F)
d=$((10#$(date -d "$selected" +%d)))
days=$((10#$(date -d "$last_of_month" +%d)))
down=$((d + (days - d) / 7 * 7))
up=$(((down - 1) % 7 + 1))
for move in "Next $down" "Prior $up"; do
  read -r key to <<<"$move"
  keys "$key"
  on=$(spoken "$(date -d "$first_of_month +$((to - 1)) day" +%F)")
  wait_output "heard after $key" "$on|Calendar, $on" 10 heard
done
selected=$(date -d "$first_of_month +$((up - 1)) day" +%F)
next=$(date -d "$selected +1 month" +%F)
screenshot screen-reader-calendar

# --- The spin buttons: Increase and Decrease step the month and the year
# as a click on the upper and lower half does; the focus stays in the grid.
month_panel() { shown "$(object_at "$title" 38 30)"; }
year_panel() { shown "$(object_at "$title" 226 30)"; }
act Month Increase
wait_output "month panel after Month's Increase" "$(month_name "$next")" 10 month_panel
act Month Decrease
wait_output "month panel after Month's Decrease" "$(month_name "$selected")" 10 month_panel
year=$((10#$(date -d "$selected" +%Y)))
act Year Increase
wait_output "year panel after Year's Increase" "$((year + 1))" 10 year_panel
act Year Decrease
wait_output "year panel after Year's Decrease" "$year" 10 year_panel
has_state "$(a11y_find "title=$title" role=table)" focused ||
  fail "the grid lost the focus to a spin button's action"
for name in Month Year; do
  line=$(a11y_find "title=$title" "role=spin button" "name=$name")
  ! has_state "$line" focusable || fail "the $name spin button takes the focus"
done
keys Return
wait_gone "calendar window after Enter" "title=$title" depth=0
e2e_close_by_alt_f4
e2e_log "passed"
