#!/usr/bin/env bash
# Builds what users get a second time, from a copy of the same sources in
# another folder with no git history (the commit's time given as
# SOURCE_DATE_EPOCH, as a build from a source archive has it), and compares
# it byte for byte with this build's:
#   reproducible.sh deb BUILD_LINUX_DIR VERSION   the .deb, made by cpack in both
#   reproducible.sh zip ZIP                       the Windows program's zip
# JOBS (default 6) sets the second build's parallel jobs.
set -euo pipefail
kind=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-6}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ombrelix-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL reproducible: $*" >&2
  exit 1
}

# This build takes the time from git itself; the copy, without git, is told.
epoch=$(git -C "$src" log -1 --format=%ct) || fail "no commit to take the time from"

# The sources as they are in this checkout, committed or not, one folder
# deeper under another name.
copy=$tmp/elsewhere/ombrelix-copy
mkdir -p "$copy"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$copy"

# Names the members that differ, to say where to look.
differing_members() { # DIR_A DIR_B
  local members
  members=$(diff -rq "$1" "$2" | sed "s|$1/||; s|$2/||" || true)
  echo "${members:-none; their dates, modes or order differ}"
}

case $kind in
  deb)
    build=$(cd "$2" && pwd)
    version=$3
    arch=$(dpkg --print-architecture)
    deb=ombrelix_${version}_$arch.deb
    # Without the tests, which the package does not hold (cpack builds all).
    (export SOURCE_DATE_EPOCH=$epoch
      cd "$copy" && cmake --preset linux -DBUILD_TESTING=OFF >"$tmp/configure.log" 2>&1 &&
      cmake --build --preset linux -j "$jobs" >"$tmp/build.log" 2>&1) ||
      { tail -30 "$tmp/configure.log" "$tmp/build.log" >&2; fail "the second build failed"; }
    first=$tmp/first/$deb
    second=$tmp/second/$deb
    (cd "$build" && cpack -G DEB -B "$tmp/first" >"$tmp/cpack.log" 2>&1) ||
      { cat "$tmp/cpack.log" >&2; fail "cpack failed in $build"; }
    (cd "$copy/build-linux" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB -B "$tmp/second" \
      >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed in the copy"; }
    if ! cmp "$first" "$second"; then
      for p in "$first" "$second"; do
        mkdir -p "$p.d"
        dpkg-deb -R "$p" "$p.d"
      done
      fail "two builds of one commit give different packages; members: $(differing_members "$first.d" "$second.d")"
    fi
    # Every member is dated by the commit.
    dates=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC0 tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
    [ "$dates" = "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" ] ||
      fail "the package's files are not dated by the commit ($(date -u -d "@$epoch")): $dates"
    echo "reproducible: $deb, $(stat -c %s "$first") bytes, the same from $build and $copy"
    ;;
  zip)
    zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    [ -f "$zip" ] || fail "no $zip"
    # As the Windows build makes its shipped programs (cmake/shipped_programs.cmake).
    (export SOURCE_DATE_EPOCH=$epoch
      cmake -S "$copy" -B "$copy/build-win/shipped" \
      -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-i686-win32.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=OFF -DOMBRELIX_DIST_DIR="$copy/build-win/dist" >"$tmp/configure.log" 2>&1 &&
      cmake --build "$copy/build-win/shipped" -j "$jobs" --target ombrelix_dist \
        >"$tmp/build.log" 2>&1) ||
      { tail -30 "$tmp/configure.log" "$tmp/build.log" >&2; fail "the second build failed"; }
    second=$copy/build-win/$(basename "$zip")
    if ! cmp "$zip" "$second"; then
      mkdir -p "$tmp/a" "$tmp/b"
      (cd "$tmp/a" && unzip -q "$zip") && (cd "$tmp/b" && unzip -q "$second")
      fail "two builds of one commit give different zips (rebuilt since the last commit?); members: $(differing_members "$tmp/a" "$tmp/b")"
    fi
    echo "reproducible: $(basename "$zip"), $(stat -c %s "$zip") bytes, the same from $(dirname "$zip") and $copy/build-win"
    ;;
  *)
    fail "what to check: deb or zip, not '$kind'"
    ;;
esac
