#!/bin/sh
# What the dry run costs: the whole check with --dry-run against a bare
# `java --dry-run` of the same command, side by side (alternating, so both
# see the same machine), natively, with the JDK's own java. Prints both
# medians and their ratio; fails when the ratio is over LIMIT (default 1.2).
#   dry_run_bench.sh CHECK JARS [RUNS] [LIMIT]
set -eu
check=$(readlink -f "$1")
jars=$(readlink -f "$2")
runs=${3:-21}
limit=${4:-1.2}
java=$(readlink -f "$(command -v java)")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$jars/app8.jar" "$work/client.jar"
printf '[Config]\nclient=client.jar\nlib=\nsoap=\nxerces=\nmail=\nactivation=\nmainclass=com.example.client.Main\nrouter=r\nconf=c\njavaw=%s\n' \
  "$java" >"$work/Brindoka.Ini"

milliseconds() {  # the command's wall time
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "dry run bench: '$*' failed" >&2; exit 1; }
  echo $(( ($(date +%s%N) - start) / 1000000 ))
}

: >"$work/check.times"
: >"$work/java.times"
cd "$work"
i=0
while [ "$i" -lt "$runs" ]; do
  milliseconds "$check" --dry-run "$work" >>"$work/check.times"
  milliseconds "$java" --dry-run -classpath "$work/client.jar:::::" com.example.client.Main r c \
    >>"$work/java.times"
  i=$((i + 1))
done
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
check_ms=$(median "$work/check.times")
java_ms=$(median "$work/java.times")
ratio=$(awk -v c="$check_ms" -v j="$java_ms" 'BEGIN { printf "%.2f", c / (j > 0 ? j : 1) }')
echo "dry run: brindoka-check --dry-run ${check_ms} ms, java --dry-run ${java_ms} ms, ratio $ratio (median of $runs)"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' ||
  { echo "dry run bench: the check costs more than $limit times the runtime" >&2; exit 1; }
