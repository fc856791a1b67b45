"""Judges brindoka-check's JSON report of one layout against the JDK itself
and against what the layout must say (tests/dependencies_test.sh).

  judge_dependencies.py FOLDER REPORT STATUS JDK_BIN EXPECTATION...

Always: the report is as its JSON Schema says; the classes reported missing are exactly those jdeps names "not
found" when followed from the main class; every class the real java fails
on, in each of the client's code paths, is reported, needed at the start
exactly when java fails before main runs. Expectations:
  verdict=V                   the report's verdict
  missing=                    nothing is missing
  missing=NAME@after|start@J  NAME is missing, after or at the start, and J
                              (empty: nothing) is the first jar that holds it
  said=CODE:TEXT, fix=CODE:TEXT   a finding of CODE says TEXT, its fix TEXT
  mends                       doing each fix leaves nothing missing
  jdeps-unreached-optional    the jars name classes that are nowhere, though
                              nothing the main class reaches does
  dry-run-keeps-it            the verdict stands when Java's dry run loads
                              the main class
"""
import json
import os

import jsonschema
import re
import shutil
import subprocess
import sys

folder, report_path, status, jdk_bin = sys.argv[1:5]
expectations = sys.argv[5:]
CHECK = os.environ.get("BRINDOKA_CHECK")
FEATURES = ["", "mail", "xml", "soap"]


def fail(message):
    sys.stderr.write("judge: " + message + "\n")
    sys.exit(1)


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def class_path(report):
    """The six entries as the runtime takes them, here: native separators."""
    values = {s["key"]: s["value"] for s in report["settings"]}
    keys = ["client", "lib", "soap", "xerces", "mail", "activation"]
    return [values[k].replace("\\", "/") for k in keys]


def jars_of(entries):
    jars = []
    for entry in entries:
        path = os.path.join(folder, entry)
        if entry.endswith("/*"):
            base = os.path.dirname(path)
            jars += sorted(os.path.join(base, n) for n in os.listdir(base) if n.endswith(".jar"))
        elif entry and os.path.isfile(path):
            jars.append(path)
    return jars


def jdeps_edges(jars):
    out = subprocess.run([os.path.join(jdk_bin, "jdeps"), "-verbose:class", "-filter:none",
                          "--multi-release", "17"] + jars,
                         capture_output=True, text=True, check=True).stdout
    edges, where = {}, {}
    for line in out.splitlines():
        m = re.match(r"^\s+(\S+)\s+->\s+(\S+)\s+(.*\S)\s*$", line)
        if m:
            a, b, w = m.groups()
            edges.setdefault(a, set()).add(b)
            where[b] = w
    return edges, where


def jdeps_missing(jars, main):
    edges, where = jdeps_edges(jars)
    seen, todo, missing = {main}, [main], set()
    while todo:
        for b in edges.get(todo.pop(), ()):
            if b in seen:
                continue
            seen.add(b)
            if where.get(b) == "not found":
                missing.add(b)
            elif where.get(b, "").endswith(".jar") or "/" in where.get(b, ""):
                todo.append(b)
    return missing, where


def java_failures(entries, main):
    """What java fails on in each code path: class -> failed before main."""
    failures = {}
    for feature in FEATURES:
        run = subprocess.run([os.path.join(jdk_bin, "java"), "-cp", ":".join(entries), main]
                             + ([feature] if feature else []),
                             cwd=folder, capture_output=True, text=True, timeout=120)
        for name in re.findall(r"NoClassDefFoundError: ([\w/$]+)", run.stderr):
            before_main = ("at %s.main(" % main) not in run.stderr
            failures[name.replace("/", ".")] = before_main
    return failures


def finding(report, code, key, text):
    for f in report["findings"]:
        if f["code"] == code and text in f[key]:
            return True
    fail("no %s finding whose %s says %r: %s" % (code, key, text,
         [f[key] for f in report["findings"] if f["code"] == code]))


def mend(report):
    """Does what each fix of a missing class says, then checks again."""
    ini = os.path.join(folder, "Brindoka.Ini")
    for f in report["findings"]:
        if f["fix"].startswith("mend its cause first") and f["causedBy"]:
            continue
        if not f["code"].startswith("class-") or f["severity"] == "info":
            continue
        m = re.match(r"write line (\d+) as (.*)$", f["fix"])
        c = re.match(r"copy (\S+) into (\S+) ", f["fix"])
        if m:
            lines = open(ini, "rb").read().split(b"\r\n")
            lines[int(m.group(1)) - 1] = m.group(2).encode("latin-1")
            open(ini, "wb").write(b"\r\n".join(lines))
        elif c:
            shutil.copy(os.path.join(folder, c.group(1).replace("\\", "/")),
                        os.path.join(folder, c.group(2).replace("\\", "/")))
        else:
            fail("a fix that names no edit: " + f["fix"])
    run = subprocess.run([CHECK, "--no-dry-run", "--json", folder], capture_output=True, text=True)
    after = json.loads(run.stdout)
    if after["dependencies"]["missing"] or after["verdict"] != "starts":
        fail("the fixes do not mend it: " + after["summary"])


report = load(report_path)
SCHEMA = os.path.join(os.path.dirname(__file__), "..", "..", "check", "report.schema.json")
jsonschema.validate(report, load(SCHEMA))
if str(report["status"]) != status:
    fail("the exit status %s is not the report's %s" % (status, report["status"]))
deps = report["dependencies"]
if deps is None:
    fail("nothing was followed")
main = deps["followedFrom"]
reported = {m["name"]: m for m in deps["missing"]}
entries = class_path(report)
by_jdeps, where = jdeps_missing(jars_of(entries), main)
if set(reported) != by_jdeps:
    fail("jdeps finds %s missing, the check %s" % (sorted(by_jdeps), sorted(reported)))
for name, before_main in java_failures(entries, main).items():
    if name not in reported:
        fail("java fails on %s, which the check does not report" % name)
    if reported[name]["atStart"] != before_main:
        fail("java fails on %s %s main, the check says atStart=%s"
             % (name, "before" if before_main else "after", reported[name]["atStart"]))

for expectation in expectations:
    key, _, value = expectation.partition("=")
    if key == "verdict" and report["verdict"] != value:
        fail("the verdict is %s, not %s" % (report["verdict"], value))
    elif key == "missing" and not value and reported:
        fail("missing: %s" % sorted(reported))
    elif key == "missing" and value:
        name, when, jar = value.split("@")
        m = reported.get(name)
        if m is None or m["atStart"] != (when == "start") or (m["foundIn"] or [""])[0] != jar:
            fail("%s is not reported as %s: %s" % (name, value, m))
    elif key in ("said", "fix"):
        code, _, text = value.partition(":")
        finding(report, code, "message" if key == "said" else "fix", text)
    elif key == "mends":
        mend(report)
    elif key == "jdeps-unreached-optional":
        if "not found" not in where.values():
            fail("the jars name no class that is nowhere: the case shows nothing")
    elif key == "dry-run-keeps-it":
        run = subprocess.run([CHECK, "--dry-run", "--json", folder], capture_output=True, text=True)
        dry = json.loads(run.stdout)
        if not dry["dryRun"]["ran"] or dry["dryRun"]["exitStatus"] != 0:
            fail("the dry run did not load the main class: %s" % dry["dryRun"])
        if dry["verdict"] != report["verdict"]:
            fail("with the dry run the verdict is %s" % dry["verdict"])
    elif key not in ("verdict", "missing"):
        fail("no such expectation: " + expectation)
