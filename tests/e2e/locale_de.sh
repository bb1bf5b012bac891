#!/usr/bin/env bash
# German regional settings and a German Wine: a decimal comma, so the
# initial "0.00" texts are not numbers; the euro sign after the amount; the
# windows, the About box, the calendar and the error box in German. The
# error box reports each bad text, and the program carries on afterwards.
. "$(dirname "$0")/lib.sh" "$@"
e2e_locale=de_DE.UTF-8
euro=$'\xe2\x82\xac'  # the probe writes UTF-8; the program's code page is 1252

e2e_start
amount=$(e2e_field 1)
rate=$(e2e_field 2)
tax=$(e2e_field 3)
total=$(e2e_field 4)
e2e_activate Ombrelix
wait_focus "focus when the window opens" "$amount"

# The texts of a window's children, one a line.
child_texts() { probe children "$1" | while IFS= read -r child; do field "$child" text; done; }
expect_eq "the main window's labels" "Betrag Satz % Steuer Gesamt" \
  "$(child_texts "$e2e_main" | grep -vx '0.00' | grep . | tr '\n' ' ' | sed 's/ $//')"

# Enter in Amount leaves it: "0.00" is rejected while the focus moves on.
keys Return
expect_error_box "error box text" "'0.00' ist kein gültiger Gleitkommawert." error-box-de
wait_focus "focus after the error box" "$rate"
# The box cut the field's entry short, so nothing was selected.
sel=$(field "$(e2e_focus_line)" sel)
expect_eq "Tax Rate selection after the error box" "${sel%,*}" "${sel#*,}"
expect_eq "Tax after a rejected amount" 0.00 "$(e2e_text "$tax")"

# Back to Amount (selected on entry), a German amount; leaving it reads the
# Tax Rate too, which still holds the rejected "0.00".
keys shift+Tab
wait_focus "focus after Shift+Tab" "$amount" 0,4
type_text 100
wait_text Amount "$amount" 100
keys Tab
expect_error_box "error box text" "'0.00' ist kein gültiger Gleitkommawert."
expect_eq "Tax after a rejected rate" 0.00 "$(e2e_text "$tax")"
wait_focus "focus after the second error box" "$rate"

# Replace the rate in one keystroke, so no invalid text comes between.
keys Home shift+End
type_text 6
wait_text Tax "$tax" "6,00 $euro"
wait_text Total "$total" "106,00 $euro"

type_text ,5
wait_text Tax "$tax" "6,50 $euro"
wait_text Total "$total" "106,50 $euro"
screenshot main-de

# The About box and the calendar, chosen from the menu by their places.
open_menu
choose 2
line=$(probe wait --exe Ombrelix.exe --caption Info --visible --timeout "$e2e_patience_ms") ||
  fail "no About box captioned Info"
about=$(field "$line" hwnd)
wait_foreground "the About box" "$about"
texts=$(child_texts "$about")
for text in "für 32-Bit-Windows" "Dieses Programm ist Freeware." "Die Nutzung erfolgt auf eigene Gefahr." \
  "Ombrelix Software" OK; do
  grep -qxF "$text" <<<"$texts" || fail "the About box lacks '$text': $texts"
done
screenshot about-de
keys Return
wait_field "About box after Enter" "$about" visible 0

open_menu
choose 1
line=$(probe wait --exe Ombrelix.exe --caption "Ombrelix:  Kalender" --visible \
  --timeout "$e2e_patience_ms") || fail "no calendar captioned Ombrelix:  Kalender"
calendar=$(field "$line" hwnd)
wait_foreground "the calendar" "$calendar"
screenshot calendar-de
keys Return
wait_field "calendar after Enter" "$calendar" visible 0
e2e_activate Ombrelix

e2e_close_by_alt_f4
e2e_log "passed"
