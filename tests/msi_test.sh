#!/bin/sh
# The Windows Installer package, with Wine's msiexec in the project's prefix:
# the example application packaged twice (1.0.0, then 1.1.0 whose jar is
# renamed and whose settings name the new jar), installed silently with
# JAVAW=, its files and shortcut found, the shortcut checked by
# brindoka-check.exe (target the launcher, "Start in" the install folder,
# nothing wrong in what the folder decides); an administrator's key changed,
# the upgrade brings the vendor's keys and keeps the administrator's, and the
# application starts with both; a rebuild of one version is the same
# product; Add/Remove Programs has the install location, no Modify and the
# help link; programs carry their versions; the installed folder is checked
# (the verdict in the installer's log), and an install or upgrade that would
# not start fails and is rolled back unless SKIPCHECK=1; a custom folder is
# kept by the upgrade; the uninstall leaves nothing. The gate refuses a
# folder with a misspelled main class, and a version Windows Installer
# cannot compare.
#   msi_test.sh SOURCE_DIR BUILD_DIR WINE_RUN
set -eu
source_dir=$1
build=$2
wine_run=$3
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
work=$(mktemp -d)
# The product codes of every Hello registered in the prefix.
registered() {
  "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*REG_SZ +Hello$/ { n = split(key, p, "\\"); print p[n] }'
}
# Whatever happens, the product leaves the prefix with the test, and none
# left by an earlier run that was stopped is there before it.
uninstall_all() {
  for code in $(registered); do "$wine_run" msiexec /x "$code" /qn >/dev/null 2>&1 || true; done
}
trap 'uninstall_all; rm -rf "$work"' EXIT
uninstall_all
fail() { echo "msi: $*" >&2; exit 1; }
prefix=${BRINDOKA_WINEPREFIX:-$source_dir/build/wineprefix}
installed="$prefix/drive_c/Program Files/Brindoka Example/Hello"

app=$("$source_dir/scripts/example-app" "$build" "$work/app" | tail -n 1)
old=$("$source_dir/scripts/package-msi" "$app" --out "$work/old" | tail -n 1)
# Version 1.1.0 renames its jar, and its settings name the new one.
printf 'a newer build\n' >"$work/extra.txt"
(cd "$work" && jar --update --file "$app/lib/hello.jar" extra.txt)
mv "$app/lib/hello.jar" "$app/lib/hello-1.1.jar"
sed -i 's/^client=lib\\hello.jar/client=lib\\hello-1.1.jar/' "$app/Brindoka.Ini"
help=https://example.com/hello/help
new=$("$source_dir/scripts/package-msi" "$app" --out "$work/new" --version 1.1.0 --help-link "$help" |
  tail -n 1)
[ "$(basename "$old")" = "Hello-1.0.0.msi" ] && [ "$(basename "$new")" = "Hello-1.1.0.msi" ] ||
  fail "packages named $old and $new"

# One version is one product, however often it is built; every program
# carries its version.
again=$("$source_dir/scripts/package-msi" "$app" --out "$work/again" --version 1.1.0 | tail -n 1)
product() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }'; }
[ "$(product "$new")" = "$(product "$again")" ] && [ "$(product "$new")" != "$(product "$old")" ] ||
  fail "product codes $(product "$old"), $(product "$new"), $(product "$again")"
msiinfo export "$new" File | tr -d '\r' | awk -F '\t' '$3 == "brindoka-check.exe" { print $5 }' |
  grep -q '^1\.[0-9]*\.[0-9]*\.0$' || fail "brindoka-check.exe has no version in the File table"

# Versions Windows Installer cannot compare are refused, with the rule.
for version in 2026.12.1 1.300.0 1.0.0.1; do
  status=0
  "$source_dir/scripts/package-msi" "$app" --out "$work/none" --version "$version" \
    >"$work/version.txt" 2>&1 || status=$?
  [ "$status" -ne 0 ] && grep -q "at most\|fourth field" "$work/version.txt" ||
    { cat "$work/version.txt" >&2; fail "the version $version was taken"; }
done

# The gate: a misspelled main class is refused, with the check's report.
mkdir "$work/broken"
cp -r "$app/." "$work/broken/"
sed 's/mainclass=com.example.hello.Main/mainclass=com.example.hello.Mian/' "$app/Brindoka.Ini" \
  >"$work/broken/Brindoka.Ini"
status=0
"$source_dir/scripts/package-msi" "$work/broken" --out "$work/none" >"$work/gate.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] && grep -q "error main-class-not-found" "$work/gate.txt" &&
  grep -q "no package was built" "$work/gate.txt" && [ ! -d "$work/none" ] ||
  { cat "$work/gate.txt" >&2; fail "the gate let a broken folder through"; }

