#!/bin/sh
# One verdict on every platform: the same scenario folders checked by the
# native brindoka-check and by brindoka-check.exe under Wine give the same
# exit status, verdict, and findings (code and line).
#   parity_test.sh NATIVE_BUILD_DIR WINE_RUN WINDOWS_TOOL JARS RECORDER
# The native tool is brought up to date first, so that both come from the
# same sources; skipped (77) when the native preset is not configured
# (scripts/test configures it first).
set -eu
native_build=$1
native=$native_build/check/brindoka-check
wine_run=$2
windows=$3
jars=$4
recorder=$5
[ -f "$native_build/CMakeCache.txt" ] ||
  { echo "parity: the native preset is not configured in $native_build; skipped"; exit 77; }
cmake --build "$native_build" --target brindoka-check >/dev/null ||
  { echo "parity: the native tool does not build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|settings (printf format); every folder has the jar and a runtime,
# named unless the scenario names its own.
scenarios='clean|mainclass=com.example.client.Main
trailing-blanks|client=lib\\app8.jar   \nmainclass=com.example.client.Main
letter-case|client=LIB\\App8.JAR\nmainclass=com.example.client.Main
wildcard|client=lib\\*\nmainclass=com.example.client.Main
missing-jar|client=lib\\gone.jar\nlib=lib\\app8.jar\nmainclass=com.example.client.Main
not-a-jar|client=empty.jar\nlib=lib\\app8.jar\nmainclass=com.example.client.Main
class-not-found|mainclass=com.example.Main
class-other-case|mainclass=com.example.client.main
quote-in-value|router="a b"c d\nmainclass=com.example.client.Main
wildcard-argument|router=r*.txt\nmainclass=com.example.client.Main
utf8-value|router=Jos\303\251\nmainclass=com.example.client.Main
near-misses|[Config] ; x\nclient = a\nmainclass=com.example.client.Main\nmainclass=x
program-missing|javaw=jre\\bin\\nothere.exe\nmainclass=com.example.client.Main'

printf '%s\n' "$scenarios" | while IFS='|' read -r name settings; do
  folder="$work/$name"
  mkdir -p "$folder/lib" "$folder/jre/bin"
  mkdir -p "$folder/jre/bin/server" "$folder/jre/lib" && : >"$folder/jre/bin/server/jvm.dll" && : >"$folder/jre/lib/modules"
  cp "$jars/app8.jar" "$folder/lib/app8.jar"
  : >"$folder/empty.jar"
  cp "$recorder" "$folder/jre/bin/javaw.exe"
  cp /bin/true "$folder/jre/bin/javaw"
  printf 'JAVA_VERSION="17.0.2"\n' >"$folder/jre/release"
  case "$settings" in *javaw=*) program= ;; *) program='javaw=jre\\bin\\javaw\n' ;; esac
  case "$settings" in client=*|*\\nclient=*) client= ;; *) client='client=lib\\app8.jar\n' ;; esac
  case "$name" in near-misses) header= ;; *) header='[Config]\n' ;; esac
  printf "$header$program$client$settings\n" >"$folder/Brindoka.Ini"

  summary() {
    python3 -c '
import json, sys
r = json.load(sys.stdin)
print(r["status"], r["verdict"])
for f in r["findings"]:
    print(f["code"], f["line"], f["severity"])
print(sorted(r["findingCounts"].items()))
'
  }
  "$native" --json "$folder" | summary >"$work/native.txt" || true
  "$wine_run" "$windows" --json "$folder" | tr -d '\r' | summary >"$work/windows.txt" || true
  if ! diff -u "$work/native.txt" "$work/windows.txt" >"$work/diff"; then
    echo "parity: $name differs (native, then Windows):" >&2
    cat "$work/diff" >&2
    exit 1
  fi
  echo "parity: $name: $(head -n 1 "$work/native.txt")"
done
