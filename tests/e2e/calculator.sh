#!/usr/bin/env bash
# Start-up, an entry typed on the keyboard, and Alt+F4: the user's first
# minute with Ombrelix, in the default (US) regional settings.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start splash
screenshot main-start

# The splash: no border, no caption; the main window: a fixed single border,
# system menu and minimize box only, not topmost, at its place.
splash_style=$(($(field "$e2e_splash_line" style)))
expect_eq "splash frame styles" 0 $((splash_style & 0x00C40000))
expect_eq "splash window = its client area" "$(field "$e2e_splash_line" rect)" \
  "$(field "$e2e_splash_line" client)"
main_line=$(probe list --exe Ombrelix.exe --visible --titled | head -n 1)
expect_eq "main window caption" Ombrelix "$(field "$main_line" text)"
main_style=$(($(field "$main_line" style)))
expect_eq "caption, system menu, minimize box" 0x00ca0000 \
  "$(printf '0x%08x' $((main_style & 0x00ca0000)))"
expect_eq "no maximize box, no sizing border" 0 $((main_style & 0x00050000))
expect_eq "topmost at start" 0 "$(field "$main_line" topmost)"
expect_eq "main window position" 447,22 "$(field "$main_line" rect | cut -d, -f1,2)"
expect_eq "main client size" 165,117 "$(field "$main_line" client | cut -d, -f3,4)"

amount=$(e2e_field 1)
rate=$(e2e_field 2)
tax=$(e2e_field 3)
total=$(e2e_field 4)
for f in "$amount" "$rate" "$tax" "$total"; do
  expect_eq "initial field text" 0.00 "$(e2e_text "$f")"
done

# Screen readers name each field by its label; the accessibility library
# is not loaded for that, nor at start-up.
expect_eq "oleacc.dll loaded at start-up" 0 "$(e2e_loaded oleacc.dll)"
names=
for f in "$amount" "$rate" "$tax" "$total"; do names+="$(e2e_accessible "$f" name);"; done
expect_eq "the fields' names for screen readers" "Amount;Tax Rate;Tax;Total;" "$names"

e2e_activate Ombrelix
wait_focus "focus and selection when the window opens" "$amount" 0,4

type_text 100
# Amount is computed when it is left, not while it is typed.
wait_text Amount "$amount" 100
expect_eq "Tax before Amount is left" 0.00 "$(e2e_text "$tax")"
keys Return
wait_text Tax "$tax" '$0.00'
wait_text Total "$total" '$100.00'
wait_focus "focus and selection after Enter in Amount" "$rate" 0,4

type_text 6
wait_text Tax "$tax" '$6.00'
wait_text Total "$total" '$106.00'
keys Return
wait_focus "focus and selection after Enter in Tax Rate" "$amount" 0,3
screenshot main

e2e_close_by_alt_f4
e2e_log "passed"
