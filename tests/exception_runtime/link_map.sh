#!/usr/bin/env bash
# Ombrelix.exe links its own frame lookup, exception memory, C personality
# name and start-up relocator, so that the library parts they replace stay
# out: a toolchain or a link that brings one in again must not go unseen
# (it would also clash with ours, or run beside it).
#   link_map.sh OMBRELIX_MAP
set -euo pipefail
map=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -s "$map" ] || fail "no link map at $map"
for own in frame_lookup exception_memory cleanup_personality runtime_relocator; do
  grep -q "$own\.cpp\.obj" "$map" || fail "app/$own.cpp is not in the link"
done
for member in 'unwind-dw2-fde\.o' 'eh_alloc\.o' 'unwind-c\.o' 'pseudo-reloc\.o'; do
  if grep -q "$member" "$map"; then
    fail "$member is linked in, for: $(grep -A1 "$member" "$map" | head -n 6)"
  fi
done
echo "passed: none of the replaced run-time parts in $map"
