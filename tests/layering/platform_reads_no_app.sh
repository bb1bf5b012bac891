#!/usr/bin/env bash
# The window layer and the locale sit below the program: nothing in
# platform/ may read a file of app/ at build time (the string table and the
# icon grid live in resources/, which every layer reads). platform/ once
# reached up into app/ for both.
#   platform_reads_no_app.sh SOURCE_ROOT
set -euo pipefail
root=$1
found=$(grep -rnE '(OMBRELIX_ROOT\}|\.\.)/app/|#include "app/' "$root/platform" \
  --include=CMakeLists.txt --include='*.cmake' --include='*.cpp' --include='*.h' \
  --include='*.rc' || true)
if [ -n "$found" ]; then
  echo "FAIL: platform/ reads app/:" >&2
  echo "$found" >&2
  exit 1
fi
echo "passed: platform/ reads nothing of app/"
