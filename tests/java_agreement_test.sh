#!/bin/sh
# brindoka-check against the Java runtime itself: small installations built
# here by javac and jar, one for each rule of loading a main class (with its
# near case that starts), each started for real by the JDK's own java with
# the same class path and arguments. The check's own model (--no-dry-run)
# and its dry run (--dry-run) must both say what the runtime did: starts
# (exit 0 or 1) when it ran the main method, will not start (exit 2) when it
# stopped. A case where they differ fails with every output.
#   java_agreement_test.sh CHECK
set -eu
check=$1
java=$(readlink -f "$(command -v java)")
jdk_bin=$(dirname "$java")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# Every case's sources, one package a case, compiled in one javac run.
mkdir -p "$work/src"
source() {  # source PACKAGE CLASS BODY
  mkdir -p "$work/src/$1"
  printf 'package %s;\n%s\n' "$1" "$3" >"$work/src/$1/$2.java"
}
source ok Main 'public class Main { public static void main(String[] a) {} }'
source nomain Main 'public class Main { public static void run(String[] a) {} }'
source privmain Main 'public class Main { private static void main(String[] a) {} }'
source pkgmain Main 'public class Main { static void main(String[] a) {} }'
source instmain Main 'public class Main { public void main(String[] a) {} }'
source intmain Main 'public class Main { public static int main(String[] a) { return 0; } }'
source strmain Main 'public class Main { public static void main(String a) {} }'
source objmain Main 'public class Main { public static void main(Object[] a) {} }'
source varargs Main 'public class Main { public static void main(String... a) {} }'
source inherited Base 'public class Base { public static void main(String[] a) {} }'
source inherited Main 'public class Main extends Base {}'
source hidden Main 'class Main { public static void main(String[] a) {} }'
source iface Main 'public interface Main { static void main(String[] a) {} }'
source enummain Main 'public enum Main { ONE; public static void main(String[] a) {} }'
source privwithsuper Base 'public class Base { public static void main(String[] a) {} }'
source privwithsuper Main 'public class Main extends Base { static void main(Object a) {} }'
source nosuper Base 'public class Base {}'
source nosuper Main 'public class Main extends Base { public static void main(String[] a) {} }'
source noiface Marker 'public interface Marker {}'
source noiface Main 'public class Main implements Marker { public static void main(String[] a) {} }'
source notype Gone 'public class Gone {}'
source notype Main 'public class Main { public static void main(String[] a) {} public Gone make() { return null; } }'
source privtype Gone 'public class Gone {}'
source privtype Main 'public class Main { public static void main(String[] a) {} private Gone make() { return null; } }'
source wrongname Other 'public class Other { public static void main(String[] a) {} }'
source mr Main 'public class Main { public static void main(String[] a) {} }'
source raises Gone 'public class Gone extends Exception {}'
source raises Main 'public class Main { public static void main(String[] a) throws Gone {} }'
source raisesother Gone 'public class Gone extends Exception {}'
source raisesother Main 'public class Main { public static void main(String[] a) {} public void run() throws Gone {} void hidden() throws Gone {} }'
(cd "$work/src" && "$jdk_bin/javac" --release 11 -nowarn -d "$work/classes" $(find . -name '*.java'))
# Classes of the same name as one above but without a main method, for
# cases that need two copies of one class.
mkdir -p "$work/other-src/mr" "$work/other-src/ok"
printf 'package mr;\npublic class Main { public static void run(String[] a) {} }\n' \
  >"$work/other-src/mr/Main.java"
printf 'package ok;\npublic class Main { public static void run(String[] a) {} }\n' \
  >"$work/other-src/ok/Main.java"
(cd "$work/other-src" && "$jdk_bin/javac" --release 11 -d "$work/other" mr/Main.java ok/Main.java)

# Jars: jar_of NAME DIR ENTRY... (entries relative to DIR).
jar_of() {
  jar_file=$1 jar_dir=$2
  shift 2
  (cd "$jar_dir" && "$jdk_bin/jar" cf "$jar_file" "$@")
}

