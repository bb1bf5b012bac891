#!/usr/bin/env bash
# A German desktop: a decimal comma, so the initial "0.00" texts are not
# numbers; the euro sign after the amount; every window, the menu and what
# a screen reader reads in German. The error box reports each bad text, and
# the program carries on afterwards.
. "$(dirname "$0")/lib.sh" "$@"
e2e_locale=de_DE.UTF-8
e2e_first_field=Betrag
euro=$'\xe2\x82\xac'

e2e_start
e2e_activate "$e2e_main_xid"
wait_output "focus when the window opens" "Betrag 0,4" 10 e2e_focus

# Enter in Amount leaves it: "0.00" is rejected while the focus moves on.
keys Return
expect_error_box "error box text" "'0.00' ist kein gültiger Gleitkommawert." error-box-de
# The box cut the field's entry short, so nothing was selected.
focus=$(e2e_focus)
sel=${focus##* }
expect_eq "focus after the error box" "Satz" "${focus% *}"
expect_eq "Tax Rate selection after the error box" "${sel%,*}" "${sel#*,}"
expect_eq "Tax after a rejected amount" 0.00 "$(e2e_text Steuer)"

# Back to Amount (selected on entry), a German amount; leaving it reads the
# Tax Rate too, which still holds the rejected "0.00".
keys shift+Tab
type_text 100
keys Tab
expect_error_box "error box text" "'0.00' ist kein gültiger Gleitkommawert."
expect_eq "Tax after a rejected rate" 0.00 "$(e2e_text Steuer)"

# Replace the rate in one keystroke, so no invalid text comes between.
keys Home shift+End
type_text 6
wait_text Steuer "6,00 $euro"
wait_text Gesamt "106,00 $euro"

type_text ,5
wait_text Steuer "6,50 $euro"
wait_text Gesamt "106,50 $euro"
screenshot main-de

# The menu, the About box and the calendar, as a screen reader reads them.
e2e_watch_focus
read -r x y <<<"$(client_point Ombrelix 20 105)"
open_menu "$x" "$y"
expect_eq "menu items" "Immer im Vordergrund
Kalender
Über Ombrelix
Readme.txt anzeigen" "$(while IFS= read -r l; do field "$l" name; done <<<"$e2e_menu")"
screenshot menu-de
choose 2
wait_find "About box" title=Info role=dialog name=Info
for text in "für 32-Bit-Windows" "Dieses Programm ist Freeware." "Die Nutzung erfolgt auf eigene Gefahr."; do
  wait_find "About box's text '$text'" title=Info role=label "name=$text"
done
screenshot about-de
keys Return
wait_gone "About box after Enter" title=Info
open_menu "$x" "$y"
choose 1
wait_find "calendar" "title=Ombrelix:  Kalender" depth=0
wait_find "the calendar's month" "title=Ombrelix:  Kalender" "role=spin button" name=Monat
screenshot calendar-de
keys Return
wait_gone "calendar after Enter" "title=Ombrelix:  Kalender"

e2e_close_by_alt_f4
e2e_log "passed"