"$wine_run" msiexec /i "$(windows_path "$old")" /qn 'JAVAW=C:\Java\jre\bin\javaw.exe' \
  /l*v "$(windows_path "$work/install.log")" || fail "msiexec /i failed"
# The package checked what it installed, and said so in its log.
grep -aq "brindoka-check: Verdict: the application will start" "$work/install.log" ||
  fail "the installer's log holds no verdict of the check"
for file in Brindoka.exe Brindoka.Ini brindoka-check.exe lib/hello.jar; do
  [ -f "$installed/$file" ] || fail "$file is not installed"
done
grep -q '^javaw=C:\\Java\\jre\\bin\\javaw.exe' "$installed/Brindoka.Ini" ||
  fail "JAVAW= is not in the installed settings"
shortcut=$(find "$prefix/drive_c" -name Hello.lnk | head -n 1)
[ -n "$shortcut" ] || fail "no Start menu shortcut"
status=0
"$wine_run" "$installed/brindoka-check.exe" --folder-only --json "$(windows_path "$shortcut")" \
  >"$work/check.json" 2>&1 || status=$?
[ "$status" -le 1 ] || { cat "$work/check.json" >&2; fail "the installed shortcut checks with $status"; }
python3 - "$work/check.json" <<'PY' || fail "the shortcut is not the launcher started in its folder"
import json, sys
link = json.load(open(sys.argv[1]))["shortcut"]
assert link["targetIsLauncher"], link
assert link["startIn"].rstrip("\\").lower() == "c:\\program files\\brindoka example\\hello", link
PY

# The administrator changes keys of theirs (router=, and javaw= to the
# recording stand-in for the Java runtime); the upgrade brings the vendor's
# new client= and keeps theirs, and the launcher starts the application
# with both.
recorder=$(windows_path "$build/tests/e2e/launch_recorder.exe")
python3 - "$installed/Brindoka.Ini" "$recorder" <<'PY'
import sys
path, recorder = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("latin-1").split("\r\n")
lines = ["javaw=" + recorder if l.startswith("javaw=") else
         "router=changed-by-the-administrator" if l.startswith("router=") else l for l in lines]
open(path, "wb").write("\r\n".join(lines).encode("latin-1"))
PY
"$wine_run" msiexec /i "$(windows_path "$new")" /qn || fail "the upgrade failed"
settings=$(tr -d '\r' <"$installed/Brindoka.Ini")
for line in 'router=changed-by-the-administrator' "javaw=$recorder" \
            'client=lib\hello-1.1.jar' 'mainclass=com.example.hello.Main'; do
  printf '%s\n' "$settings" | grep -qxF "$line" || { printf '%s\n' "$settings" >&2; fail "no $line after the upgrade"; }
done
cmp "$installed/lib/hello-1.1.jar" "$app/lib/hello-1.1.jar" || fail "the upgrade did not bring the new jar"
[ ! -e "$installed/lib/hello.jar" ] || fail "the upgrade left the old jar"
# The launcher starts what it is asked to and ends at once; the stand-in it
# started writes its record when it has run.
(cd "$installed" && "$wine_run" "$installed/Brindoka.exe") || fail "Brindoka.exe did not run"
waited=0
while [ ! -f "$installed/recorded.txt" ] && [ "$waited" -lt 300 ]; do sleep 0.1; waited=$((waited + 1)); done
python3 - "$installed/recorded.txt" <<'PY' || fail "the upgraded application did not start with both changes"
import sys
data = open(sys.argv[1], "rb").read().decode("latin-1")
fields, at = {}, 0
while at < len(data):
    name, length = data[at:data.index("\n", at)].split(" ")
    start = data.index("\n", at) + 1
    fields.setdefault(name, data[start:start + int(length)])
    at = start + int(length) + 1
line = fields["commandline"]
assert '-classpath "lib\\hello-1.1.jar;;;;;" com.example.hello.Main changed-by-the-administrator' in line, line
PY
rm -f "$installed/recorded.txt"
status=0
"$wine_run" "$installed/brindoka-check.exe" --folder-only "$(windows_path "$installed")" \
  >"$work/upgraded.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/upgraded.txt" >&2; fail "after the upgrade the check says $status"; }
