#!/bin/sh
# brindoka-check from the outside: its exit status for a clean file (0), a
# file with warnings (1), one whose application will not start and no file
# (2), a settings file named directly or
# by its bare name from inside its folder, a folder whose name lies outside
# the ANSI code page, a FIFO in the file's place, a report that cannot be
# written, and its --json output parsing as JSON with the same status.
# Every JSON output is validated against the report's schema.
# The application's jars are real ones, built by javac and jar; a stand-in
# program in a runtime folder of the test's (bin/javaw and a release file)
# is found through PATH (under Wine also through the shell's App Paths key).
# The text report on examples/broken is compared whole with the one expected.
#   check_tool_test.sh SOURCE_DIR JARS JAVAW COMMAND...   (the tool, with an emulator before it)
set -eu
source_dir=$1
schema=$source_dir/check/report.schema.json
jars=$2
javaw=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clean/lib" "$work/broken" "$work/empty" "$work/jre/bin"
# A whole runtime: a VM and the runtime's classes (stand-ins).
mkdir -p "$work/jre/bin/server" "$work/jre/lib" && : >"$work/jre/bin/server/jvm.dll" && : >"$work/jre/lib/modules"
printf 'IMPLEMENTOR="Brindoka Test"\nJAVA_VERSION="17.0.2"\n' >"$work/jre/release"
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
case "$1" in
  *wine-run)
    cp "$javaw" "$work/jre/bin/javaw.exe"
    WINEPATH=$(windows_path "$work/jre/bin")
    export WINEPATH
    ;;
  *)
    cp "$javaw" "$work/jre/bin/javaw"
    PATH="$work/jre/bin:$PATH"
    ;;
esac
cp "$jars/app8.jar" "$work/clean/a.jar"
for jar in lib/b c d e f; do cp "$jars/other.jar" "$work/clean/$jar.jar"; done
printf '[Config]\r\nclient=a.jar\r\nlib=lib\\b.jar\r\nsoap=c.jar\r\nxerces=d.jar\r\nmail=e.jar\r\nactivation=f.jar\r\nmainclass=com.example.client.Main\r\nrouter=Rt\r\nconf=Cf\r\n' \
  >"$work/clean/Brindoka.Ini"
printf '[Config] ; main\r\nclient = a.jar\r\n' >"$work/broken/Brindoka.Ini"
mkdir -p "$work/warned"
sed 's/^router=Rt/router=R t/' "$work/clean/Brindoka.Ini" >"$work/warned/Brindoka.Ini"
cp -r "$work/clean/lib" "$work/clean/"*.jar "$work/warned/"

expect() {
  want=$1
  shift
  status=0
  "$@" >"$work/out" 2>&1 || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "check tool: '$*' exited $status, not $want:" >&2
    cat "$work/out" >&2
    exit 1
  fi
}

expect 0 "$@" "$work/clean"
grep -q "^Verdict: the application will start; nothing to warn about" "$work/out"
grep -q "^  Java runtime: Brindoka Test 17.0.2 (Java 17)" "$work/out"
expect 1 "$@" "$work/warned"
grep -q "^Verdict: the application will start, with 1 warning" "$work/out"
# --quiet: the verdict line and nothing else, with the same status.
expect 1 "$@" --quiet "$work/warned"
[ "$(tr -d '\r' <"$work/out")" = "Verdict: the application will start, with 1 warning: it may not do what was meant." ] ||
  { echo "check tool: --quiet printed more than the verdict" >&2; cat "$work/out" >&2; exit 1; }
