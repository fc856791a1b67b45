/*
 * Builds one JSON document from a LaunchReport and prints it to standard output with two-space
 * indentation. Every text that may hold bytes from the settings file or the system passes through
 * Bytes or Path, so the document is valid UTF-8 whatever the input's encoding. Each helper builds
 * one section and returns JSON null when that stage of the check was not reached (no program
 * found, no main class named, no dependency walk), so a script can tell "not reached" from
 * "empty". Member names that fleet tools read back come from report_keys, and the verdict, summary
 * and exit status come from the text report's functions, so both outputs agree.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/report/report.h"
#include "check/report/report_keys.h"

namespace brindoka {
namespace {

using nlohmann::json;

// The settings file's bytes in JSON, losslessly: each byte from 0x80 up as
// the character of the same number (U+0080 to U+00FF), whatever the file's
// code page, so the output is always valid and the bytes can be had back.
std::string Bytes(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Two-byte UTF-8 for code point c: byte 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A path from the system: UTF-8 as it stands when it is UTF-8, otherwise
// byte for byte as above.
std::string Path(const std::string& path) {
  try {
    (void)json(path).dump();
    return path;
  } catch (const json::type_error&) {
    return Bytes(path);
  }
}

// One object per class-path entry, in the report's order; "classes" appears only for archives,
// "jars" only for wildcards (what the wildcard expanded to), and "problem" only when one was
// recorded.
json ClassPath(const LaunchReport& report) {
  json entries = json::array();
  for (const ClassPathEntry& e : report.classPath) {
    json entry = {{"setting", e.setting}, {"line", e.line}, {"path", Bytes(e.path)},
                  {"kind", EntryKindName(e.kind)}};
    if (e.kind == EntryKind::Archive) entry["classes"] = e.classes;
    if (e.kind == EntryKind::Wildcard) {
      entry["jars"] = json::array();
      for (const std::string& jar : e.jars) entry["jars"].push_back(Path(jar));
    }
    if (!e.problem.empty()) entry["problem"] = Bytes(e.problem);
    entries.push_back(entry);
  }
  return entries;
}

json RuntimeJson(const LaunchReport& report) {
  // No program found means no runtime was examined, so the whole member is null rather than an
  // object of unknowns.
  if (report.programFound.path.empty()) return nullptr;
  const JavaRuntime& r = report.runtime;
  // Empty texts and non-positive numbers mean unknown and become null, not "" or 0.
  auto known = [](const std::string& text) { return text.empty() ? json(nullptr) : json(Bytes(text)); };
  return {{"home", known(r.home)},
          {"version", known(r.version)},
          {"vendor", known(r.vendor)},
          {"featureRelease", r.featureRelease > 0 ? json(r.featureRelease) : json(nullptr)},
          {"bits", r.bits > 0 ? json(r.bits) : json(nullptr)}};
}

json MainClassJson(const LaunchReport& report) {
  const MainClass& main = report.mainClass;
  // An empty name means no main class was set, and the member is null.
  if (main.name.empty()) return nullptr;
  json out = {{"name", Bytes(main.name)}, {"searched", main.searched}, {"found", main.found}};
  if (main.found) {
    // entry is the index into classPath of the entry that held the class.
    out["entry"] = main.entry;
    out["location"] = Bytes(main.location);
    out["javaVersion"] = main.javaVersion > 0 ? json(main.javaVersion) : json(nullptr);
    out["classesLoaded"] = main.classesLoaded;
    // The problem object is added only when MainClassProblemOf reports one for the found class.
    if (std::optional<MainClassProblem> problem = MainClassProblemOf(report)) {
      out["problem"] = {{"code", CodeText(problem->code)}, {"message", Bytes(problem->message)}};
    }
  } else {
    // When the class is not found, candidates lists the names offered instead, possibly none.
    out["candidates"] = json::array();
    for (const std::string& c : main.candidates) out["candidates"].push_back(Bytes(c));
  }
  return out;
}


json DependenciesJson(const Dependencies& d) {
  // Null when the dependency walk never ran, which is distinct from a walk that found nothing.
  if (!d.walked) return nullptr;
  json missing = json::array();
  for (const MissingClass& m : d.missing) {
    json foundIn = json::array();
    for (const std::string& f : m.foundIn) foundIn.push_back(Path(f));
    missing.push_back({{"name", Bytes(DottedClassName(m.name))},
                       {"neededBy", Bytes(DottedClassName(m.neededBy))},
                       {"atStart", m.atStart},
                       {"foundIn", foundIn}});
  }
  json damaged = json::array();
  for (const DamagedClass& c : d.damaged) {
    damaged.push_back({{"name", Bytes(DottedClassName(c.name))},
                       {"neededBy", Bytes(DottedClassName(c.neededBy))},
                       {"place", Path(c.place)},
                       {"problem", Bytes(DescribeDamaged(c))}});
  }
  json undecided = json::array();
  for (const std::string& u : d.undecided) undecided.push_back(Bytes(u));
  // "bound" says why the walk stopped only when it is incomplete; under "platform", exactly one of
  // "source" and "reason" is filled, chosen by whether the runtime's classes were checked.
  return {{"followedFrom", Bytes(d.followedFrom)},
          {"classesReached", d.classesReached},
          {"classesRead", d.classesRead},
          {"runtimeClasses", d.runtimeClasses},
          {"complete", d.complete},
          {"bound", d.complete ? json(nullptr) : json(Bytes(DescribeWalkBound(d)))},
          {"platform",
           {{"checked", d.platformChecked},
            {"source", d.platformChecked ? json(Path(d.platformSource)) : json(nullptr)},
            {"reason", d.platformChecked ? json(nullptr) : json(Bytes(d.platformNotChecked))},
            {"classesNotChecked", d.platformUnchecked}}},
          {"missing", missing},
          {"damaged", damaged},
          {"undecided", undecided}};
}

json DryRunJson(const DryRunReport& dry) {
  // A dry run that was not made gives only its reason.
  if (!dry.ran) {
    return {{"ran", false}, {"reason", Bytes(dry.whyNot)}};
  }
  json lines = json::array();
  for (const std::string& line : dry.errorLines) lines.push_back(Bytes(line));
  // exitStatus is null after a timeout, since the process was ended and its status says nothing
  // about the class.
  return {{"ran", true},
          {"command", Bytes(dry.command)},
          {"translated", dry.translated},
          {"exitStatus", dry.timedOut ? json(nullptr) : json(dry.exitStatus)},
          {"timedOut", dry.timedOut},
          {"outputLines", lines},
          {"milliseconds", dry.milliseconds},
          {"agreesWithModel", dry.agrees}};
}

}  // namespace

void PrintJson(const LaunchReport& report) {
  json out;
  out[report_keys::kTool] = {{report_keys::kToolName, "brindoka-check"},
                             {report_keys::kToolVersion, report.version}};
  out[report_keys::kCheckedAt] = report.checkedAt;
  out[report_keys::kComputer] = Path(report.computer);
  // Set to null first, so the member is present even when there is no shortcut.
  out["shortcut"] = nullptr;
  if (report.shortcut) {
    const ShortcutReport& link = *report.shortcut;
    out["shortcut"] = {{"path", Path(link.path)},
                       {"target", Path(link.target)},
                       {"arguments", Path(link.arguments)},
                       {"startIn", Path(link.startIn)},
                       {"targetIsLauncher", link.targetIsLauncher}};
  }
  out["settingsFile"] = Path(report.settingsPath);
  out["found"] = report.found;
  out["folder"] = Path(report.folder);
  out["settings"] = json::array();
  // A line of 0 marks a setting that took its default, written as "default": true.
  for (const SettingReport& s : report.settings) {
    out["settings"].push_back(
        {{"key", s.key}, {"value", Bytes(s.value)}, {"line", s.line}, {"default", s.line == 0}});
  }
  out["program"] = Bytes(report.program);
  out["programFound"] = report.programFound.path.empty()
                            ? json(nullptr)
                            : json{{"path", Path(report.programFound.path)},
                                   {"how", report.programFound.how}};
  out["runtime"] = RuntimeJson(report);
  out["parameters"] = Bytes(report.parameters);
  out["arguments"] = json::array();
  for (const JavaArgument& a : report.arguments) {
    out["arguments"].push_back({{"text", Bytes(a.text)}, {"wildcard", a.wildcard}});
  }
  out["classPath"] = ClassPath(report);
  out["mainClass"] = MainClassJson(report);
  out["dependencies"] = DependenciesJson(report.dependencies);
  out["folderOnly"] = report.folderOnly;
  out["dryRun"] = DryRunJson(report.dryRun);
  // A few findings of each code, and how many there were of each.
  out[report_keys::kFindings] = json::array();
  // Kept() holds only some findings of each code; the full numbers are in findingCounts below.
  for (const Finding& f : report.findings.Kept()) {
    json finding = {{report_keys::kCode, CodeText(f.code)},
                    {report_keys::kSeverity, SeverityName(f.severity)},
                    {"line", f.line},
                    {"message", Bytes(f.message)},
                    {"fix", Bytes(f.fix)},
                    {"causedBy", nullptr}};
    // causedBy names, by code and line, the finding this one follows from; otherwise it stays
    // null.
    if (f.causedBy) {
      finding["causedBy"] = {{"code", CodeText(f.causedBy->code)}, {"line", f.causedBy->line}};
    }
    out[report_keys::kFindings].push_back(finding);
  }
  out[report_keys::kFindingCounts] = json::object();
  out["moreLines"] = json::object();
  // moreLines gets a member for a code only when MoreLines returns lines of findings that were
  // counted but not kept.
  for (const auto& [code, count] : report.findings.Counts()) {
    out[report_keys::kFindingCounts][CodeText(code)] = count;
    std::vector<std::size_t> more = report.findings.MoreLines(code);
    if (!more.empty()) out["moreLines"][CodeText(code)] = more;
  }
  // verdict is the short value for scripts; verdictText and summary are the lines the text report
  // opens with; status is the process's exit status.
  out[report_keys::kVerdict] = VerdictValue(report);
  out["verdictText"] = Verdict(report);
  out["summary"] = Summary(report);
  out["status"] = report.ExitStatus();
  std::printf("%s\n", out.dump(2).c_str());
}

}  // namespace brindoka
