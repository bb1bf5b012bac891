#!/usr/bin/env bash
# What Orca itself says, with its default settings, to the keys a blind user
# presses: nothing before the main window, each field's whole value on
# focus and after every box, the menu's first item as soon as the keyboard
# opens it, Stay-on-Top as a switch on and off, every text of the About box
# when it opens, and the texts of the About box and the calendar reached by
# flat review. The program runs from a folder of its own without the
# read-me, so that View Readme.txt brings the notice.
. "$(dirname "$0")/lib.sh" "$@"

say_heard() { e2e_log "$1: $(orca_heard | paste -sd '|' -)"; }
# Whether Orca said TEXT since the mark.
heard() { orca_heard | grep -qxF -- "$1"; }
# A flat review key: waits until Orca said TEXT (a pattern) and has done
# with the key.
review() { # WHAT KEY PATTERN
  orca_mark
  keys "$2"
  local name=$2
  [ "$name" = KP_Subtract ] && name=-
  wait_orca_handled "$1" "$name"
  wait_heard_matching "$1" "$3"
}
# Opens the menu with the menu key and goes to item N (from 0) with the
# Down key, each item heard as the keys reach it.
menu_to() { # N
  press_and_hear "the menu from the menu key" "$stay_on_top not checked." Menu
  local i
  for ((i = 1; i <= $1; i++)); do
    press_and_hear "the menu's item $i" "${menu_said[$i]}" Down
  done
}

folder=$e2e_tmp/program
mkdir -p "$folder"
cp "$e2e_program" "$folder/ombrelix"
stay_on_top="Stay-on-Top check box"
menu_said=("$stay_on_top not checked." "Calendar." "About Ombrelix." "View Readme.txt.")

e2e_orca_start

# --- Start-up: the main window first, then Amount with its whole value
# (the fields' texts set while the window was being built were heard
# before it: "0.00", "Selection deleted.", "0.00").
e2e_clock_at "$e2e_fixed_day"
e2e_start "$folder/ombrelix"
wait_heard "Amount at start-up" "0.00 selected."
say_heard "start-up"
expect_eq "the first thing heard" "Ombrelix frame." "$(orca_heard | head -n 1)"
heard "Amount text." || fail "Amount was not heard at start-up: $(orca_heard | paste -sd '|' -)"
e2e_activate "$e2e_main_xid"

# --- The fields' whole values, of three characters and of one (Qt's
# empty attribute runs cut the last character: "10 selected.", nothing
# for "6").
type_text 100
press_and_hear "Tax Rate after Tab" "0.00 selected." Tab
heard "Tax Rate text." || fail "Tab: Tax Rate was not heard: $(orca_heard | paste -sd '|' -)"
type_text 6
wait_text Total '$106.00'
press_and_hear "Amount after Shift+Tab" "100 selected." shift+Tab
say_heard "Shift+Tab to Amount"
press_and_hear "Tax Rate after Tab" "6 selected." Tab
say_heard "Tab to Tax Rate"

# --- The menu from the keyboard: its first item at once, a switch that is
# off; the window under it is not announced again.
orca_mark
keys Menu
wait_heard "the menu from the menu key" "$stay_on_top not checked."
keys Return
wait_heard "Tax Rate after the menu" "6 selected."
say_heard "Menu key, Return"
orca_heard | sed -n "/^$stay_on_top not checked\\.\$/,/^Tax Rate text\\.\$/p" | grep -qxF "Ombrelix frame." &&
  fail "the window was announced under the open menu: $(orca_heard | paste -sd '|' -)"
wait_output "Stay-on-Top after the menu" 1 10 is_above "$e2e_main_xid"
press_and_hear "the menu from Shift+F10, Stay-on-Top on" "$stay_on_top checked." shift+F10
say_heard "Shift+F10, Stay-on-Top on"
press_and_hear "Tax Rate after Stay-on-Top off" "6 selected." Return
wait_output "Stay-on-Top off" 0 10 is_above "$e2e_main_xid"

