#!/usr/bin/env bash
# The About box is modal, and a modal box has no minimize. A window manager
# that minimizes it all the same (openbox offers the button and takes the
# main window with it) gets both windows shown again at once, the box
# active: before, both stayed minimized until the main window was
# activated from outside.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start
e2e_activate "$e2e_main_xid"
e2e_watch_focus

# WM_STATE of a window: Normal or Iconic.
x_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

read -r x y <<<"$(client_point Ombrelix 20 105)"
open_menu "$x" "$y"
choose 2
wait_find "About box" title=About "role=push button" name=OK
about_xid=$(xdotool search --onlyvisible --name '^About$' | head -n 1)
[ -n "$about_xid" ] || fail "no X window named About"

xdotool windowminimize "$about_xid"
wait_output "the About box after a minimize" Normal 10 x_state "$about_xid"
wait_output "the main window after the box's minimize" Normal 10 x_state "$e2e_main_xid"
wait_output "the active window after the box's minimize" "$about_xid" 10 xdotool getactivewindow
screenshot modal-minimized

# Still the box it was: Enter closes it.
keys Return
wait_gone "About box after Enter" title=About
e2e_close_by_alt_f4
e2e_log "passed"
