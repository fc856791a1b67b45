#!/bin/sh
# Optional code signing, with a throwaway self-signed certificate: both
# executables, the Windows Installer package and the programs it installs
# carry an Authenticode signature that osslsigncode finds intact
# (its root is untrusted, as expected, and trusted when named); the signed
# launcher still starts exactly what the unsigned one starts (the whole
# end-to-end table under Wine); the password shows in no output; a wrong
# password stops the packing.
#   signing_test.sh SOURCE_DIR BUILD_DIR WINE_RUN WINDOWS_LAUNCH_TESTS
set -eu
source_dir=$1
build=$2
wine_run=$3
launch_tests=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "signing: $*" >&2; exit 1; }

password="pw-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Brindoka Test Vendor" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
printf '%s' "$password" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/vendor.p12" \
  -passout "file:$work/password"

archive=$(BRINDOKA_SIGN_PKCS12="$work/vendor.p12" BRINDOKA_SIGN_PASSWORD="$password" \
  "$source_dir/scripts/pack-release" "$build" "$work/out" 2>"$work/err" | tail -n 1)
! grep -qF "$password" "$work/err" || fail "the password was printed"
unzip -q "$archive" -d "$work/unpacked"
folder=$(echo "$work"/unpacked/brindoka-*-win32)

for exe in Brindoka.exe brindoka-check.exe; do
  osslsigncode verify -in "$folder/$exe" >"$work/verify" 2>&1 || true
  current=$(sed -n 's/^Current message digest *: *//p' "$work/verify")
  calculated=$(sed -n 's/^Calculated message digest *: *//p' "$work/verify")
  [ -n "$current" ] && [ "$current" = "$calculated" ] || { cat "$work/verify" >&2; fail "$exe: digest broken"; }
  grep -q "self-signed certificate" "$work/verify" || { cat "$work/verify" >&2; fail "$exe: root not the test's"; }
  osslsigncode verify -CAfile "$work/cert.pem" -in "$folder/$exe" >"$work/verify" 2>&1 ||
    { cat "$work/verify" >&2; fail "$exe: not verified with its root trusted"; }
  grep -q "Signature verification: ok" "$work/verify" || fail "$exe: verification not ok"
done
(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "checksums do not hold"

BRINDOKA_EXE_UNDER_TEST="$folder/Brindoka.exe" "$wine_run" "$launch_tests" >"$work/e2e" 2>&1 ||
  { cat "$work/e2e" >&2; fail "the signed launcher starts something else"; }

# The Windows Installer package is signed the same way.
app=$("$source_dir/scripts/example-app" "$build" "$work/app" | tail -n 1)
package=$(BRINDOKA_SIGN_PKCS12="$work/vendor.p12" BRINDOKA_SIGN_PASSWORD="$password" \
  "$source_dir/scripts/package-msi" "$app" --out "$work/package" 2>"$work/err" | tail -n 1)
! grep -qF "$password" "$work/err" || fail "the password was printed by package-msi"
osslsigncode verify -CAfile "$work/cert.pem" -in "$package" >"$work/verify" 2>&1 ||
  { cat "$work/verify" >&2; fail "the package is not verified with its root trusted"; }
grep -q "Signature verification: ok" "$work/verify" || fail "the package's verification is not ok"

# ... and so are the programs it installs.
prefix=${BRINDOKA_WINEPREFIX:-$source_dir/build/wineprefix}
installed="$prefix/drive_c/Program Files/Brindoka Example/Hello"
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
trap '"$wine_run" msiexec /x "$(windows_path "$package")" /qn >/dev/null 2>&1; rm -rf "$work"' EXIT
"$wine_run" msiexec /i "$(windows_path "$package")" /qn || fail "the signed package did not install"
for exe in Brindoka.exe brindoka-check.exe; do
  osslsigncode verify -CAfile "$work/cert.pem" -in "$installed/$exe" >"$work/verify" 2>&1 ||
    { cat "$work/verify" >&2; fail "the installed $exe is not signed"; }
  grep -q "Signature verification: ok" "$work/verify" || fail "the installed $exe's verification is not ok"
done
"$wine_run" msiexec /x "$(windows_path "$package")" /qn || fail "the signed package did not uninstall"
[ ! -e "$installed" ] || fail "the uninstall left the folder"

status=0
BRINDOKA_SIGN_PKCS12="$work/vendor.p12" BRINDOKA_SIGN_PASSWORD="wrong" \
  "$source_dir/scripts/pack-release" "$build" "$work/wrong" >"$work/out.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a wrong password still packed"
grep -q "signing Brindoka.exe failed" "$work/out.txt" || fail "no clear message for a wrong password"
echo "signing: both executables, the package and the programs it installs signed and intact; the signed launcher passes the end-to-end table"