# A case: its folder holds the jars; run_case NAME EXPECTED CLIENT LIB MAINCLASS
# (EXPECTED: starts or stops). The class path's other entries stay empty.
failures=0
run_case() {
  name=$1 expected=$2 client=$3 lib=$4 main=$5
  dir=$work/cases/$name
  printf '[Config]\r\nclient=%s\r\nlib=%s\r\nsoap=\r\nxerces=\r\nmail=\r\nactivation=\r\nmainclass=%s\r\nrouter=r\r\nconf=c\r\njavaw=%s\r\n' \
    "$client" "$lib" "$main" "$java" >"$dir/Brindoka.Ini"
  cp=$(printf '%s:%s::::' "$client" "$lib" | tr '\\' '/')
  real=0
  # mainclass= stands unquoted in the launcher's command: its words are
  # arguments of their own.
  # shellcheck disable=SC2086
  (cd "$dir" && timeout 60 "$java" -cp "$cp" $main r c) >"$dir/real.txt" 2>&1 || real=$?
  model=0
  "$check" --no-dry-run "$dir" >"$dir/model.txt" 2>&1 || model=$?
  dry=0
  "$check" --dry-run "$dir" >"$dir/dry.txt" 2>&1 || dry=$?
  did=starts
  [ "$real" -eq 0 ] || did=stops
  said_model=starts
  [ "$model" -lt 2 ] || said_model=stops
  said_dry=starts
  [ "$dry" -lt 2 ] || said_dry=stops
  # Both name the same causes: the runtime's words confirm the model's
  # finding, or name the cause of their own.
  codes_model=$(grep -o "error [a-z0-9-]*:" "$dir/model.txt" | sort -u | tr '\n' ' ')
  codes_dry=$(grep -o "error [a-z0-9-]*:" "$dir/dry.txt" | sort -u | tr '\n' ' ')
  if [ "$did" != "$expected" ] || [ "$said_model" != "$did" ] || [ "$said_dry" != "$did" ] ||
     [ "$codes_model" != "$codes_dry" ] ||
     ! grep -q "^Dry run by the Java runtime: \(loaded\|stopped\)" "$dir/dry.txt"; then
    echo "java agreement: case $name: the runtime $did (expected: $expected)," \
         "the model says $said_model ($codes_model), the dry run $said_dry ($codes_dry)" >&2
    for f in real model dry; do echo "--- $f" >&2; cat "$dir/$f.txt" >&2; done
    failures=$((failures + 1))
  fi
}

# The code the check's own model names for the case's error.
# What the check's own model says of a case: a line it must hold.
expect_said() {  # expect_said NAME PATTERN WHAT-IS-MISSING
  grep -q "$2" "$work/cases/$1/model.txt" || {
    echo "java agreement: case $1: $3" >&2
    cat "$work/cases/$1/model.txt" >&2
    failures=$((failures + 1))
  }
}
expect_code() {  # expect_code NAME CODE
  expect_said "$1" "error $2:" "the model does not name $2"
}

new_case() {  # new_case NAME: an empty folder for it
  mkdir -p "$work/cases/$1"
  case_dir=$work/cases/$1
}

# One jar holding a package's classes: simple_case NAME EXPECTED [CLASS...]
simple_case() {
  name=$1 expected=$2
  shift 2
  new_case "$name"
  entries=""
  for class in "$@"; do entries="$entries $name/$class.class"; done
  # shellcheck disable=SC2086
  jar_of "$case_dir/app.jar" "$work/classes" $entries
  run_case "$name" "$expected" 'app.jar' '' "$name.Main"
}

simple_case ok starts Main
simple_case nomain stops Main
simple_case privmain stops Main
simple_case pkgmain stops Main
simple_case instmain stops Main
simple_case intmain stops Main
simple_case strmain stops Main
simple_case objmain stops Main
simple_case varargs starts Main
simple_case inherited starts Main Base
simple_case hidden starts Main
simple_case iface starts Main
simple_case enummain starts Main
simple_case privwithsuper starts Main Base
simple_case nosuper stops Main
simple_case noiface stops Main
simple_case notype stops Main
simple_case privtype starts Main
# The types a public method throws are loaded with it; a method that is
# not public is not looked at.
simple_case raises starts Main Gone
simple_case raisesother starts Main Gone
new_case raises-missing
jar_of "$case_dir/app.jar" "$work/classes" raises/Main.class
run_case raises-missing stops 'app.jar' '' raises.Main
expect_code raises-missing method-type-not-found
new_case raisesother-missing
jar_of "$case_dir/app.jar" "$work/classes" raisesother/Main.class
run_case raisesother-missing stops 'app.jar' '' raisesother.Main

