#!/usr/bin/env bash
# A 1 MB paste into Amount with Ctrl+V: the field takes what the Windows
# program's field takes, and the bell rings for what it could not take;
# a paste that fits rings nothing.
. "$(dirname "$0")/lib.sh" "$@"

bell_log=$e2e_tmp/bell.log
"$e2e_python" "$e2e_here/xbell.py" >"$bell_log" 2>&1 </dev/null &
e2e_watchers+=("$!")
wait_output "bell watcher" ready 15 head -n 1 "$bell_log"
bells() { grep -c '^bell' "$bell_log" || true; }

clipboard_size() { xclip -selection clipboard -out </dev/null 2>/dev/null | wc -c; }
# The clipboard's owner, until the test ends.
clipboard() { # TEXT-FILE
  xclip -quiet -selection clipboard -in "$1" </dev/null >/dev/null 2>&1 &
  e2e_watchers+=("$!")
  wait_output "the clipboard" "$(wc -c <"$1")" 10 clipboard_size
}
amount_length() {
  local text
  text=$(e2e_text Amount)
  echo "${#text}"
}

e2e_start
e2e_activate "$e2e_main_xid"
wait_output "focus when the window opens" "Amount 0,4" 10 e2e_focus

head -c 1000000 /dev/zero | tr '\0' 7 >"$e2e_tmp/long.txt"
clipboard "$e2e_tmp/long.txt"
keys ctrl+v
wait_output "characters Amount took of 1,000,000" 30000 10 amount_length
wait_output "bells after the long paste" 1 10 bells

printf 12 >"$e2e_tmp/short.txt"
clipboard "$e2e_tmp/short.txt"
keys ctrl+a ctrl+v
wait_text Amount 12
# A bell the paste rang comes before a mark rung after it.
"$e2e_python" "$e2e_here/xbell.py" --ring OMBRELIX_PASTED </dev/null || fail "no mark bell rung"
wait_output "the mark bell" 1 10 grep -c '^mark OMBRELIX_PASTED$' "$bell_log"
expect_eq "bells after a paste that fits" 1 "$(bells)"
e2e_close_by_alt_f4
e2e_log "passed"
