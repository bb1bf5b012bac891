#!/usr/bin/env bash
# The calendar window, opened from the menu: today in its three panels, the
# month and year spin buttons' halves, a click on a day of the grid and the
# arrow keys in it, back to today when the window is activated again, the
# ends of the calendar (December 9999, January of year 1) on a clock set
# there, and on a fixed clock the keys that step the month and the year,
# heard through the accessibility bus with the month in words.
. "$(dirname "$0")/lib.sh" "$@"
title="Ombrelix:  Calendar"

# Dates as the locale writes them: month name, year, short date.
in_locale() { env LC_ALL="$e2e_locale" LANG="$e2e_locale" ${ombrelix_locpath:+LOCPATH="$ombrelix_locpath"} "$@"; }
month_name() { in_locale date -d "$1" +%B; }
short_date() { in_locale date -d "$1" +%x; }
panels() {
  echo "$(shown "$(object_at "$title" 38 30)")|$(shown "$(object_at "$title" 226 30)")|$(shown "$(object_at "$title" 54 234)")"
}
# The short date as the locale writes it, unless given (date writes years
# below 1000 with fewer digits than the locale's pattern asks for).
expected_panels() { # YYYY-MM-DD [SHORT_DATE]
  echo "$(month_name "$1")|$((10#$(date -d "$1" +%Y)))|${2:-$(short_date "$1")}"
}
wait_panels() { # WHAT YYYY-MM-DD [SHORT_DATE]
  wait_output "panels $1" "$(expected_panels "$2" "${3:-}")" 10 panels
}

# Client points of the controls (positions at 96 dpi). The spin buttons'
# upper halves step forward, their lower halves back.
month_up=(188 39)
month_down=(188 62)
year_up=(376 39)
year_down=(376 62)
click_client() { # TITLE X Y
  local x y
  read -r x y <<<"$(client_point "$1" "$2" "$3")"
  click_at "$x" "$y" 1
}

open_calendar() {
  e2e_activate "$e2e_main_xid"
  e2e_watch_focus
  local x y
  read -r x y <<<"$(client_point Ombrelix 20 105)"
  open_menu "$x" "$y"
  choose 1
  wait_find "calendar window" "title=$title" depth=0
}

