#!/usr/bin/env bash
# Guards against the boxes the program opens coming up behind the floating
# calculator, which, disabled meanwhile, would cover them: with Stay-on-Top
# on, the notice of View Readme.txt (a copy of the program without
# README.TXT) and the error box are topmost, above the calculator in the
# z-order, and their middles show on the screen, with the calculator moved
# over the middle of the screen, where the boxes open.
. "$(dirname "$0")/lib.sh" "$@"

# The colour of one screen pixel in a screenshot, as ImageMagick names it.
pixel() { # SHOT X Y
  convert "$1" -format "%[hex:p{$2,$3}]" info:
}

# Takes the screenshot NAME until the pixel X,Y is not the calculator's red:
# a box that was just raised may not be painted yet.
shot_without_red() { # NAME X Y
  screenshot "$1"
  [ "$(pixel "$e2e_shots/$1.png" "$2" "$3")" != FF0000 ]
}

# The program's visible top-level windows, top of the z-order first.
z_order() { probe list --exe Ombrelix.exe --visible | while IFS= read -r line; do field "$line" hwnd; done; }

# Whether window A comes before window B in the z-order.
z_above() { # A B
  local order
  order=$(z_order)
  local a b
  a=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  b=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# The program's visible window captioned Ombrelix other than the calculator.
other_window() {
  probe list --exe Ombrelix.exe --visible --caption Ombrelix | while IFS= read -r line; do
    if [ "$(field "$line" hwnd)" != "$e2e_main" ]; then field "$line" hwnd; fi
  done | head -n 1
}

# A box: topmost, above the calculator, its middle not covered by it.
expect_box_shown() { # WHAT HWND
  local line x y w h
  wait_field "$1" "$2" topmost 1
  wait_until "$1 above the calculator in the z-order" "$e2e_patience" z_above "$2" "$e2e_main"
  line=$(window_line "$2")
  IFS=, read -r x y w h <<<"$(field "$line" rect)"
  wait_until "the calculator covers the middle of $1 in $e2e_name-$1.png" "$e2e_patience" \
    shot_without_red "$e2e_name-$1" $((x + w / 2)) $((y + h / 2))
}

copy=$e2e_tmp/no-readme
mkdir -p "$copy"
cp "$e2e_exe" "$copy/Ombrelix.exe"
e2e_exe=$copy/Ombrelix.exe
e2e_start

# The calculator over the middle of the screen.
calc_x=$(xdotool search --sync --onlyvisible --name '^Ombrelix$' 2>/dev/null | head -n 1) || true
[ -n "$calc_x" ] || fail "no X window for the calculator"
read -r screen_w screen_h <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
IFS=, read -r _ _ main_w main_h <<<"$(window_field "$e2e_main" rect)"
xdotool windowmove --sync "$calc_x" $(((screen_w - main_w) / 2)) $(((screen_h - main_h) / 2)) ||
  fail "the calculator cannot be moved"
wait_output "calculator in the middle" "$(((screen_w - main_w) / 2)),$(((screen_h - main_h) / 2))" \
  "$e2e_patience" eval 'IFS=, read -r a b _ _ <<<"$(window_field "$e2e_main" rect)"; echo "$a,$b"'

e2e_activate Ombrelix
open_menu
choose 0
wait_field "calculator after Stay-on-Top" "$e2e_main" topmost 1

# --- The notice.
open_menu
choose 3
wait_until "no notice appeared" "$e2e_patience" eval '[ -n "$(other_window)" ]'
notice=$(other_window)
expect_box_shown notice "$notice"
keys Return
wait_until "the notice did not close" "$e2e_patience" eval '[ -z "$(other_window)" ]'
wait_field "calculator after the notice" "$e2e_main" topmost 1

# --- The error box, from clearing Tax Rate.
wait_foreground "the calculator" "$e2e_main"
rate=$(e2e_field 2)
IFS=, read -r x y w h <<<"$(field "$(probe children "$e2e_main" | grep -P "\\thwnd=$rate\\t")" rect)"
click_at $((x + w / 2)) $((y + h / 2)) 1
keys End BackSpace BackSpace BackSpace BackSpace
wait_error_box
expect_box_shown error-box "$e2e_box"
keys Return
wait_error_box_gone

probe close "$e2e_main" >/dev/null
wait_exit
expect_eq "exit code" 0 "$e2e_exit"
e2e_log "passed"
