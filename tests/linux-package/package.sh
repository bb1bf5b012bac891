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

# Dated by the commit it is made from, whenever it was made.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null); then
  dates=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
  [ "$dates" = "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" ] ||
    fail "the package's files are not dated by the last commit ($(date -u -d "@$epoch")): $dates"
fi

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
  usr/bin/ombrelix-calc
  usr/share/man/man1/ombrelix.1.gz
  usr/share/man/man1/ombrelix-calc.1.gz
  usr/share/applications/org.ombrelix.Ombrelix.desktop
  usr/share/metainfo/org.ombrelix.Ombrelix.metainfo.xml
  usr/share/doc/ombrelix/README.TXT
  usr/share/doc/ombrelix/copyright
  usr/share/doc/ombrelix/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/ombrelix.png")
done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the package has no /$file; it has: $(cd "$root" && find . -type f)"
done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$extra" ] || fail "files nobody asked for in the package: $extra"

for program in ombrelix ombrelix-calc; do
  [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
  file -b "$root/usr/bin/$program" | grep -q 'not stripped' && fail "/usr/bin/$program is not stripped"
done
got=$("$root/usr/bin/ombrelix-calc" --currency-symbol=$ --positive-pattern=0 --decimal-point=. \
  --currency-digits=2 100 6) || fail "/usr/bin/ombrelix-calc does not run"
[ "$got" = $'$6.00\t$106.00' ] || fail "/usr/bin/ombrelix-calc 100 6 gives '$got'"

# The manual pages and the changelog are their sources, compressed as
# Debian compresses them (gzip -9n: the same bytes from the same text).
src=$(cd "$(dirname "$0")/../.." && pwd)
expect_gzip() { # PACKAGED SOURCE
  cmp -s "$root/$1" <(gzip -9nc "$src/$2") || fail "/$1 is not $2 compressed by gzip -9n"
}
expect_gzip usr/share/man/man1/ombrelix.1.gz app/linux/ombrelix.1
expect_gzip usr/share/man/man1/ombrelix-calc.1.gz tools/ombrelix-calc/ombrelix-calc.1
expect_gzip usr/share/doc/ombrelix/changelog.gz app/linux/changelog
head -1 "$src/app/linux/changelog" | grep -qF "ombrelix ($version)" ||
  fail "the changelog's last entry is not version $version"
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
# Debian's checker: no error, no warning, and of the notes only these, each
# checked and left for its reason.
known_notes=(
  # Built with -D_FORTIFY_SOURCE=2, but the one call lintian counts,
  # readlink into a std::string, writes to a buffer whose size the compiler
  # cannot see, so there is no bound to check and no __readlink_chk; lintian
  # looks only for those imports. ombrelix-calc, built alike, has its own.
  "hardening-no-fortify-functions [usr/bin/ombrelix]"
  # The German catalog built in: "Programm" is German, not a misspelling.
  "spelling-error-in-binary Programm Program [usr/bin/ombrelix]"
)
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$tmp/lintian.log" 2>&1 ||
  { cat "$tmp/lintian.log" >&2; fail "lintian found errors or warnings"; }
notes=$(grep -E '^[EWIPX]: ' "$tmp/lintian.log" | sed 's/^[A-Z]: ombrelix: //' |
  grep -vxF -f <(printf '%s\n' "${known_notes[@]}") || true)
[ -z "$notes" ] || { cat "$tmp/lintian.log" >&2; fail "lintian says what it did not before: $notes"; }
echo "package: lintian: $(grep -cE '^[EWIPX]: ' "$tmp/lintian.log") known note(s), nothing else"
echo "package: passed"