# --- About: every text heard with the dialog, the short ones too (Orca
# leaves labels of fewer than three words out of a dialog's presentation),
# then each reached by flat review, line by line.
about_texts=("Ombrelix:  stay-on-top Sales Tax Calculator" "for 32-bit Windows" "Version 1.0"
  "This program is freeware." "You use it at your own risk." "Ombrelix Software"
  "17 Larkspur Row, Fenmoor FM4 2QT")
menu_to 2
press_and_hear "About's OK" "OK push button." Return
say_heard "About"
about=$(orca_heard | grep '^About dialog ' | head -n 1)
[ -n "$about" ] || fail "About was not heard as a dialog: $(orca_heard | paste -sd '|' -)"
for text in "${about_texts[@]}"; do
  [[ "$about" == *"$text"* ]] || fail "About: '$text' not heard with the dialog: $about"
done
review "flat review in About" KP_Subtract "Entering flat review\\."
# Flat review starts on the focus's line, OK's, the last: up line by line.
for ((i = ${#about_texts[@]} - 1; i >= 0; i--)); do
  review "About's line $((i + 1))" KP_Home "${about_texts[$i]//./[.]}"
done
review "flat review's end in About" KP_Subtract "Leaving flat review\\."
press_and_hear_matching "Tax Rate after About" "6( selected)?\\." Return
say_heard "About closed"

# --- The calendar: the month and year and the date panel reached by flat
# review (the month, year and date panels were not there for it).
menu_to 1
today=$(short_date "$e2e_today")
month=$(month_name "$e2e_today")
year=$((10#$(date -d "$e2e_today" +%Y)))
press_and_hear "the calendar" "Ombrelix:  Calendar frame." Return
wait_heard_matching "the calendar's day" ".*${year}[.]"
say_heard "the calendar"
# On OK: a key Orca takes for its review but answers late reaches the
# window too, and the grid would move its day.
press_and_hear "the calendar's OK" "OK push button." Tab
review "flat review in the calendar" KP_Subtract "Entering flat review\\."
# Flat review starts on the focus's line, OK's, the last, with the date
# panel: then up line by line to the month's and year's, the first.
review "the calendar's date panel" KP_Up "$today OK"
for ((line = 1; ; line++)); do
  [ "$line" -le 10 ] || fail "flat review did not reach the calendar's month and year"
  review "the calendar's line $line" KP_Home ".+"
  orca_heard | tail -n 1 | grep -qxE -- "$month .*$year.*" && break
done
say_heard "the calendar's first line"
review "flat review's end in the calendar" KP_Subtract "Leaving flat review\\."
press_and_hear_matching "Tax Rate after the calendar" "6( selected)?\\." Return

# --- The notice: its text with it, and the field's value after it.
menu_to 3
press_and_hear "the notice's OK" "OK push button." Return
say_heard "the notice"
heard "The README.TXT file was not found in the program directory." ||
  orca_heard | grep -qF "The README.TXT file was not found in the program directory." ||
  fail "the notice's text was not heard: $(orca_heard | paste -sd '|' -)"
press_and_hear_matching "Tax Rate after the notice" "6( selected)?\\." Return
say_heard "the notice closed"

# --- The error box: its message with it, and the whole value of the field
# the Enter key moved to, after it.
press_and_hear "Amount" "100 selected." shift+Tab
type_text abc
press_and_hear "the error box's OK" "OK push button." Return
say_heard "the error box"
heard "'abc' is not a valid floating point value." ||
  fail "the error box's message was not heard: $(orca_heard | paste -sd '|' -)"
press_and_hear_matching "Tax Rate after the error box" "6( selected)?\\." Return
say_heard "the error box closed"
press_and_hear "Amount again" "abc selected." shift+Tab
type_text 100
keys Tab
wait_text Total '$106.00'
e2e_close_by_alt_f4
e2e_log "passed"
