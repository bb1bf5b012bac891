# What the end-to-end libraries of both programs share: waits, checks,
# pictures and clicks. Sourced by tests/e2e/lib.sh and tests/e2e-linux/lib.sh,
# which define fail (it needs the windows of their own program) and set
# e2e_shots, the screenshot folder.

# A KEY's value in a line of TAB-separated KEY=VALUE fields.
field() {
  local line=$1
  local key=$2
  printf '%s\n' "$line" | tr '\t' '\n' | sed -n "s/^$key=//p" | head -n 1
}

expect_eq() {
  local what=$1
  local expected=$2
  local actual=$3
  if [ "$expected" != "$actual" ]; then
    fail "$what: expected '$expected', got '$actual'"
  fi
}

# import rings the display's bell unless told not to, and bells are counted.
screenshot() {
  import -silent -window root "$e2e_shots/$1.png" || fail "screenshot $1 not taken"
}

# Waits for the error box, checks its TEXT, pictures it as SHOT when one
# is named, and closes it with Enter (wait_error_box and
# wait_error_box_gone are each library's own).
expect_error_box() { # WHAT TEXT [SHOT]
  wait_error_box
  expect_eq "$1" "$2" "$e2e_box_text"
  [ -z "${3:-}" ] || screenshot "$3"
  keys Return
  wait_error_box_gone
}

# Polls COMMAND until it succeeds, for at most LIMIT seconds.
wait_until() {
  local what=$1
  local limit=$2
  shift 2
  local start=$SECONDS
  until "$@"; do
    [ $((SECONDS - start)) -ge "$limit" ] && fail "$what, after ${limit} s"
    sleep 0.1
  done
}

# Polls COMMAND until it prints EXPECTED, for at most LIMIT seconds; a
# command that fails meanwhile is asked again.
wait_output() {
  local what=$1
  local expected=$2
  local limit=$3
  shift 3
  local actual=
  local start=$SECONDS
  while :; do
    actual=$("$@") || true
    [ "$actual" = "$expected" ] && return 0
    [ $((SECONDS - start)) -ge "$limit" ] && break
    sleep 0.1
  done
  fail "$what: expected '$expected', got '$actual' after ${limit} s"
}

# Polls until the program (e2e_app_pid) has ended and returns its exit code
# in e2e_exit; the limit is e2e_patience where a library sets it.
wait_exit() {
  local limit=${1:-${e2e_patience:-15}}
  local start=$SECONDS
  while kill -0 "$e2e_app_pid" 2>/dev/null; do
    [ $((SECONDS - start)) -ge "$limit" ] && fail "the program did not end within $limit s"
    sleep 0.1
  done
  e2e_exit=0
  wait "$e2e_app_pid" || e2e_exit=$?
  e2e_app_pid=
}

# --sync waits for the pointer to move, which it never does when it is
# there already (xdotool gives up only after 15 s).
click_at() { # X Y BUTTON
  if [ "$(xdotool getmouselocation --shell </dev/null | sed -n 's/^[XY]=//p' | paste -sd ' ')" = "$1 $2" ]; then
    xdotool click "$3" </dev/null
  else
    xdotool mousemove --sync "$1" "$2" click "$3" </dev/null
  fi
}
