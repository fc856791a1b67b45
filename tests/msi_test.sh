#!/bin/sh
# The Windows Installer package, with Wine's msiexec in the project's prefix:
# the example application packaged twice (1.0.0, then 1.0.1 with a changed
# jar), installed silently with JAVAW=, its files and shortcut found, the
# shortcut checked by brindoka-check.exe (target the launcher, "Start in" the
# install folder, nothing wrong in what the folder decides); the settings
# changed, the upgrade keeps them and brings the new jar; the uninstall
# leaves nothing. The gate refuses a folder with a misspelled main class.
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
printf 'a newer build\n' >"$work/extra.txt"
(cd "$work" && jar --update --file "$app/lib/hello.jar" extra.txt)
new=$("$source_dir/scripts/package-msi" "$app" --out "$work/new" --version 1.0.1 | tail -n 1)
[ "$(basename "$old")" = "Hello-1.0.0.msi" ] && [ "$(basename "$new")" = "Hello-1.0.1.msi" ] ||
  fail "packages named $old and $new"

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

"$wine_run" msiexec /i "$(windows_path "$old")" /qn 'JAVAW=C:\Java\jre\bin\javaw.exe' ||
  fail "msiexec /i failed"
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

# The administrator changes the settings; the upgrade keeps them.
printf 'router=changed-by-the-administrator\r\n' >>"$installed/Brindoka.Ini"
"$wine_run" msiexec /i "$(windows_path "$new")" /qn || fail "the upgrade failed"
grep -q "changed-by-the-administrator" "$installed/Brindoka.Ini" || fail "the upgrade lost the change"
cmp "$installed/lib/hello.jar" "$app/lib/hello.jar" || fail "the upgrade kept the old jar"
products=$(registered | wc -l)
[ "$products" -eq 1 ] || fail "$products products named Hello are registered after the upgrade"

"$wine_run" msiexec /x "$(windows_path "$new")" /qn || fail "msiexec /x failed"
[ ! -e "$prefix/drive_c/Program Files/Brindoka Example" ] || fail "the uninstall left the folder"
[ -z "$(find "$prefix/drive_c" -name Hello.lnk)" ] || fail "the uninstall left the shortcut"
! "$wine_run" reg query 'HKLM\Software\Brindoka Example' >/dev/null 2>&1 || fail "the uninstall left its key"
echo "msi: installed, checked, upgraded keeping the settings, uninstalled clean"