# The superclass in the second entry: found, so it starts.
new_case nosuper-near
jar_of "$case_dir/app.jar" "$work/classes" nosuper/Main.class
jar_of "$case_dir/base.jar" "$work/classes" nosuper/Base.class
run_case nosuper-near starts 'app.jar' 'lib\..\base.jar' nosuper.Main

# A class file at another class's path.
new_case wrongname
mkdir -p "$case_dir/tree/wrongname"
cp "$work/classes/wrongname/Other.class" "$case_dir/tree/wrongname/Main.class"
jar_of "$case_dir/app.jar" "$case_dir/tree" wrongname/Main.class
run_case wrongname stops 'app.jar' '' wrongname.Main

# The first copy decides: a broken one first stops it although the second
# is good; the good one first starts it.
new_case firstcopy
jar_of "$case_dir/good.jar" "$work/classes" ok/Main.class
jar_of "$case_dir/bad.jar" "$work/other" ok/Main.class
run_case firstcopy starts 'good.jar' 'bad.jar' ok.Main
run_case firstcopy stops 'bad.jar' 'good.jar' ok.Main

# Damaged data: the class entry's compressed bytes overwritten behind an
# intact central directory.
new_case damaged
jar_of "$case_dir/app.jar" "$work/classes" ok/Main.class
python3 - "$case_dir/app.jar" <<'EOF'
import struct, sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    info = z.getinfo("ok/Main.class")
data = bytearray(open(path, "rb").read())
at = info.header_offset
name_length, extra_length = struct.unpack("<HH", data[at + 26:at + 30])
start = at + 30 + name_length + extra_length
for i in range(start + 2, start + info.compress_size - 2):
    data[i] = 0xFF
open(path, "wb").write(bytes(data))
EOF
run_case damaged stops 'app.jar' '' ok.Main

# An end record that miscounts the entries (a count wrapped past 65,535,
# or left wrong by a tool): the runtime counts them in the central
# directory, and so must the check.
for count in 0 1 9 65535; do
  new_case "count$count"
  tree=$work/count-tree
  mkdir -p "$tree/ok"
  printf 'first' >"$tree/a.txt"
  cp "$work/classes/ok/Main.class" "$tree/ok/"
  jar_of "$case_dir/app.jar" "$tree" a.txt ok/Main.class
  python3 - "$case_dir/app.jar" "$count" <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
end = data.rfind(b"PK\x05\x06")
struct.pack_into("<HH", data, end + 8, int(sys.argv[2]), int(sys.argv[2]))
open(sys.argv[1], "wb").write(bytes(data))
EOF
  run_case "count$count" starts 'app.jar' '' ok.Main
done

# A preview class file and one for a newer Java than the runtime.
for form in preview newer; do
  new_case "$form"
  mkdir -p "$case_dir/tree/ok"
  python3 - "$work/classes/ok/Main.class" "$case_dir/tree/ok/Main.class" "$form" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
if sys.argv[3] == "preview":
    data[4:8] = bytes([0xFF, 0xFF, 0, 61])  # Java 17 with preview features
else:
    data[4:8] = bytes([0, 0, 0, 70])  # Java 26
open(sys.argv[2], "wb").write(bytes(data))
EOF
  jar_of "$case_dir/app.jar" "$case_dir/tree" ok/Main.class
  run_case "$form" stops 'app.jar' '' ok.Main
done

