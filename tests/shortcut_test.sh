#!/bin/sh
# brindoka-check PATH.lnk under Wine, on real shortcuts made through the
# shell's IShellLinkA: the folder the shortcut starts in is checked as a
# folder argument is; an empty "Start in", a "Start in" that is not there and
# a target that is not the launcher are each said; every JSON output is valid.
#   shortcut_test.sh SOURCE_DIR WINE_RUN MAKE_SHORTCUT CHECK JARS RECORDER
set -eu
source_dir=$1
wine_run=$2
make_shortcut=$3
check=$4
jars=$5
recorder=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

app="$work/app"
mkdir -p "$app/jre/bin"
mkdir -p "$app/jre/bin/server" "$app/jre/lib" && : >"$app/jre/bin/server/jvm.dll" && : >"$app/jre/lib/modules"
cp "$jars/app8.jar" "$app/client.jar"
cp "$recorder" "$app/Brindoka.exe"
cp "$recorder" "$app/jre/bin/javaw.exe"
printf 'JAVA_VERSION="17.0.2"\r\n' >"$app/jre/release"
printf '[Config]\r\nclient=client.jar\r\nlib=\r\nsoap=\r\nxerces=\r\nmail=\r\nactivation=\r\nmainclass=com.example.client.Main\r\nrouter=r\r\nconf=c\r\njavaw=jre\\bin\\javaw.exe\r\n' \
  >"$app/Brindoka.Ini"

# name|target|start in|status|code that must be there (or none)
cases="good|$app/Brindoka.exe|$app|0|
empty-start-in|$app/Brindoka.exe||1|shortcut-start-in-empty
missing-start-in|$app/Brindoka.exe|$work/gone|2|shortcut-start-in-missing
not-the-launcher|$app/jre/bin/javaw.exe|$app|1|shortcut-target-not-launcher"

printf '%s\n' "$cases" | while IFS='|' read -r name target start status code; do
  start_in=""
  [ -z "$start" ] || start_in=$(windows_path "$start")
  "$wine_run" "$make_shortcut" "$(windows_path "$work/$name.lnk")" "$(windows_path "$target")" \
    "-x y" "$start_in"
  got=0
  "$wine_run" "$check" --json "$work/$name.lnk" >"$work/out" 2>&1 || got=$?
  tr -d '\r' <"$work/out" >"$work/out.json"
  python3 - "$source_dir/check/report.schema.json" "$work/out.json" "$status" "$code" <<'PY' ||
import json, sys
import jsonschema
report = json.load(open(sys.argv[2]))
jsonschema.validate(report, json.load(open(sys.argv[1])))
assert report["status"] == int(sys.argv[3]), (report["status"], report["findings"])
assert report["shortcut"]["arguments"] == "-x y", report["shortcut"]
if sys.argv[4]:
    assert sys.argv[4] in report["findingCounts"], report["findings"]
PY
    { echo "shortcut: $name: not as expected (exit $got):" >&2; cat "$work/out" >&2; exit 1; }
  [ "$got" -eq "$status" ] || { echo "shortcut: $name exited $got, not $status" >&2; exit 1; }
  echo "shortcut: $name: status $got"
done