expect 3 "$@" --quiet --json "$work/warned"
expect 2 "$@" "$work/broken"
grep -q "comment after it is part of the header" "$work/out"
grep -q "^Verdict: the application will not start" "$work/out"
expect 2 "$@" "$work/broken/Brindoka.Ini"
expect 0 "$@" "$work/clean/Brindoka.Ini"
(cd "$work/clean" && expect 0 "$@" Brindoka.Ini)
expect 2 "$@" "$work/empty"
grep -q "No settings file: $work/empty/Brindoka.Ini\|No settings file: .*empty.Brindoka.Ini" "$work/out"
expect 0 "$@" --help
grep -q "^usage: brindoka-check" "$work/out"
expect 3 "$@" --jsn
grep -q "unknown option --jsn" "$work/out"
case "$1" in
  *wine-run)
    # Windows' way with switches: /json and the rest, any letter case; a
    # word after a slash that is no option is wrong usage, never a folder.
    expect 1 "$@" /JSON "$work/warned"
    python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/out" ||
      { echo "check tool: /JSON gives no JSON" >&2; cat "$work/out" >&2; exit 1; }
    expect 1 "$@" /quiet "$work/warned"
    expect 0 "$@" /?
    grep -q "^usage: brindoka-check" "$work/out"
    expect 3 "$@" /jsn "$work/warned"
    grep -q "unknown option /jsn" "$work/out"
    ;;
esac
expect 0 "$@" --version
grep -q "^brindoka-check [0-9]" "$work/out"
# One catalog of codes: the ones --explain lists are the schema's and the
# README's table's, and each one is explained.
expect 0 "$@" --explain
tr -d '\r' <"$work/out" >"$work/codes"
python3 - "$work/codes" "$schema" "$source_dir/README.md" <<'PY'
import json, re, sys
listed = [line.split()[0] for line in open(sys.argv[1]) if line.strip()]
schema = json.load(open(sys.argv[2]))["$defs"]["code"]["enum"]
readme = re.findall(r"^\| `([a-z0-9-]+)` \| (?:error|warning|info) \|", open(sys.argv[3]).read(), re.M)
assert listed == schema, ("the schema's codes differ", set(listed) ^ set(schema))
assert listed == readme, ("the README's codes differ", set(listed) ^ set(readme))
PY
for code in $(cat "$work/codes" | cut -d' ' -f1); do
  expect 0 "$@" --explain "$code"
  grep -q "^Fix: " "$work/out" || { echo "check tool: --explain $code has no fix" >&2; exit 1; }
done
expect 3 "$@" --explain no-such-code
grep -q "there is no code no-such-code" "$work/out"
# A folder argument's trailing backslash escapes the closing quote on a
# command line; the quote that is left is dropped.
expect 0 "$@" "$work/clean\""
grep -q "^brindoka-check [0-9.]* on [^ ]*, [0-9-]*T[0-9:]*[+-][0-9:]*" "$work/out"

expect 1 "$@" "$source_dir/examples/broken"
tr -d '\r' <"$work/out" |
  sed -e '1s/^brindoka-check .*/brindoka-check (version), (date and time)/' \
      -e 's/^Settings file: .*/Settings file: (examples\/broken\/Brindoka.Ini)/' \
      -e 's/^  found: .*/  found: (the runtime folder of the test)/' -e 's/, 32-bit$//' \
      -e 's/no java.exe beside javaw.exe$/no java beside javaw/' >"$work/broken.txt"
# BRINDOKA_UPDATE_EXPECTED=1 writes the report as the one expected (then
# read the difference before committing it).
[ -z "${BRINDOKA_UPDATE_EXPECTED:-}" ] || cp "$work/broken.txt" "$source_dir/check/testdata/broken-report.txt"
diff -u "$source_dir/check/testdata/broken-report.txt" "$work/broken.txt" ||
  { echo "check tool: the report on examples/broken is not the one expected" >&2; exit 1; }

# A damaged program header (its PE offset near 4 GiB, which once wrapped the
# bound in the 32-bit tool and ended it as "wrong usage") is an unknown
# program, and the check still gives its verdict.
mkdir -p "$work/damaged/runtime/bin"
mkdir -p "$work/damaged/runtime/bin/server" "$work/damaged/runtime/lib" && : >"$work/damaged/runtime/bin/server/jvm.dll" && : >"$work/damaged/runtime/lib/modules"
cp -r "$work/clean/lib" "$work/clean/"*.jar "$work/damaged/"
python3 -c 'import sys; h = bytearray(4096); h[0:2] = b"MZ"; h[0x3C:0x40] = (0xFFFFFFFC).to_bytes(4, "little"); sys.stdout.buffer.write(h)' \
  >"$work/damaged/runtime/bin/javaw.exe"
