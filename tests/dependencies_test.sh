#!/bin/sh
# What brindoka-check says the application will miss after it starts,
# judged by the JDK itself on real library jars from Debian's packages
# (Axis 1.4, Xerces 2.12, JavaMail 1.6, the activation framework, copied
# without the Class-Path lines Debian adds for its own folders) in the
# launcher's six entries, with a client built by javac whose code paths use
# each library:
#   - the classes it reports missing are exactly those that jdeps
#     -verbose:class -filter:none names "not found", followed from the main
#     class through the same class path;
#   - every class the real java fails on, running each code path, is
#     reported, and needed at the start exactly when java fails before main;
#   - each layout of the table says what it must, and its fix mends it;
#   - every report is as the JSON Schema says.
# Given wine-run and brindoka-check.exe, the same walk under Wine on a
# runtime folder that holds a copy of the JDK's module image.
#   dependencies_test.sh SOURCE_DIR CHECK [WINE_RUN CHECK_EXE]
set -eu
source_dir=$1
check=$2
wine_run=${3:-}
check_exe=${4:-}
java=$(readlink -f "$(command -v java)")
jdk_bin=$(dirname "$java")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$java" "$work/bin/javaw"  # the launcher starts javaw; here the JDK's java
PATH=$work/bin:$PATH
export PATH

. "$source_dir/tests/support/client_layout.sh"
build_client_jars

setting() {  # setting NAME KEY VALUE: writes the key's line anew
  sed -i "s|^$2=.*\$|$2=$(printf '%s' "$3" | sed 's/\\/\\\\/g')\\r|" "$work/$1/Brindoka.Ini"
}

# The JSON report, and what the JDK says of the same layout: the missing
# classes jdeps finds from the main class, and what java fails on in each
# code path. Then every expectation of the case.
judge() {  # judge NAME EXPECTATIONS...
  name=$1
  shift
  dir=$work/$name
  status=0
  "$check" "${dry_run:---no-dry-run}" --json "$dir" >"$dir.json" || status=$?
  BRINDOKA_CHECK=$check python3 "$source_dir/tests/support/judge_dependencies.py" "$dir" "$dir.json" "$status" \
    "$jdk_bin" "$@" || {
    echo "dependencies test: case $name failed; the report:" >&2
    "$check" "${dry_run:---no-dry-run}" "$dir" >&2 || true
    exit 1
  }
}

if [ -n "$wine_run" ]; then
  # Under Wine: a runtime folder holding the JDK's module image, and the
  # walk says what it says natively.
  layout left-out
  setting left-out activation ''
  runtime=$work/left-out/jre
  mkdir -p "$runtime/bin/server" "$runtime/lib"
  : >"$runtime/bin/server/jvm.dll"
  cp "$check_exe" "$runtime/bin/javaw.exe"
  ln -s "$(dirname "$jdk_bin")/lib/modules" "$runtime/lib/modules"
  printf 'JAVA_VERSION="17.0.15"\r\n' >"$runtime/release"
  printf 'javaw=jre\\bin\\javaw.exe\r\n' >>"$work/left-out/Brindoka.Ini"
  (cd "$work/left-out" && "$wine_run" "$check_exe" --no-dry-run --json .) >"$work/wine.json" || true
  python3 - "$work/wine.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8-sig"))
d = report["dependencies"]
assert d["platform"]["checked"], d["platform"]
names = [(m["name"], m["atStart"], m["foundIn"]) for m in d["missing"]]
want = [(n, False, ["lib\\mail\\javax.activation-1.2.0.jar"])
        for n in ("javax.activation.DataHandler", "javax.activation.DataSource",
                  "javax.activation.FileDataSource")]
assert names == want, names
assert report["verdict"] == "starts-with-warnings", report["summary"]
PY
  echo "dependencies test: under Wine the walk says what it says natively"
  exit 0
fi

layout whole
judge whole verdict=starts missing= jdeps-unreached-optional

layout left-out
setting left-out activation ''
judge left-out verdict=starts-with-warnings \
  'missing=javax.activation.DataHandler@after@lib\mail\javax.activation-1.2.0.jar' \
  'missing=javax.activation.DataSource@after@lib\mail\javax.activation-1.2.0.jar' \
  'missing=javax.activation.FileDataSource@after@lib\mail\javax.activation-1.2.0.jar' \
  'said=class-missing-after-start:which Java 11 removed from the runtime' \
  'fix=class-missing-after-start:write line 7 as activation=lib\mail\javax.activation-1.2.0.jar' \
  mends

layout misspelled
setting misspelled activation 'lib\mail\javax.activaton-1.2.0.jar'
judge misspelled verdict=starts-with-warnings \
  'missing=javax.activation.DataHandler@after@lib\mail\javax.activation-1.2.0.jar' \
  'fix=class-path-entry-missing:write line 7 as activation=lib\mail\javax.activation-1.2.0.jar' \
  'fix=class-missing-after-start:mend its cause first: class-path-entry-missing on line 7' \
  mends

layout look-alike
rm "$work/look-alike/lib/mail/javax.activation-1.2.0.jar"
cp "$work/jars/jakarta-activation.jar" "$work/look-alike/lib/mail/jakarta.activation-2.0.0.jar"
setting look-alike activation 'lib\mail\jakarta.activation-2.0.0.jar'
judge look-alike verdict=starts-with-warnings \
  'missing=javax.activation.DataHandler@after@' \
  'said=class-missing-after-start:lib\mail\jakarta.activation-2.0.0.jar holds jakarta.activation.DataHandler'

layout moved
mkdir "$work/moved/lib/mail/old"
mv "$work/moved/lib/mail/javax.mail-1.6.5.jar" "$work/moved/lib/mail/old/"
judge moved verdict=starts-with-warnings \
  'missing=javax.mail.Session@after@lib\mail\old\javax.mail-1.6.5.jar' \
  'fix=class-missing-after-start:mend its cause first: class-path-entry-missing on line 6' \
  mends

# The log is opened by the main class's static initialiser: without
# Commons Logging the application does not start, and Java's own dry run
# (which initialises nothing) does not see it.
layout initialiser
setting initialiser mainclass com.example.client.LoggingMain
mkdir "$work/initialiser/lib/extra"
mv "$work/initialiser/lib/common/commons-logging.jar" "$work/initialiser/lib/extra/"
judge initialiser verdict=does-not-start \
  'missing=org.apache.commons.logging.LogFactory@start@lib\extra\commons-logging.jar' \
  'said=class-missing-at-start:before main runs' \
  'said=class-missing-at-start:as it loads, links and initialises the main class' \
  'fix=class-missing-at-start:copy lib\extra\commons-logging.jar into lib\common' \
  dry-run-keeps-it

# The main class sends mail itself: the verifier needs JavaMail when it
# links the class, before main. The check's model cannot see what the
# verifier loads; Java's dry run links the class and stops on it, and its
# answer makes the class needed at the start.
layout verifier
setting verifier mainclass com.example.client.VerifyingMain
mkdir "$work/verifier/lib/mail/old"
mv "$work/verifier/lib/mail/javax.mail-1.6.5.jar" "$work/verifier/lib/mail/old/"
dry_run=--dry-run judge verifier verdict=does-not-start \
  'missing=javax.mail.Message@start@lib\mail\old\javax.mail-1.6.5.jar' \
  'missing=javax.mail.Session@after@lib\mail\old\javax.mail-1.6.5.jar' \
  'said=class-missing-at-start:the Java runtime'"'"'s dry run says so too'

echo "dependencies test: every layout says what the JDK says"
