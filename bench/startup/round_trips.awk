# The requests one program's process made to the Wine server in a trace of
# the server (WINEDEBUG=+server), until the WM_CLOSE that ended its run:
# in total and by request, most frequent first.
#
#   awk -v exe=Ombrelix.exe -f round_trips.awk TRACE
#
# The process is the one made by the new_process request naming EXE; its
# threads are those the server started for that process id.

# "0024: new_process( ... Ombrelix.exe ... )", then "0024: new_process() = 0 { ..., pid=0100, ... }".
/^[0-9a-f]+: new_process\( / && index($0, exe) { creator = $1; next }
creator != "" && $1 == creator && /new_process\(\) = 0/ {
  if (match($0, /pid=[0-9a-f]+/)) pid = substr($0, RSTART + 4, RLENGTH - 4)
  creator = ""
  next
}
pid != "" && /init_(first_)?thread\(\) = 0 \{ pid=/ {
  if (match($0, /pid=[0-9a-f]+/) && substr($0, RSTART + 4, RLENGTH - 4) == pid) thread[$1] = 1
  next
}
!($1 in thread) || ended { next }
/get_message\(\) = 0 \{ win=[0-9a-f]+, msg=00000010,/ { ended = 1; next }
# A request, not its reply: "0104: set_window_pos( ..." or "0104: get_process_winstation( )".
$2 ~ /^[a-z_]+\($/ {
  name = substr($2, 1, length($2) - 1)
  count[name]++
  total++
}
END {
  printf "%d", total
  for (name in count) printf " %s=%d", name, count[name]
  printf "\n"
}