chmod +x "$work/damaged/runtime/bin/javaw.exe"
sed 's/^conf=Cf.*$/conf=Cf\r\njavaw=runtime\\bin\\javaw.exe\r/' "$work/clean/Brindoka.Ini" >"$work/damaged/Brindoka.Ini"
expect 0 "$@" --no-dry-run "$work/damaged"
grep -q "^  found: .*javaw.exe (as written)" "$work/out" ||
  { echo "check tool: the damaged program is not reported found" >&2; cat "$work/out" >&2; exit 1; }

case "$1" in
  *wine-run)
    # Its output redirected, it never waits for Enter, even with an input
    # that never ends.
    mkfifo "$work/input"
    sleep 30 >"$work/input" &
    holder=$!
    started=$(date +%s)
    "$@" --version <"$work/input" >"$work/out" 2>&1
    elapsed=$(($(date +%s) - started))
    kill $holder 2>/dev/null || true
    [ "$elapsed" -lt 20 ] || { echo "check tool: waited for Enter" >&2; exit 1; }
    # The shell's App Paths key names the program wherever it lies.
    mkdir -p "$work/jre2/bin"
    mkdir -p "$work/jre2/bin/server" "$work/jre2/lib" && : >"$work/jre2/bin/server/jvm.dll" && : >"$work/jre2/lib/modules"
    cp "$javaw" "$work/jre2/bin/javaw.exe"
    printf 'IMPLEMENTOR="By App Paths"\r\nJAVA_VERSION="1.8.0_381"\r\n' >"$work/jre2/release"
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\javaw.exe'
    "$1" reg add "$key" /ve /d "$(windows_path "$work/jre2/bin/javaw.exe")" /f >/dev/null 2>&1
    status=0
    WINEPATH= "$@" "$work/clean" >"$work/out" 2>&1 || status=$?
    "$1" reg delete "$key" /f >/dev/null 2>&1
    grep -q "^  Java runtime: By App Paths 1.8.0_381 (Java 8), 32-bit" "$work/out" ||
      { cat "$work/out" >&2; echo "check tool: App Paths not followed" >&2; exit 1; }
    # A program that is not found: the runtimes installed (here one a
    # vendor's key names) are listed, and the fix writes the newest.
    mkdir -p "$work/nojava"
    sed 's/^javaw=.*//' "$work/clean/Brindoka.Ini" >"$work/nojava/Brindoka.Ini"
    printf 'javaw=C:\\nowhere\\javaw.exe\r\n' >>"$work/nojava/Brindoka.Ini"
    key='HKCU\Software\JavaSoft\JDK\1.8.0_381'
    "$1" reg add "$key" /v JavaHome /d "$(windows_path "$work/jre2")" /f >/dev/null 2>&1
    status=0
    WINEPATH= "$@" "$work/nojava" >"$work/out" 2>&1 || status=$?
    "$1" reg delete "$key" /f >/dev/null 2>&1
    tr -d '\r' <"$work/out" >"$work/out.txt"
    # A settings file at a drive's root is read there, not in the drive's
    # current folder.
    root_ini="${BRINDOKA_WINEPREFIX:-$source_dir/build/wineprefix}/drive_c/Brindoka.Ini"
    printf '[Config]\r\nmainclass=com.example.client.Main\r\n' >"$root_ini"
    status=0
    "$@" 'C:\Brindoka.Ini' >"$work/root.txt" 2>&1 || status=$?
    rm -f "$root_ini"
    grep -q '^Settings file: C:\\Brindoka.Ini' "$work/root.txt" ||
      { cat "$work/root.txt" >&2; echo "check tool: C:\Brindoka.Ini is not read at the root" >&2; exit 1; }
    grep -q "Java runtimes installed here: .*jre2.bin.javaw.exe (Java 1.8.0_381, 32-bit)" "$work/out.txt" &&
      grep -q "fix: write line 11 as javaw=.*jre2.bin.javaw.exe (the newest installed)" "$work/out.txt" ||
      { cat "$work/out" >&2; echo "check tool: the installed runtimes are not offered" >&2; exit 1; }
    ;;
