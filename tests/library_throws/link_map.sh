#!/usr/bin/env bash
# Ombrelix.exe links the program's own std::__throw_* functions, so that
# libstdc++'s functexcept.o, and the second string type it brings, stay
# out: a toolchain that resolves them elsewhere again must not go unseen.
#   link_map.sh OMBRELIX_MAP
set -euo pipefail
map=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -s "$map" ] || fail "no link map at $map"
grep -q 'library_throws\.cpp\.obj' "$map" || fail "app/library_throws.cpp is not in the link"
if grep -q 'functexcept\.o' "$map"; then
  fail "libstdc++'s functexcept.o is linked in, for: $(grep -A1 'functexcept\.o' "$map" | head -n 6)"
fi
echo "passed: no functexcept.o in $map"
