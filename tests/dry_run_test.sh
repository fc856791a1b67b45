#!/bin/sh
# brindoka-check's dry run under Wine, with stand-ins for a Java runtime's
# javaw.exe and java.exe (both recorders): the check starts java.exe, never
# javaw.exe, with --dry-run and exactly the launcher's parameters, in the
# folder the launcher starts in; the runtime's exit status and words become
# the finding; one that never ends is ended at the time limit; a batch file
# named as javaw is never run; with administrator rights nothing is started
# unless --dry-run asks for it.
#   dry_run_test.sh WINE_RUN CHECK JARS RECORDER
set -eu
wine_run=$1
check=$2
jars=$3
recorder=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

app="$work/app"
mkdir -p "$app/jre/bin"
mkdir -p "$app/jre/bin/server" "$app/jre/lib" && : >"$app/jre/bin/server/jvm.dll" && : >"$app/jre/lib/modules"
cp "$jars/app8.jar" "$app/client.jar"
cp "$recorder" "$app/jre/bin/javaw.exe"
cp "$recorder" "$app/jre/bin/java.exe"
printf 'JAVA_VERSION="17.0.2"\r\n' >"$app/jre/release"
printf '[Config]\r\nclient=client.jar\r\nlib=\r\nsoap=\r\nxerces=\r\nmail=\r\nactivation=\r\nmainclass=com.example.client.Main\r\nrouter=R 1\r\nconf="C 2"\r\njavaw=jre\\bin\\javaw.exe\r\n' \
  >"$app/Brindoka.Ini"
app_windows=$(windows_path "$app")

fail() {
  echo "dry run: $*" >&2
  cat "$work/out" >&2
  exit 1
}

# run STATUS ARGUMENTS...: the check on the application's folder.
run() {
  want=$1
  shift
  rm -f "$app/recorded.txt"
  got=0
  "$wine_run" "$check" "$@" "$app_windows" >"$work/out" 2>&1 || got=$?
  tr -d '\r' <"$work/out" >"$work/out.txt"
  [ "$got" -eq "$want" ] || fail "'$*' exited $got, not $want"
}

# The recorded command line, exactly as the launcher's parameters follow it.
run 1 --dry-run
grep -q "^Dry run by the Java runtime: loaded the main class (exit status 0)" "$work/out.txt" ||
  fail "no dry run was reported"
python3 - "$app/recorded.txt" "$app_windows" <<'PY' || fail "the dry run was not started as the launcher starts"
import sys
fields = {}
data = open(sys.argv[1], "rb").read().decode("latin-1")
at = 0
while at < len(data):
    name, length = data[at:data.index("\n", at)].split(" ")
    at = data.index("\n", at) + 1
    fields.setdefault(name, []).append(data[at:at + int(length)])
    at += int(length) + 1
app = sys.argv[2]
expected = '".\\jre\\bin\\java.exe" --dry-run -classpath "client.jar;;;;;" com.example.client.Main R 1 "C 2"'
assert fields["commandline"] == [expected], (fields["commandline"], expected)
assert fields["cwd"][0].rstrip("\\").lower() == app.lower(), fields["cwd"]
PY

# The runtime's answer decides, in its own words.
export BRINDOKA_STAND_IN_SAYS="Error: Main method not found in class com.example.client.Main"
export BRINDOKA_STAND_IN_EXIT=1
run 2 --dry-run
unset BRINDOKA_STAND_IN_SAYS BRINDOKA_STAND_IN_EXIT
grep -q "dry run stopped (exit status 1): \"Error: Main method not found in class com.example.client.Main\"; the check's own model found no cause: they disagree" \
  "$work/out.txt" || fail "the runtime's words are not the finding"
grep -q "^Verdict: the application will not start" "$work/out.txt" || fail "the runtime did not decide"

# Off, and both at once.
run 1 --no-dry-run
[ ! -f "$app/recorded.txt" ] || fail "--no-dry-run started a program"
grep -q "^Dry run by the Java runtime: not run: turned off" "$work/out.txt" || fail "no reason given"
run 3 --dry-run --no-dry-run

# With administrator rights (Wine's default user has them) nothing is
# started by default; without them it is.
run 1
if grep -q "not run: the check runs with administrator rights" "$work/out.txt"; then
  [ ! -f "$app/recorded.txt" ] || fail "an elevated check started the program"
else
  [ -f "$app/recorded.txt" ] || fail "the dry run did not run by default"
fi

# A batch file as javaw is never run.
printf '@echo ran>"%s\\ran.txt"\r\n' "$app_windows" >"$app/run.bat"
sed 's/^javaw=.*/javaw=run.bat\r/' "$app/Brindoka.Ini" >"$work/ini" && cp "$work/ini" "$app/Brindoka.Ini"
run 1 --dry-run
[ ! -f "$app/ran.txt" ] && [ ! -f "$app/recorded.txt" ] || fail "a batch file was run"
grep -q "not run: the program is no Java runtime's javaw.exe or java.exe" "$work/out.txt" ||
  fail "no reason given for the batch file"

# One that never ends is ended at the time limit.
sed 's/^javaw=.*/javaw=jre\\bin\\javaw.exe\r/' "$app/Brindoka.Ini" >"$work/ini" && cp "$work/ini" "$app/Brindoka.Ini"
export BRINDOKA_STAND_IN_HANGS=1
run 1 --dry-run
unset BRINDOKA_STAND_IN_HANGS
grep -q "^Dry run by the Java runtime: did not end within 30 s and was ended" "$work/out.txt" ||
  fail "the time limit did not end it"
grep -q "warning dry-run-timed-out: the Java runtime's dry run did not end" "$work/out.txt" || fail "no finding for it"
echo "dry run: every case as expected"
