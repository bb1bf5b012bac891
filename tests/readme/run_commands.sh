#!/usr/bin/env bash
# The README's first command, in each of its forms, as a newcomer runs it
# with no display: each must end with 0 and leave a screenshot in which the
# calculator is drawn.
#   tests/readme/run_commands.sh [FORM...]   (default: the Windows, --native and --web forms)
# Guards against a renamed target or moved file breaking tools/run.sh
# without any other test noticing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

forms=("$@")
[ ${#forms[@]} -gt 0 ] || forms=(windows --native --web)

failed=0
for form in "${forms[@]}"; do
  args=()
  [ "$form" = windows ] || args=("$form")
  log=$(mktemp)
  start=$(date +%s)
  echo "-- tools/run.sh ${args[*]:-}"
  if ! env -u DISPLAY -u WAYLAND_DISPLAY tools/run.sh "${args[@]}" </dev/null >"$log" 2>&1; then
    echo "FAIL: tools/run.sh ${args[*]:-} did not end with 0:" >&2
    tail -n 20 "$log" >&2
    failed=1
    continue
  fi
  shot=$(sed -n 's/.*screenshot saved as //p' "$log" | tail -n 1)
  if [ -z "$shot" ] || [ ! -f "$shot" ] || [ "$(stat -c %Y "$shot")" -lt "$start" ]; then
    echo "FAIL: tools/run.sh ${args[*]:-} named no fresh screenshot:" >&2
    tail -n 20 "$log" >&2
    failed=1
    continue
  fi
  # The calculator's face is red (FF0000); an undrawn window has none of it.
  red=$(convert "$shot" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:round(mean*w*h)]' info:)
  if [ "$red" -lt 5000 ]; then
    echo "FAIL: $shot shows no calculator ($red red pixels)" >&2
    failed=1
    continue
  fi
  echo "ok: $shot ($red red pixels)"
  rm -f "$log"
done
exit $failed