esac

case "$1" in
  *wine-run) ;;
  *)
    # The PATH search, as the stand-in's posix_spawnp searches: the program
    # in a middle entry (a name no system folder holds), and an empty entry
    # for the folder the launcher starts in. Found without a runtime above
    # it, its version is unknown: null in JSON, not 0.
    mkdir -p "$work/path/first" "$work/path/middle" "$work/path/last" "$work/byname"
    cp "$javaw" "$work/path/middle/brindoka-test-javaw"
    cp "$work/clean/"*.jar "$work/byname/"
    cp -r "$work/clean/lib" "$work/byname/"
    cp "$work/clean/Brindoka.Ini" "$work/byname/"
    printf 'javaw=brindoka-test-javaw\r\n' >>"$work/byname/Brindoka.Ini"
    PATH="$work/path/first:$work/path/middle:$work/path/last" expect 0 "$@" "$work/byname"
    grep -q "^  found: $work/path/middle/brindoka-test-javaw (on PATH, in $work/path/middle)" "$work/out" ||
      { cat "$work/out" >&2; echo "check tool: the middle PATH entry is not searched" >&2; exit 1; }
    PATH="$work/path/first:$work/path/middle" expect 0 "$@" --json "$work/byname"
    python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["runtime"]; assert r["version"] is None and r["featureRelease"] is None, r' "$work/out"
    cp "$javaw" "$work/byname/brindoka-test-javaw"
    PATH="$work/path/first::$work/path/last" expect 0 "$@" "$work/byname"
    grep -q "^  found: $work/byname/brindoka-test-javaw (on PATH, in .)" "$work/out" ||
      { cat "$work/out" >&2; echo "check tool: an empty PATH entry is not the current folder" >&2; exit 1; }
    # A relative folder is shown as the absolute one it is.
    (cd "$work" && expect 0 "$@" clean)
    grep -q "^Settings file: $work/clean/Brindoka.Ini" "$work/out" ||
      { cat "$work/out" >&2; echo "check tool: a relative folder is not shown absolute" >&2; exit 1; }
    # A runtime whose dry run loads a main class the check's rules call
    # missing decides: the error is taken back, and the disagreement said.
    mkdir -p "$work/agree/jre/bin"
    mkdir -p "$work/agree/jre/bin/server" "$work/agree/jre/lib" && : >"$work/agree/jre/bin/server/jvm.dll" && : >"$work/agree/jre/lib/modules"
    cp "$work/clean/Brindoka.Ini" "$work/agree/"
    printf 'mainclass=com.example.Nowhere\r\njavaw=jre\\bin\\javaw\r\n' >>"$work/agree/Brindoka.Ini"
    sed -i '/^mainclass=com.example.client.Main/d' "$work/agree/Brindoka.Ini"
    cp "$javaw" "$work/agree/jre/bin/javaw"
    printf '#!/bin/sh\nexit 0\n' >"$work/agree/jre/bin/java"
    chmod +x "$work/agree/jre/bin/java"
    printf 'JAVA_VERSION="17.0.2"\n' >"$work/agree/jre/release"
    expect 1 "$@" --dry-run --json "$work/agree"
    python3 - "$work/out" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert report["dryRun"]["ran"] and not report["dryRun"]["agreesWithModel"], report["dryRun"]
assert "main-class-not-found" not in report["findingCounts"], report["findingCounts"]
disagree = [f for f in report["findings"] if f["code"] == "dry-run-disagrees"]
assert len(disagree) == 1 and "main-class-not-found" in disagree[0]["message"], report["findings"]
assert report["verdict"] == "starts-with-warnings", report["verdict"]
PY
    # A shortcut made on Windows starts in a folder that is not there here.
    expect 2 "$@" "$source_dir/check/testdata/launcher.lnk"
    grep -q "error shortcut-start-in-missing" "$work/out"
    ;;
esac
expect 3 "$@" "$work/clean" "$work/warned"
grep -q "one folder or settings file at a time" "$work/out"

