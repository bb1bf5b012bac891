#!/usr/bin/env bash
# The manual page says what --help says: every option --help names, with its
# value's name, and every short form ("-h, --help") is in the page as the
# reader sees it, the page names no option --help does not, and the rules a
# user is most likely to look up are worded alike in both.
#   man_page.sh TOOL PAGE
set -euo pipefail
tool=$1
page=$2

options() {
  grep -oE -- '--[a-z][a-z-]*(=[A-Z]+)?|(^|[[:space:]])-[a-z], --[a-z][a-z-]*' |
    sed 's/^[[:space:]]*//' | sort -u
}
help_text=$("$tool" --help)
# Rendered, unhyphenated on long lines, as plain text.
page_text=$(groff -man -Tutf8 -rHY=0 -rLL=200n -P-cbou "$page" 2>&1)
help=$(echo "$help_text" | options)
shown=$(echo "$page_text" | options)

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
# One line of words, however each is wrapped.
words() { tr -s ' \n' '  '; }
for rule in 'hold a digit, E, e, +, - or a space' \
  '--group-separator=. --decimal-point= writes 1,234.50' \
  '-h is --help, and any other, such as -x, is an unknown option'; do
  for side in help page; do
    text=help_text
    [ $side = page ] && text=page_text
    if ! echo "${!text}" | words | grep -qF -- "$rule"; then
      echo "FAIL: the $side does not say: $rule" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "man page: $(echo "$help" | wc -l) options, as in --help"
exit $status