# Class file versions Java calls invalid (a major below 45; from 56 on a
# minor that is neither 0 nor the preview mark), and one it takes (a minor
# before Java 12).
version_case() {  # version_case NAME EXPECTED MINOR MAJOR
  new_case "$1"
  mkdir -p "$case_dir/tree/ok"
  python3 - "$work/classes/ok/Main.class" "$case_dir/tree/ok/Main.class" "$3" "$4" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[4:8] = int(sys.argv[3]).to_bytes(2, "big") + int(sys.argv[4]).to_bytes(2, "big")
open(sys.argv[2], "wb").write(bytes(data))
EOF
  jar_of "$case_dir/app.jar" "$case_dir/tree" ok/Main.class
  run_case "$1" "$2" 'app.jar' '' ok.Main
}
version_case version-major-44 stops 0 44
expect_code version-major-44 class-file-version-invalid
version_case version-minor-61 stops 1 61
expect_code version-minor-61 class-file-version-invalid
version_case version-minor-52 starts 3 52

# A manifest's Class-Path: the main class only in the jar it names starts
# (the name it adds that is not there is skipped); a Class-Path that names
# nothing leaves it not found.
new_case manifest
mkdir -p "$case_dir/lib/more"
printf 'Class-Path: more/ok.jar missing.jar\n' >"$case_dir/manifest.txt"
(cd "$case_dir" && "$jdk_bin/jar" cfm lib/app.jar manifest.txt -C "$work/classes" inherited/Base.class)
jar_of "$case_dir/lib/more/ok.jar" "$work/classes" ok/Main.class
run_case manifest starts 'lib\app.jar' '' ok.Main
expect_said manifest "info class-path-manifest-entry-skipped: lib.app.jar names lib.missing.jar" "the skipped Class-Path entry is not told"
new_case manifest-missing
mkdir -p "$case_dir/lib"
printf 'Class-Path: more/ok.jar\n' >"$case_dir/manifest.txt"
(cd "$case_dir" && "$jdk_bin/jar" cfm lib/app.jar manifest.txt -C "$work/classes" inherited/Base.class)
run_case manifest-missing stops 'lib\app.jar' '' ok.Main
expect_said manifest-missing "warning manifest-class-path-missing: lib.app.jar names lib.more.ok.jar" "the missing Class-Path jar is not named as the likely cause"
# A jar built from the folder above its classes: every entry under classes/.
new_case wrong-folder
mkdir -p "$case_dir/build/classes/ok"
cp "$work/classes/ok/Main.class" "$case_dir/build/classes/ok/"
(cd "$case_dir/build" && "$jdk_bin/jar" cf ../app.jar classes)
run_case wrong-folder stops 'app.jar' '' ok.Main
expect_said wrong-folder "fix: build app.jar again from inside classes: jar cf app.jar -C classes ." "the jar built from the wrong folder is not told how to rebuild"
(cd "$case_dir/build" && "$jdk_bin/jar" cf ../app.jar -C classes .)
run_case wrong-folder starts 'app.jar' '' ok.Main