# The launcher reads a folder by any name; so must the check.
unicode="$work/Zoë-Ελλάδα-名前"
cp -r "$work/clean" "$unicode"
expect 0 "$@" "$unicode"

# Running out of memory is said plainly, with a status of its own. A 32-bit
# Windows process cannot hold a 256 MB file of line feeds; natively the
# process's address space is limited instead (not beside the sanitizers,
# whose runtime reserves far more).
mkdir "$work/huge"
case "$1" in
  *wine-run)
    head -c 268435456 /dev/zero | tr '\0' '\n' >"$work/huge/Brindoka.Ini"
    expect 4 "$@" "$work/huge"
    grep -q "out of memory" "$work/out"
    ;;
  *)
    if ! ldd "$1" | grep -q libasan; then
      head -c 20000000 /dev/zero | tr '\0' '\n' >"$work/huge/Brindoka.Ini"
      expect 4 sh -c 'ulimit -v 400000 && exec "$@"' sh "$@" "$work/huge"
      grep -q "out of memory" "$work/out"
    fi
    # The machine's own Java runtime, found through PATH, its real release
    # file read; named as java, the console launcher (on Windows a console
    # window would stay open), so with that warning.
    if command -v java >/dev/null; then
      mkdir "$work/own"
      cp "$work/clean/"*.jar "$work/own/"
      cp -r "$work/clean/lib" "$work/own/"
      sed 's/^conf=Cf/conf=Cf\r\njavaw=java/' "$work/clean/Brindoka.Ini" >"$work/own/Brindoka.Ini"
      expect 1 "$@" "$work/own"
      grep -q "warning console-program: \"javaw\" names java," "$work/out"
      grep -q "^  Java runtime: .*[0-9] (Java [0-9][0-9]*)" "$work/out" ||
        { cat "$work/out" >&2; echo "check tool: the machine's runtime not described" >&2; exit 1; }
    fi
    # A FIFO blocks an ordinary open for ever; it is no settings file.
    mkdir "$work/fifo"
    mkfifo "$work/fifo/Brindoka.Ini"
    expect 2 timeout 20 "$@" "$work/fifo"
    # An editor saving the file while the check reads it: the file is read
    # once, so every run sees one whole version, never a mix that fails.
    mkdir "$work/saving"
    cp "$work/clean/Brindoka.Ini" "$work/saving/a"
    printf '[Config]\nclient=x.jar\nmainclass=M\n%0300d\n' 0 >"$work/saving/b"
    cp "$work/clean/"*.jar "$work/saving/"
    cp "$work/saving/a" "$work/saving/Brindoka.Ini"
    ( while [ ! -f "$work/saving/stop" ]; do
        cp "$work/saving/a" "$work/saving/new" && mv "$work/saving/new" "$work/saving/Brindoka.Ini"
        cp "$work/saving/b" "$work/saving/new" && mv "$work/saving/new" "$work/saving/Brindoka.Ini"
      done ) &
    saver=$!
    runs=0
    while [ $runs -lt 300 ]; do
      status=0
      "$@" --json "$work/saving" >"$work/out" 2>&1 || status=$?
      # The old version starts with warnings, the new one does not start.
      case $status in
        1) grep -q '"value": "a.jar"' "$work/out" ;;
        2) grep -q '"value": "x.jar"' "$work/out" ;;
        *) false ;;
      esac || { touch "$work/saving/stop"; wait $saver;
        echo "check tool: a file replaced while read gave $status:" >&2; cat "$work/out" >&2; exit 1; }
      runs=$((runs + 1))
    done
    touch "$work/saving/stop"
    wait $saver
    # A report that cannot be written is a failure, not a success.
    status=0
    "$@" "$work/clean" >/dev/full 2>"$work/err" || status=$?
    [ "$status" -eq 5 ] || { echo "check tool: unwritable report exited $status, not 5" >&2; exit 1; }
    grep -q "could not be written" "$work/err"
    ;;