products=$(registered | wc -l)
[ "$products" -eq 1 ] || fail "$products products named Hello are registered after the upgrade"
code=$(registered)
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code"
arp=$("$wine_run" reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
printf '%s\n' "$arp" | grep -qi 'InstallLocation.*C:\\Program Files\\Brindoka Example\\Hello' &&
  printf '%s\n' "$arp" | grep -q 'NoModify.*0x1' && printf '%s\n' "$arp" | grep -qF "$help" ||
  { printf '%s\n' "$arp" >&2; fail "Add/Remove Programs lacks the location, NoModify or the help link"; }

# An upgrade that would leave an application that cannot start fails: the
# administrator's header now carries a comment, so the launcher reads no
# [Config]. The check's verdict and codes are in the log, and the old
# version stays registered. (Windows Installer's rollback also restores the
# files it replaced; Wine's does not, so only the registration is looked at
# here.)
sed -i 's/^\[Config\]/[Config] ; site settings/' "$installed/Brindoka.Ini"
broken=$("$source_dir/scripts/package-msi" "$app" --out "$work/broken-upgrade" --version 1.2.0 | tail -n 1)
status=0
"$wine_run" msiexec /i "$(windows_path "$broken")" /qn /l*v "$(windows_path "$work/broken.log")" ||
  status=$?
[ "$status" -ne 0 ] || fail "an upgrade that breaks the start reported success"
grep -aq "brindoka-check: Verdict: the application will not start" "$work/broken.log" &&
  grep -aq "brindoka-check: .*header-near-miss" "$work/broken.log" &&
  grep -aq "brindoka-check: .*rolled back" "$work/broken.log" ||
  fail "the log of the failed upgrade holds no verdict, code or word of the rollback"
[ "$(registered)" = "$code" ] || fail "after the failed upgrade $(registered) is registered, not $code"

"$wine_run" msiexec /x "$(windows_path "$new")" /qn || fail "msiexec /x failed"
[ ! -e "$prefix/drive_c/Program Files/Brindoka Example" ] || fail "the uninstall left the folder"
[ -z "$(find "$prefix/drive_c" -name Hello.lnk)" ] || fail "the uninstall left the shortcut"
! "$wine_run" reg query 'HKLM\Software\Brindoka Example' >/dev/null 2>&1 || fail "the uninstall left its key"
# A first install into a folder that already holds the administrator's
# settings, saved by Notepad as UTF-16, which the launcher cannot read: it
# fails and is rolled back, and nothing of the product is left registered
# or installed; with SKIPCHECK=1 it installs all the same, beside those
# settings. (Wine's rollback also deletes the settings that were there
# before; Windows Installer's keeps them, so they are laid down again.)
staged="$prefix/drive_c/Apps/Staged"
stage() {
  mkdir -p "$staged"
  printf '[Config]\r\nrouter=site\r\n' | iconv -f ascii -t utf-16 >"$staged/Brindoka.Ini"
}
stage
status=0
"$wine_run" msiexec /i "$(windows_path "$new")" /qn 'INSTALLDIR=C:\Apps\Staged' \
  /l*v "$(windows_path "$work/staged.log")" || status=$?
[ "$status" -ne 0 ] && [ -z "$(registered)" ] && [ ! -e "$staged/Brindoka.exe" ] ||
  fail "an install that cannot start was not rolled back (status $status)"
grep -aq "brindoka-check: .*utf16-file" "$work/staged.log" || fail "the log does not name utf16-file"
stage
"$wine_run" msiexec /i "$(windows_path "$new")" /qn 'INSTALLDIR=C:\Apps\Staged' SKIPCHECK=1 ||
  fail "SKIPCHECK=1 did not install"
[ -f "$staged/Brindoka.exe" ] && [ "$(head -c 2 "$staged/Brindoka.Ini" | od -An -tx1 | tr -d ' ')" = fffe ] ||
  fail "SKIPCHECK=1 did not install beside the administrator's settings"
"$wine_run" msiexec /x "$(windows_path "$new")" /qn || fail "msiexec /x of the staged folder failed"
rm -rf "$prefix/drive_c/Apps"

# A folder of the administrator's choosing is kept by the upgrade.
custom="$prefix/drive_c/Apps/Hello"
"$wine_run" msiexec /i "$(windows_path "$old")" /qn 'INSTALLDIR=C:\Apps\Hello' ||
  fail "the install into C:\Apps\Hello failed"
[ -f "$custom/Brindoka.exe" ] || fail "INSTALLDIR= was not taken"
"$wine_run" msiexec /i "$(windows_path "$new")" /qn || fail "the upgrade of the custom folder failed"
[ -f "$custom/lib/hello-1.1.jar" ] && [ ! -e "$installed" ] ||
  fail "the upgrade did not keep the folder C:\Apps\Hello"
"$wine_run" msiexec /x "$(windows_path "$new")" /qn || fail "msiexec /x of the custom folder failed"
[ ! -e "$custom" ] || fail "the uninstall left C:\Apps\Hello"
echo "msi: installed, checked, upgraded with the vendor's keys and the administrator's, one product a version, a custom folder kept, uninstalled clean"
