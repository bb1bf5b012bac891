#!/usr/bin/env bash
# The manual page says what --help says: every option --help names, with its
# value's name, is in the page as the reader sees it, and the page names no
# option --help does not.
#   man_page.sh TOOL PAGE
set -euo pipefail
tool=$1
page=$2

options() { grep -oE -- '--[a-z][a-z-]*(=[A-Z]+)?' | sort -u; }
help=$("$tool" --help | options)
# Rendered, unhyphenated on long lines, as plain text.
shown=$(groff -man -Tutf8 -rHY=0 -rLL=200n -P-cbou "$page" 2>&1 | options)

missing=$(comm -23 <(echo "$help") <(echo "$shown"))
stale=$(comm -13 <(echo "$help") <(echo "$shown"))
status=0
if [ -n "$missing" ]; then
  echo "FAIL: in --help, not in $(basename "$page"):" $missing >&2
  status=1
fi
if [ -n "$stale" ]; then
  echo "FAIL: in $(basename "$page"), not in --help:" $stale >&2
  status=1
fi
[ $status -eq 0 ] && echo "man page: $(echo "$help" | wc -l) options, as in --help"
exit $status