esac
rm -rf "$work/huge"
# The main class only on a share that cannot be reached (natively, no share
# is looked at): whether it starts cannot be told, exit status 6.
mkdir -p "$work/share"
sed 's/^client=a.jar/client=\\\\nosuchserver\\share\\a.jar/' "$work/clean/Brindoka.Ini" >"$work/share/Brindoka.Ini"
cp -r "$work/clean/lib" "$work/clean/"[c-f].jar "$work/share/"
expect 6 "$@" "$work/share"
grep -q "^Verdict: whether the application will start cannot be told here" "$work/out"
grep -q "warning class-not-checked: the start needs com.example.client.Main" "$work/out"
for case in clean:0 warned:1 broken:2 empty:2 share:6; do
  folder=${case%%:*}
  status=${case#*:}
  expect "$status" "$@" --json "$work/$folder"
  tr -d '\r' <"$work/out" >"$work/out.json"
  python3 - "$schema" "$work/out.json" "$status" <<'PY'
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
report = json.load(open(sys.argv[2]))
jsonschema.validate(report, schema)
assert report["status"] == int(sys.argv[3]), report
assert report["status"] != 0 or report["settings"][1]["value"] == "lib\\b.jar", report
PY
  # Each report as if from a PC of its own, for the fleet's summary below.
  mkdir -p "$work/fleet"
  python3 - "$work/out.json" "$work/fleet/PC-$folder.json" "PC-$folder" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
report["computer"] = sys.argv[3]
json.dump(report, open(sys.argv[2], "w"), indent=2)
PY
done
echo "check tool: exit statuses 0, 1, 2, 3, 6 and JSON as its schema says"

# A fleet at a glance: those reports, an older one of a PC that reported
# again, one cut short, a text file and one in UTF-16 as PowerShell's >
# writes it; the summary counts each PC once and names what it cannot read.
python3 - "$work/fleet" <<'PY'
import json, os, sys
fleet = sys.argv[1]
old = json.load(open(os.path.join(fleet, "PC-clean.json")))
old["checkedAt"], old["verdict"] = "2020-01-01T00:00:00+01:00", "does-not-start"
json.dump(old, open(os.path.join(fleet, "PC-clean-2020.json"), "w"))
text = open(os.path.join(fleet, "PC-warned.json")).read()
open(os.path.join(fleet, "PC-cut.json"), "w").write(text[: len(text) // 2])
open(os.path.join(fleet, "PC-notes.txt"), "w").write("Verdict: the application will start.\r\n")
utf16 = json.load(open(os.path.join(fleet, "PC-broken.json")))
utf16["computer"] = "PC-utf16"
open(os.path.join(fleet, "PC-utf16.json"), "wb").write(json.dumps(utf16).encode("utf-16"))
PY
expect 0 "$@" --summary "$work/fleet"
grep -q "6 PCs in 9 files" "$work/out" &&
  grep -q "1 older report of a PC that reported again is left out" "$work/out" &&
  grep -q "does-not-start .* 3 PCs: PC-broken, PC-empty, PC-utf16" "$work/out" &&
  grep -q "PC-cut.json: its JSON is cut short or damaged" "$work/out" &&
  grep -q "PC-notes.txt: it is no JSON" "$work/out" ||
  { cat "$work/out" >&2; echo "check tool: the summary is not the one expected" >&2; exit 1; }
expect 0 "$@" --summary "$work/fleet" --json
tr -d '\r' <"$work/out" >"$work/summary.json"
python3 - "$source_dir/check/summary.schema.json" "$work/summary.json" <<'PY'
import json, sys
import jsonschema
summary = json.load(open(sys.argv[2]))
jsonschema.validate(summary, json.load(open(sys.argv[1])))
assert summary["pcs"] == 6 and summary["olderReports"] == 1, summary
verdicts = {v["verdict"]: v["computers"] for v in summary["verdicts"]}
assert verdicts["starts"] == ["PC-clean"], verdicts
assert [v["verdict"] for v in summary["verdicts"]][0] == "does-not-start", summary["verdicts"]
assert sorted(n["file"] for n in summary["notRead"]) == ["PC-cut.json", "PC-notes.txt"], summary
assert summary["codes"][0]["severity"] == "error", summary["codes"]
PY
expect 3 "$@" --summary "$work/no-such-folder"
echo "check tool: a fleet's reports summed up, each PC once, the unreadable named"