# DATE moved by N months, the day kept where the month has it.
add_months() { # YYYY-MM-DD N
  local y m d
  IFS=- read -r y m d <<<"$1"
  local months=$((10#$y * 12 + 10#$m - 1 + $2))
  local ny=$((months / 12)) nm=$((months % 12 + 1))
  local last
  last=$(date -d "$(printf '%04d-%02d-01' "$ny" "$nm") +1 month -1 day" +%d)
  printf '%04d-%02d-%02d\n' "$ny" "$nm" $((10#$d < 10#$last ? 10#$d : 10#$last))
}

# --- Today, the spin buttons, the grid.
e2e_start
open_calendar
today=$(date +%F)
wait_panels "when the window opens" "$today"
# The year without a group separator.
[[ "$(shown "$(object_at "$title" 226 30)")" =~ ^[0-9]+$ ]] || fail "the year panel is not plain digits"

# Each step from the date before it: the day stays where the month has it,
# else the month's last day.
#   spin half | months
steps=("month_up 1" "month_up 1" "month_down -1" "year_up 12" "year_down -12" "year_down -12"
  "month_down -1")
shown_date=$today
for step in "${steps[@]}"; do
  read -r half months <<<"$step"
  declare -n point=$half
  click_client "$title" "${point[@]}"
  unset -n point
  shown_date=$(add_months "$shown_date" "$months")
  wait_panels "after $half" "$shown_date"
done

# A click on the 1st of the month shown: row 1 under its weekday. Cells are
# 43 x 15 with 1-pixel lines, inside the grid's 2-pixel border.
first=$(date -d "${shown_date%-*}-01" +%F)
column=$(date -d "$first" +%w)
click_client "$title" $((54 + 2 + column * 44 + 21)) $((92 + 2 + 16 + 7))
wait_panels "after a click on the 1st" "$first"
screenshot calendar
# The arrow keys move the selection as clicks do.
#   key | days from the 1st
moves=("Right 1" "Down 8" "Left 7" "Up 0")
for move in "${moves[@]}"; do
  read -r key days <<<"$move"
  keys "$key"
  wait_panels "after $key in the grid" "$(date -d "$first +$days day" +%F)"
done

# Activated again from the program's main window: back to today.
click_client Ombrelix 20 105
wait_output "active window after a click on the calculator" "$e2e_main_xid" 10 xdotool getactivewindow
click_client "$title" 10 10
wait_panels "when activated again" "$today"
keys Return
wait_gone "calendar window after Enter" "title=$title" depth=0
e2e_close_by_alt_f4

# --- The ends of the calendar, on a clock set there: a step past them
# reports the error and leaves the date; a year back from year 1 does
# nothing.
#   clock | short date | spin half | error box message ("-": none)
ends=(
  "9999-12-15|12/15/9999|month_up|Invalid argument to date encode."
  "9999-12-15|12/15/9999|year_up|Invalid argument to date encode."
  "0001-01-15|01/15/0001|month_down|Invalid argument to date encode."
  "0001-01-15|01/15/0001|year_down|-"
)
# The library of the program's own architecture: a machine with Wine has
# the i386 one too, which the loader would refuse.
faketime_library=/usr/lib/$(gcc -print-multiarch)/faketime/libfaketimeMT.so.1
[ -f "$faketime_library" ] || fail "no libfaketime (tools/install-deps.sh installs faketime)"
shot=error-box-date
for end in "${ends[@]}"; do
  IFS='|' read -r clock short half message <<<"$end"
  # libfaketime straight into the program (the faketime command would
  # start it as a child): the clock starts at noon that day and runs on;
  # timers keep the real monotonic clock.
  e2e_run_with=("LD_PRELOAD=$faketime_library" "FAKETIME=@$clock 12:00:00"
    FAKETIME_DONT_FAKE_MONOTONIC=1)
  e2e_start
  open_calendar
  wait_panels "on a clock at $clock" "$clock" "$short"
  declare -n point=$half
  click_client "$title" "${point[@]}"
  unset -n point
  if [ "$message" = - ]; then
    # Give a wrong step every chance to show before looking.
    keys Right
    wait_panels "$half at $clock, then Right" "$(date -d "$clock +1 day" +%F)" "${short/15/16}"
    [ -z "$(a11y_find title=Ombrelix "role=push button" name=OK)" ] || fail "an error box after $half at $clock"
  else
    wait_error_box
    expect_eq "error box after $half at $clock" "$message" "$e2e_box_text"
    if [ -n "$shot" ]; then
      screenshot "$shot"
      shot=
    fi
    keys Return
    wait_error_box_gone
    wait_panels "after the error box" "$clock" "$short"
  fi
  e2e_close_by_alt_f4
done
# --- The keys that step the month and the year, on a clock at 5 January
# 2027: Shift+Page Down/Up a month, Ctrl+Shift+Page Down/Up a year, with
# the spin buttons' rules. Each step is heard as a focus move to the day's
# cell named with the month in words (the same day of another month too,
# whose cell stays in its place), and the spin buttons read as the month
# and year they step.
heard_cell() {
  awk -F '\t' '$1 == "event=focus" && $0 ~ /\trole=table cell\t/ {
      for (i = 2; i <= NF; i++) if ($i ~ /^name=/) name = substr($i, 6) }
    END { print name }' "$e2e_focus_log"
}
spins() {
  echo "$(shown "$(object_at "$title" 178 30)")|$(shown "$(object_at "$title" 366 30)")"
}
spoken() { # YYYY-MM-DD: the day, the month in words, the year
  echo "$((10#$(date -d "$1" +%d))) $(month_name "$1") $((10#$(date -d "$1" +%Y)))"
}
e2e_run_with=("LD_PRELOAD=$faketime_library" "FAKETIME=@2027-01-05 12:00:00"
  FAKETIME_DONT_FAKE_MONOTONIC=1)
e2e_start
open_calendar
wait_panels "on a clock at 2027-01-05" 2027-01-05
grid=$(a11y_find "title=$title" role=table | head -n 1)
expect_eq "the grid's name" "Calendar, $(spoken 2027-01-05)" "$(field "$grid" name)"
has_state "$grid" focused || fail "the grid is not focused: $grid"
#   keys | the date after them
chords=(
  "shift+Next 2027-02-05"
  "shift+Next 2027-03-05"
  "ctrl+shift+Next 2028-03-05"
  "shift+Prior 2028-02-05"
  "ctrl+shift+Prior 2027-02-05"
  "End 2027-02-28"
  "shift+Next 2027-03-28"
)
for chord in "${chords[@]}"; do
  read -r chord_keys expected <<<"$chord"
  keys "$chord_keys"
  wait_panels "after $chord_keys" "$expected"
  wait_output "heard after $chord_keys" "$(spoken "$expected")" 10 heard_cell
  expect_eq "spin buttons after $chord_keys" "$(month_name "$expected")|$((10#$(date -d "$expected" +%Y)))" "$(spins)"
done
# 31 January 2027, a month on: the last of February.
keys shift+Prior shift+Prior End
wait_panels "at the end of January" 2027-01-31
keys shift+Next
wait_panels "a month after 31 January" 2027-02-28
wait_output "heard after the clipped step" "$(spoken 2027-02-28)" 10 heard_cell
e2e_close_by_alt_f4
e2e_log "passed"
