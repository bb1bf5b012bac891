#!/bin/sh
# Packs the Windows program's zip so that the same files give the same bytes
# in any folder, by any user, in any time zone: the files' times are the
# commit's (SOURCE_DATE_EPOCH when set), their modes fixed, no Unix owner or
# extra times stored.
#   pack_zip.sh ZIP SOURCE_DIR FILE...   (run in the folder of the files)
set -eu
zip=$1
sources=$2
shift 2
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$sources" log -1 --format=%ct 2>/dev/null || true)}
stage=$(mktemp -d "${zip%.zip}.XXXXXX")
trap 'rm -rf "$stage"' EXIT
for file in "$@"; do
  cp "$file" "$stage/"
  chmod 644 "$stage/$file"
  if [ -n "$epoch" ]; then touch -d "@$epoch" "$stage/$file"; fi
done
rm -f "$zip"
# A zip stores local times: read in UTC, they are the same everywhere.
(cd "$stage" && TZ=UTC0 zip -q -X "$stage/out.zip" "$@")
mv "$stage/out.zip" "$zip"
