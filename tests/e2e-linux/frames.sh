#!/usr/bin/env bash
# The caption buttons each window asks of the window manager, in full, in
# its Motif hints (flags: functions and decorations; functions: move,
# resize, minimize, maximize, close; decorations: border, resize handles,
# title, menu, minimize, maximize): the calculator a system menu and
# minimize, the About box and the notice only a close box, the calendar a
# sizeable frame with no button at all. Each window's frame is photographed
# as the window manager draws it.
. "$(dirname "$0")/lib.sh" "$@"

folder=$e2e_tmp/program
mkdir -p "$folder"
cp "$e2e_program" "$folder/ombrelix"

motif_hints() { # XID
  xprop -id "$1" _MOTIF_WM_HINTS </dev/null | sed -n 's/^_MOTIF_WM_HINTS([A-Z_]*) = //p'
}

# Checks a window's hints and photographs its frame, title bar included.
check_frame() { # WHAT XID HINTS
  wait_output "$1's Motif hints" "$3" 10 motif_hints "$2"
  local x y w h
  read -r x y w h <<<"$(xwininfo -id "$2" </dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x, y, w, h }')"
  screenshot "$e2e_name-$1-${OMBRELIX_WM:-fvwm}"
  local top=$((y > 40 ? y - 40 : 0))
  convert "$e2e_shots/$e2e_name-$1-${OMBRELIX_WM:-fvwm}.png" \
    -crop "$((w + 20))x$((h + y - top + 10))+$((x > 10 ? x - 10 : 0))+$top" +repage \
    "$e2e_shots/$e2e_name-$1-${OMBRELIX_WM:-fvwm}.png"
}

# The program's visible window with that caption, dialogs included.
named_xid() { # CAPTION
  local xid
  for xid in $(xdotool search --onlyvisible --pid "$e2e_app_pid" --name "^$1\$" 2>/dev/null </dev/null); do
    if [ "$(xdotool getwindowname "$xid" 2>/dev/null </dev/null)" = "$1" ]; then
      echo "$xid"
      return 0
    fi
  done
}

open_main_menu() {
  e2e_activate "$e2e_main_xid"
  local x y
  read -r x y <<<"$(client_point Ombrelix 20 105)"
  open_menu "$x" "$y"
}

e2e_start "$folder/ombrelix"
e2e_watch_focus
check_frame calculator "$e2e_main_xid" "0x3, 0x2c, 0x3a, 0x0, 0x0"

open_main_menu
choose 2
wait_find "About box" title=About "role=push button" name=OK
check_frame about "$(named_xid About)" "0x3, 0x24, 0x1a, 0x0, 0x0"
keys Return
wait_gone "About box after Enter" title=About

open_main_menu
choose 1
wait_find "calendar window" "title=Ombrelix:  Calendar" depth=0
check_frame calendar "$(named_xid "Ombrelix:  Calendar")" "0x3, 0x6, 0xe, 0x0, 0x0"
keys Return
wait_gone "calendar window after Enter" "title=Ombrelix:  Calendar"

# The notice of View Readme.txt, from a copy without its read-me.
open_main_menu
choose 3
wait_find "notice" title=Ombrelix "role=push button" name=OK
notice=
for xid in $(xdotool search --onlyvisible --pid "$e2e_app_pid" --name '^Ombrelix$' 2>/dev/null </dev/null); do
  [ "$xid" != "$e2e_main_xid" ] && notice=$xid
done
[ -n "$notice" ] || fail "no X window for the notice"
check_frame notice "$notice" "0x3, 0x24, 0x1a, 0x0, 0x0"
keys Return
wait_gone "notice after Enter" title=Ombrelix "role=push button" name=OK

e2e_close_by_alt_f4
e2e_log "passed"
