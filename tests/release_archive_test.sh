#!/bin/sh
# The release archive: packed twice, in other folders, under another time
# zone and umask, it is the same bytes; it holds exactly the five files, in
# one folder named after the version that brindoka-check.exe reports; the
# checksums hold; the executables are the build's own, unchanged; the texts
# have Windows line ends.
#   release_archive_test.sh SOURCE_DIR BUILD_DIR WINE_RUN
set -eu
source_dir=$1
build=$2
wine_run=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "release archive: $*" >&2; exit 1; }

first=$("$source_dir/scripts/pack-release" "$build" "$work/one" | tail -n 1)
second=$(cd "$work" && umask 077 && TZ=Pacific/Kiritimati \
  "$source_dir/scripts/pack-release" "$build" "$work/two" | tail -n 1)
cmp "$first" "$second" || fail "two packings differ"

version=$(cat "$build/VERSION")
name="brindoka-$version-win32"
[ "$(basename "$first")" = "$name.zip" ] || fail "named $(basename "$first")"
listed=$(unzip -Z1 "$first" | tr '\n' ' ')
[ "$listed" = "$name/Brindoka.Ini $name/Brindoka.exe $name/README.txt $name/SHA256SUMS $name/brindoka-check.exe $name/report.schema.json $name/summary.schema.json " ] ||
  fail "holds $listed"

unzip -q "$first" -d "$work/unpacked"
folder="$work/unpacked/$name"
(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "checksums do not hold"
cmp "$folder/Brindoka.exe" "$build/launcher/Brindoka.exe" || fail "Brindoka.exe changed"
cmp "$folder/brindoka-check.exe" "$build/check/brindoka-check.exe" || fail "brindoka-check.exe changed"
for text in README.txt Brindoka.Ini; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(grep -c "$(printf '\r')\$" "$folder/$text" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text has not Windows line ends throughout"
done
# The guide is plain text for the people who deploy: no line over 80
# columns, no Markdown, every code explained, and no file named that the
# archive does not hold.
tr -d '\r' <"$folder/README.txt" >"$work/guide.txt"
long=$(awk 'length > 80 { print FNR": "length }' "$work/guide.txt" | head -3)
[ -z "$long" ] || fail "README.txt has lines over 80 columns: $long"
! grep -n '```\|](\|^#' "$work/guide.txt" || fail "README.txt holds Markdown"
! grep -n '@[A-Z]*@' "$work/guide.txt" || fail "README.txt holds a placeholder"
! grep -nE 'docs/|examples/|scripts/|check/|\.md\b' "$work/guide.txt" ||
  fail "README.txt names files the archive does not hold"
for named in $(grep -oE '[a-z]+\.schema\.json' "$work/guide.txt" | sort -u); do
  [ -f "$folder/$named" ] || fail "README.txt names $named, which the archive does not hold"
done
for schema in report.schema.json summary.schema.json; do
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$folder/$schema" ||
    fail "$schema is not the JSON Schema it should be"
done
for code in $("$wine_run" "$folder/brindoka-check.exe" --explain | tr -d '\r' | cut -d' ' -f1); do
  grep -q "^  $code (" "$work/guide.txt" || fail "README.txt does not list $code"
done
reported=$("$wine_run" "$folder/brindoka-check.exe" --version | tr -d '\r')
[ "$reported" = "brindoka-check $version" ] || fail "brindoka-check.exe --version says: $reported"
echo "release archive: $name.zip, $(wc -c <"$first") bytes, reproducible, checksums hold"