# Multi-release jars: a runtime of release 17 takes versions/11 before the
# base entry, both ways. (The jar tool refuses versioned classes whose API
# differs, which is the point here, so these are zipped directly.)
multi_release_jar() {  # multi_release_jar JAR BASE-CLASS VERSIONED-CLASS
  python3 - "$@" <<'EOF'
import sys, zipfile
jar, base, versioned = sys.argv[1:]
with zipfile.ZipFile(jar, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\nMulti-Release: true\r\n\r\n")
    z.write(base, "mr/Main.class")
    z.write(versioned, "META-INF/versions/11/mr/Main.class")
EOF
}
new_case multirelease
multi_release_jar "$case_dir/app.jar" "$work/other/mr/Main.class" "$work/classes/mr/Main.class"
run_case multirelease starts 'app.jar' '' mr.Main
new_case multirelease-broken
multi_release_jar "$case_dir/app.jar" "$work/classes/mr/Main.class" "$work/other/mr/Main.class"
run_case multirelease-broken stops 'app.jar' '' mr.Main

# Zip shapes: an entry flagged encrypted is not there for the runtime (a
# later copy is taken); bytes before the archive with its offsets not moved
# (a self-extracting stub) are read past; a folder named like a jar is
# taken by a wildcard as a folder of classes; a manifest line over 511
# bytes makes the runtime refuse every class of that jar.
zip_shape() {  # zip_shape SHAPE JAR CLASSES-FOLDER CLASS...
  python3 - "$@" <<'EOF'
import struct, sys, zipfile
shape, jar, folder = sys.argv[1:4]
manifest = "Manifest-Version: 1.0\r\n"
if shape == "long-manifest":
    manifest += "X-Note: " + "x" * 600 + "\r\n"
with zipfile.ZipFile(jar, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("META-INF/MANIFEST.MF", manifest + "\r\n")
    for name in sys.argv[4:]:
        z.write(folder + "/" + name, name)
data = bytearray(open(jar, "rb").read())
if shape == "encrypted":
    at = 0
    while (at := data.find(b"PK\x01\x02", at)) >= 0:
        length = struct.unpack("<H", data[at + 28:at + 30])[0]
        if data[at + 46:at + 46 + length].endswith(b".class"):
            data[at + 8] |= 1
            data[struct.unpack("<I", data[at + 42:at + 46])[0] + 6] |= 1
        at += 4
if shape == "prefixed":
    data = b"MZ" + bytes(1022) + data
open(jar, "wb").write(bytes(data))
EOF
}
new_case encrypted
zip_shape encrypted "$case_dir/app.jar" "$work/classes" ok/Main.class
jar_of "$case_dir/good.jar" "$work/classes" ok/Main.class
run_case encrypted stops 'app.jar' '' ok.Main
run_case encrypted starts 'app.jar' 'good.jar' ok.Main
new_case prefixed
zip_shape prefixed "$case_dir/app.jar" "$work/classes" ok/Main.class
run_case prefixed starts 'app.jar' '' ok.Main
new_case wildcard-folder
mkdir -p "$case_dir/lib/classes.jar/ok"
cp "$work/classes/ok/Main.class" "$case_dir/lib/classes.jar/ok/"
run_case wildcard-folder starts 'lib\*' '' ok.Main
new_case long-manifest
zip_shape long-manifest "$case_dir/app.jar" "$work/classes" ok/Main.class
zip_shape long-manifest "$case_dir/other.jar" "$work/classes" inherited/Base.class
jar_of "$case_dir/good.jar" "$work/classes" ok/Main.class
run_case long-manifest stops 'app.jar' 'good.jar' ok.Main
expect_code long-manifest jar-manifest-invalid
run_case long-manifest starts 'other.jar' 'good.jar' ok.Main

# Runtime options in mainclass=: before the class the Java launcher takes
# them (one it does not know stops it); after it they go to the application.
new_case options
jar_of "$case_dir/app.jar" "$work/classes" ok/Main.class
run_case options starts 'app.jar' '' '-Xmx64m -Dapp.mode=test ok.Main'
expect_said options "info runtime-option-before-class: \"-Xmx64m\"" "the runtime option before the class is not told"
run_case options stops 'app.jar' '' '-Xbogus ok.Main'
run_case options starts 'app.jar' '' 'ok.Main -Xmx64m'

# Sealed packages: a class of a package that another jar seals, a jar that
# seals a package defined already, and the near cases that start.
sealed_jar() {  # sealed_jar JAR MANIFEST-TEXT CLASS...
  jar=$1 text=$2
  shift 2
  printf '%b' "$text" >"$case_dir/manifest.txt"
  (cd "$work/classes" && "$jdk_bin/jar" cfm "$jar" "$case_dir/manifest.txt" "$@")
}
new_case sealed
sealed_jar "$case_dir/sealed.jar" 'Sealed: true\n' inherited/Main.class
sealed_jar "$case_dir/section.jar" 'Name: inherited/\nSealed: true\n' inherited/Main.class
sealed_jar "$case_dir/open.jar" 'Sealed: true\n\nName: inherited/\nSealed: false\n' inherited/Main.class
sealed_jar "$case_dir/base-sealed.jar" 'Sealed: true\n' inherited/Base.class
sealed_jar "$case_dir/whole.jar" 'Sealed: true\n' inherited/Main.class inherited/Base.class
jar_of "$case_dir/main.jar" "$work/classes" inherited/Main.class
jar_of "$case_dir/base.jar" "$work/classes" inherited/Base.class
run_case sealed stops 'sealed.jar' 'base.jar' inherited.Main
expect_code sealed package-sealed
run_case sealed stops 'section.jar' 'base.jar' inherited.Main
run_case sealed stops 'main.jar' 'base-sealed.jar' inherited.Main
run_case sealed starts 'open.jar' 'base.jar' inherited.Main
run_case sealed starts 'whole.jar' 'base.jar' inherited.Main

# Signed jars, signed here by jarsigner: intact; a class changed after
# signing (its digest differs); a class of a signed package from an
# unsigned jar, and one added unsigned to the signed jar.
"$jdk_bin/keytool" -genkeypair -keystore "$work/keys.p12" -storetype PKCS12 -storepass secret \
  -alias vendor -dname CN=Vendor -keyalg RSA -keysize 2048 -validity 2 >/dev/null 2>&1
sign() { "$jdk_bin/jarsigner" -keystore "$work/keys.p12" -storepass secret "$1" vendor >/dev/null 2>&1; }
new_case signed
jar_of "$case_dir/app.jar" "$work/classes" inherited/Main.class inherited/Base.class
sign "$case_dir/app.jar"
jar_of "$case_dir/main.jar" "$work/classes" inherited/Main.class
sign "$case_dir/main.jar"
jar_of "$case_dir/base.jar" "$work/classes" inherited/Base.class
cp "$case_dir/app.jar" "$case_dir/changed.jar"
python3 - "$case_dir/changed.jar" "$work/classes/ok/Main.class" <<'EOF'
import sys, zipfile
jar, other = sys.argv[1:]
with zipfile.ZipFile(jar) as z:
    members = [(i, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(jar, "w", zipfile.ZIP_DEFLATED) as z:
    for info, data in members:
        if info.filename == "inherited/Base.class":
            data = data[:-1] + bytes([data[-1] ^ 1])  # one bit changed after signing
        z.writestr(info, data)
EOF
cp "$case_dir/main.jar" "$case_dir/grown.jar"
(cd "$work/classes" && "$jdk_bin/jar" uf "$case_dir/grown.jar" inherited/Base.class)
run_case signed starts 'app.jar' '' inherited.Main
run_case signed stops 'changed.jar' '' inherited.Main
expect_code signed class-digest-mismatch
run_case signed stops 'main.jar' 'base.jar' inherited.Main
expect_code signed package-signers-differ
run_case signed stops 'grown.jar' '' inherited.Main

# Not found at all, and in other letter case.
new_case notfound
jar_of "$case_dir/app.jar" "$work/classes" ok/Main.class
run_case notfound stops 'app.jar' '' ok.Mian
run_case notfound stops 'app.jar' '' ok.main

# Nothing is started for a root user unless --dry-run asks for it; for any
# other user the dry run is the default.
status=0
"$check" "$work/cases/ok" >"$work/default.txt" 2>&1 || status=$?
unprivileged=$work/default.txt
if [ "$(id -u)" -eq 0 ]; then
  grep -q "^Dry run by the Java runtime: not run: the check runs with administrator rights (as root)" \
    "$work/default.txt" || { echo "java agreement: root ran the dry run by default" >&2; failures=$((failures + 1)); }
  # The other way, as nobody (with a copy of the tool where nobody reaches it).
  cp "$check" "$work/brindoka-check"
  chmod -R a+rX "$work"
  unprivileged=$work/nobody.txt
  setpriv --reuid=65534 --regid=65534 --clear-groups "$work/brindoka-check" "$work/cases/ok" \
    >"$unprivileged" 2>&1 || true
fi
grep -q "^Dry run by the Java runtime: loaded the main class" "$unprivileged" ||
  { echo "java agreement: no dry run by default for a user without rights" >&2; cat "$unprivileged" >&2; failures=$((failures + 1)); }

echo "java agreement: $failures case(s) disagree"
[ "$failures" -eq 0 ]
