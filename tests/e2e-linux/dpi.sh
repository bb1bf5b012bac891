#!/usr/bin/env bash
# Every window at 96 and at 144 pixels per inch (Xft.dpi), photographed for
# a person to look at: at 144 each is half as large again, which Qt does.
# The program runs from a copy without its read-me, so that View Readme.txt
# shows its notice.
. "$(dirname "$0")/lib.sh" "$@"

folder=$e2e_tmp/program
mkdir -p "$folder"
cp "$e2e_program" "$folder/ombrelix"

near() { # WHAT EXPECTED ACTUAL TOLERANCE
  local d=$(($3 - $2))
  [ "${d#-}" -le "$4" ] || fail "$1: expected $2 (±$4), got $3"
}

# Places and sizes come from the X server here: Qt gives the accessibility
# bus its unscaled coordinates.
x_geometry() { # TITLE -> X Y WIDTH HEIGHT of the client area
  [ "$1" = Ombrelix ] || fail "only the main window is measured here"
  local xid=$e2e_main_xid
  # Not xdotool's geometry: under a window manager that reparents into a
  # frame with a title bar (openbox), it adds the frame's offset twice.
  xwininfo -id "$xid" </dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x, y, w, h }' 
}

# A window's client size against its size at 96 dpi, scaled.
check_size() { # TITLE WIDTH HEIGHT
  local x y w h
  read -r x y w h <<<"$(x_geometry "$1")"
  near "$1 width at $dpi dpi" $(($2 * scale / 2)) "$w" 1
  near "$1 height at $dpi dpi" $(($3 * scale / 2)) "$h" 1
}

open_main_menu() {
  e2e_activate "$e2e_main_xid"
  local x y w h
  read -r x y w h <<<"$(x_geometry Ombrelix)"
  open_menu $((x + 20 * scale / 2)) $((y + 105 * scale / 2))
}

# The first item has the focus: Down to the one wanted, Enter.
choose_by_keys() { # INDEX
  local i
  for i in $(seq "$1"); do keys Down; done
  keys Return
}

#   dpi | scale x 2
for run in "96 2" "144 3"; do
  read -r dpi scale <<<"$run"
  e2e_dpi=$dpi
  e2e_splash_shot=splash-$dpi
  e2e_start "$folder/ombrelix"
  e2e_activate "$e2e_main_xid"
  check_size Ombrelix 165 117
  screenshot "main-$dpi"
  e2e_watch_focus

  open_main_menu
  screenshot "menu-$dpi"
  choose_by_keys 2
  wait_find "About box" title=About "role=push button" name=OK
  screenshot "about-$dpi"
  keys Return
  wait_gone "About box" title=About

  open_main_menu
  choose_by_keys 1
  wait_find "calendar window" "title=Ombrelix:  Calendar" depth=0
  screenshot "calendar-$dpi"
  keys Return
  wait_gone "calendar window" "title=Ombrelix:  Calendar"

  open_main_menu
  choose_by_keys 3
  wait_find "notice" title=Ombrelix "role=push button" name=OK
  screenshot "notice-$dpi"
  keys Return
  wait_error_box_gone

  e2e_activate "$e2e_main_xid"
  wait_output "focus" Amount 10 eval 'e2e_focus | sed "s/ [0-9,]*\$//"'
  keys ctrl+a
  type_text abc
  keys Return
  wait_error_box
  screenshot "error-box-$dpi"
  keys Return
  wait_error_box_gone

  e2e_close_by_alt_f4
done
e2e_log "passed"
