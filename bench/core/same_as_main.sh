#!/usr/bin/env bash
# ombrelix-calc of this tree against the one built from another commit (main
# unless told), byte for byte on a million lines under many regional
# settings (same_answers.sh): the check, after each change made for speed,
# that no answer changed. Slow (a build and twenty million lines), so not a
# test of the default run.
#
#   bench/core/same_as_main.sh PATH/TO/ombrelix-calc [REF] [LINES]
#
# The other commit's tool is built once per commit in build-ref/ at the top of
# the tree, from its files as committed (git archive), with the native
# preset's flags.
set -euo pipefail

new=${1:?usage: same_as_main.sh PATH/TO/ombrelix-calc [REF] [LINES]}
ref=${2:-main}
lines=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
root=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse --verify "$ref^{commit}")
jobs=${OMBRELIX_JOBS:-4}

tree=$root/build-ref/$commit
old=$tree/build/tools/ombrelix-calc/ombrelix-calc
if [ ! -x "$old" ]; then
  rm -rf "$tree"
  mkdir -p "$tree/src"
  git -C "$root" archive "$commit" | tar -x -C "$tree/src"
  cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release > "$tree/configure.log" 2>&1 ||
    { cat "$tree/configure.log" >&2; exit 1; }
  cmake --build "$tree/build" --target ombrelix-calc -j "$jobs" > "$tree/build.log" 2>&1 ||
    { cat "$tree/build.log" >&2; exit 1; }
fi
echo "old: $ref ($commit) $old"
echo "new: $new"
exec "$here/same_answers.sh" "$old" "$new" "$lines"
