#!/usr/bin/env bash
# The pop-up menu, used as a user does: a right-click on the calculator's
# red background and a left click on an item. Stay-on-Top on and off, the
# About box with and without it, the calendar with a month step, the
# read-me file in Notepad, and Alt+F4 at the end.
. "$(dirname "$0")/lib.sh" "$@"

readme=$(dirname "$e2e_exe")/README.TXT
[ -f "$readme" ] || fail "no README.TXT beside $e2e_exe (build the ombrelix_dist target)"

# The left margin of an item, where the check mark is drawn.
menu_mark_crop() { # INDEX
  local x y w h
  IFS=, read -r x y w h <<<"$e2e_menu_rect"
  local item=$(((h - 6) / menu_items))
  echo "13x$((item - 2))+$((x + 2))+$((y + 4 + item * $1))"
}

# Number of differing pixels between the same region of two screenshots.
pixels_differing() { # SHOT1 SHOT2 CROP
  local a b
  a=$e2e_tmp/a.png
  b=$e2e_tmp/b.png
  convert "$1" -crop "$3" +repage "$a"
  convert "$2" -crop "$3" +repage "$b"
  compare -metric AE "$a" "$b" null: 2>&1 || true
}

# Whether a region holds any dark pixel: text or a check mark on the
# menu's light background.
dark_pixels() { # SHOT CROP
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Whether the open menu is drawn on a screenshot: the first item's caption,
# which begins right of the check mark's margin.
menu_drawn_on() { # SHOT
  local mx my
  IFS=, read -r mx my _ _ <<<"$e2e_menu_rect"
  [ "$(dark_pixels "$1" "40x10+$((mx + 17))+$((my + 6))")" -gt 0 ]
}

shoot_drawn_menu() { screenshot "$1" && menu_drawn_on "$e2e_shots/$1.png"; }

# Photographs the open menu once it is drawn: a window on the screen may
# not be painted yet.
menu_screenshot() { # NAME
  wait_until "no caption on the first menu item in $1.png" "$e2e_patience" shoot_drawn_menu "$1"
}

e2e_start
expect_eq "main window topmost at start" 0 "$(window_field "$e2e_main" topmost)"

# --- The menu itself.
open_menu
menu_screenshot menu
expect_eq "check mark beside Stay-on-Top at start" 0 \
  "$(dark_pixels "$e2e_shots/menu.png" "$(menu_mark_crop 0)")"

# --- About while not topmost: modal, the band untouched; Enter closes it.
choose 2
line=$(probe wait --exe Ombrelix.exe --caption About --visible --timeout "$e2e_patience_ms") ||
  fail "no About box"
about=$(field "$line" hwnd)
wait_field "main window while the About box is open" "$e2e_main" enabled 0
expect_eq "main window topmost during About" 0 "$(window_field "$e2e_main" topmost)"
wait_foreground "the About box" "$about"
about_focus() { field "$(probe focus "$about")" text; }
wait_output "focus in the About box" OK "$e2e_patience" about_focus
screenshot about
keys Return
wait_field "About box after Enter" "$about" visible 0
wait_field "main window after the About box" "$e2e_main" enabled 1
expect_eq "main window topmost after About" 0 "$(window_field "$e2e_main" topmost)"

# --- Stay-on-Top on: the window in the topmost band, the item checked.
open_menu
choose 0
wait_field "main window after Stay-on-Top" "$e2e_main" topmost 1
open_menu
menu_screenshot menu-checked
[ "$(dark_pixels "$e2e_shots/menu-checked.png" "$(menu_mark_crop 0)")" -gt 0 ] ||
  fail "no check mark beside Stay-on-Top after choosing it"
expect_eq "check mark beside Calendar" 0 \
  "$(dark_pixels "$e2e_shots/menu-checked.png" "$(menu_mark_crop 1)")"

# --- About while topmost: the window leaves the band while the box is
# open and comes back to it afterwards; a click on OK closes it.
choose 2
probe wait --exe Ombrelix.exe --caption About --visible --timeout "$e2e_patience_ms" >/dev/null ||
  fail "no About box the second time"
wait_field "main window while the About box is open" "$e2e_main" enabled 0
wait_field "main window topmost during About" "$e2e_main" topmost 0
ok=$(probe children "$about" | grep -P '\ttext=OK\t' | head -n 1)
[ -n "$ok" ] || fail "no OK button in the About box"
IFS=, read -r bx by bw bh <<<"$(field "$ok" rect)"
click_at $((bx + bw / 2)) $((by + bh / 2)) 1
wait_field "About box after a click on OK" "$about" visible 0
wait_field "main window after the About box" "$e2e_main" enabled 1
wait_field "main window topmost after About" "$e2e_main" topmost 1

# --- Stay-on-Top off again: out of the band, the mark gone.
open_menu
choose 0
wait_field "main window after Stay-on-Top again" "$e2e_main" topmost 0
open_menu
menu_screenshot menu-unchecked
expect_eq "check mark beside Stay-on-Top after choosing it twice" 0 \
  "$(dark_pixels "$e2e_shots/menu-unchecked.png" "$(menu_mark_crop 0)")"

# --- Calendar: today in the three panels, one month forward by the month
# spin button's upper half, Enter hides the window. Wine's clock cannot be
# set from outside (libfaketime misses its 64-bit time calls): today is
# read on the program's clock just before the window opens, and the days
# are written as the probe has Windows write them in the program's locale.
before=$(e2e_date)
choose 1
line=$(probe wait --exe Ombrelix.exe --caption "Ombrelix:  Calendar" --visible --timeout "$e2e_patience_ms") ||
  fail "no calendar window"
calendar=$(field "$line" hwnd)
IFS=, read -r calx caly _ _ <<<"$(field "$line" client)"

# The child whose top-left corner is at a point of the calendar's client area.
calendar_child() { # LEFT TOP
  local child
  child=$(probe children "$calendar" | grep -P "\\trect=$((calx + $1)),$((caly + $2)),")
  [ -n "$child" ] || fail "no control at $1,$2 in the calendar window"
  field "$child" hwnd
}
panel1=$(calendar_child 38 30)
panel2=$(calendar_child 226 30)
panel3=$(calendar_child 54 234)
month_spin=$(calendar_child 178 30)
grid=$(calendar_child 54 92)

wait_today "date panel" "$before" e2e_text "$panel3"
today=$e2e_day
short=$(field "$today" short)
wait_text "month panel" "$panel1" "$(field "$today" month)"
wait_text "year panel" "$panel2" "$(field "$today" year)"
wait_foreground "the calendar window" "$calendar"
# Screen readers, from their own process: the controls we paint answer
# through the accessibility library, loaded when first asked.
expect_eq "month spin's name for screen readers" Month "$(e2e_accessible "$month_spin" name)"
expect_eq "month spin's value for screen readers" "$(field "$today" month)" "$(e2e_accessible "$month_spin" value)"
iso=$(field "$today" iso)
expect_eq "grid's name for screen readers" "Calendar, $((10#${iso##*-})) $(field "$today" month) $(field "$today" year)" \
  "$(e2e_accessible "$grid" name)"
expect_eq "grid's value for screen readers" "$short" "$(e2e_accessible "$grid" value)"
expect_eq "oleacc.dll loaded once asked" 1 "$(e2e_loaded oleacc.dll)"

# A month on, the day kept where that month has it, else its last day.
IFS=- read -r year month day <<<"$(field "$today" iso)"
first_of_next=$(date -d "$year-$month-01 +1 month" +%F)
last_day=$(date -d "$first_of_next +1 month -1 day" +%d)
next=$(e2e_date "$(printf '%s-%02d' "${first_of_next%-*}" $((10#$day < 10#$last_day ? 10#$day : 10#$last_day)))")
read -r x y <<<"$(client_point "$calendar" $((178 + 10)) $((30 + 9)))"
click_at "$x" "$y" 1
wait_text "month panel after the month spin's upper half" "$panel1" "$(field "$next" month)"
wait_text "year panel after a month forward" "$panel2" "$(field "$next" year)"
wait_text "date panel after a month forward" "$panel3" "$(field "$next" short)"
expect_eq "grid's value after a month forward" "$(field "$next" short)" \
  "$(e2e_accessible "$grid" value)"
# Away from the spin button, so that its hint does not cover the window.
xdotool mousemove --sync $((calx + 200)) $((caly + 5))
screenshot calendar
keys Return
wait_field "calendar window after Enter" "$calendar" visible 0

# --- View Readme.txt: Notepad opens the file beside the program.
open_menu
choose 3
notepad=
readme_notepad() {
  notepad=$(probe list --exe notepad.exe --visible --titled | grep -F 'README.TXT' | head -n 1 || true)
  [ -n "$notepad" ]
}
wait_until "no Notepad window with README.TXT" "$e2e_patience" readme_notepad
notepad_hwnd=$(field "$notepad" hwnd)
e2e_log "Notepad: $(field "$notepad" text)"
first_line=$(head -n 1 "$readme" | tr -d '\r')
shown=
notepad_shows_readme() {
  shown=$(probe children "$notepad_hwnd" | grep -P '\tclass=Edit\t' | head -n 1)
  [[ "$(field "$shown" text)" == "$first_line"* ]]
}
wait_until "Notepad does not show README.TXT" "$e2e_patience" notepad_shows_readme
screenshot notepad
probe close "$notepad_hwnd" || fail "Notepad could not be asked to close"
probe gone --exe notepad.exe --visible --timeout "$e2e_patience_ms" >/dev/null || fail "Notepad did not close"

# --- Alt+F4 ends the program.
click_main 1
wait_foreground "the main window" "$e2e_main"
e2e_close_by_alt_f4
e2e_log "passed"
