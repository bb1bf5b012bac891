#!/usr/bin/env bash
# Makes the .deb with cpack from a built tree and looks inside it:
#   package.sh BUILD_LINUX_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
arch=$(dpkg --print-architecture)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ombrelix-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL package: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$tmp/out/ombrelix_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$tmp/out")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

expect_field() { # NAME EXPECTED
  local actual
  actual=$(dpkg-deb -f "$deb" "$1")
  [ "$actual" = "$2" ] || fail "control field $1: expected '$2', got '$actual'"
}
expect_field Package ombrelix
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section utils
# Worked out by dpkg-shlibdeps from the program's libraries.
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one a line: "libstdc++6 (>= 11)" gives libstdc++6.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6; do
  grep -Fxq "$library" <<<"$depends_names" || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root
expected=(
  usr/bin/ombrelix
  usr/share/applications/org.ombrelix.Ombrelix.desktop
  usr/share/metainfo/org.ombrelix.Ombrelix.metainfo.xml
  usr/share/doc/ombrelix/README.TXT
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/ombrelix.png")
done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the package has no /$file; it has: $(cd "$root" && find . -type f)"
done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$extra" ] || fail "files nobody asked for in the package: $extra"

[ -x "$root/usr/bin/ombrelix" ] || fail "/usr/bin/ombrelix is not executable"
file -b "$root/usr/bin/ombrelix" | grep -q 'not stripped' && fail "/usr/bin/ombrelix is not stripped"
# The program finds its read-me where the package puts it, from its own
# folder. The path is compiled in, often as immediate stores rather than one
# string, so the build's definition is read instead of the binary.
[ -f "$root/usr/share/doc/ombrelix/README.TXT" ] || fail "no /usr/share/doc/ombrelix/README.TXT"
grep -qE 'OMBRELIX_README_FROM_PROGRAM=\\?"\.\./share/doc/ombrelix/README\.TXT' \
  "$build/platform/qt/CMakeFiles/ombrelix_platform_qt.dir/flags.make" ||
  fail "the program does not look for /usr/share/doc/ombrelix/README.TXT"
cmp -s "$root/usr/share/doc/ombrelix/README.TXT" "$(dirname "$0")/../../app/README.TXT" ||
  fail "README.TXT in the package is not the program's read-me"

for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/ombrelix.png
  got=$(identify -format '%m %wx%h' "$icon")
  [ "$got" = "PNG ${size}x$size" ] || fail "icon ${size}x$size is '$got'"
done

desktop-file-validate "$root/usr/share/applications/org.ombrelix.Ombrelix.desktop" ||
  fail "the packaged desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.ombrelix.Ombrelix.metainfo.xml" ||
  fail "the packaged AppStream metadata does not validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.ombrelix.Ombrelix.metainfo.xml" ||
  fail "the AppStream metadata does not name release $version"
echo "package: passed"
