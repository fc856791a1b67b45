#!/bin/sh
# What the code reaches from the main class, brindoka-check against the
# JDK's jdeps in one run, on the client and Debian's Axis, Xerces, JavaMail
# and activation jars in the launcher's layout (tests/support/
# client_layout.sh); then a class path of 50,000 classes. The bounds: the
# walk in under a twentieth of jdeps' time on the same class path, the
# 50,000 classes in under 0.5 s.
#   dependency_bench.sh SOURCE_DIR BENCH [RUNS] [CLASSES]
set -eu
source_dir=$1
bench=$(readlink -f "$2")
runs=${3:-11}
classes=${4:-50000}
java=$(readlink -f "$(command -v java)")
jdk_bin=$(dirname "$java")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$java" "$work/bin/javaw"
PATH=$work/bin:$PATH
export PATH
. "$source_dir/tests/support/client_layout.sh"
build_client_jars
layout app
cd "$work/app"
set -- lib/client.jar lib/common/*.jar lib/soap/axis-1.4.jar lib/xml/xercesImpl-2.12.0.jar \
  lib/mail/javax.mail-1.6.5.jar lib/mail/javax.activation-1.2.0.jar
times=""
i=0
while [ $i -lt "$runs" ]; do
  start=$(date +%s%N)
  "$jdk_bin/jdeps" -verbose:class -filter:none --multi-release 17 "$@" >/dev/null 2>&1
  times="$times $(( ($(date +%s%N) - start) / 1000000 ))"
  i=$((i + 1))
done
jdeps=$(printf '%s\n' $times | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
walk=$("$bench" folder "$work/app" "$runs")
echo "jdeps -verbose:class -filter:none on the same class path: $jdeps ms (median of $runs)"
echo "brindoka-check: $walk"
echo "$walk" | sed -n 's/.*the walk \([0-9.]*\) ms.*/\1/p' |
  awk -v jdeps="$jdeps" '{ printf "the walk takes 1/%.0f of jdeps'"'"' time (bound: 1/20)\n", jdeps / $1 }'
"$bench" synthetic "$classes" "$runs"
