/*
 * Prints a LaunchReport as text for a person: a header line, the verdict and summary, the
 * findings, then a step-by-step account running from shortcut and settings file through program,
 * runtime, Java arguments, class path, main class, dependency walk and dry run. Each Print helper
 * returns early, printing nothing, when its stage was not reached. Text that may come from files
 * or the system goes through ShowControlBytes, and values the launcher passes on go through Shown,
 * so blanks around them stay visible. Verdict, VerdictValue and Summary are shared with the JSON
 * report, so both state the same outcome.
 */
#include "check/report/report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "check/base/text.h"
#include "check/findings/finding_catalog.h"

namespace brindoka {
namespace {

// A value between double quotes, with control bytes spelled out and blanks
// at either end counted, so that nothing hides.
std::string Shown(const std::string& value) {
  std::string out = "\"" + ShowControlBytes(value) + "\"";
  std::size_t leading = 0, trailing = 0;
  while (leading < value.size() && value[leading] == ' ') ++leading;
  // Trailing blanks are counted only among the bytes after the leading ones, so a value of three
  // spaces counts as 3 before and 0 after, not twice; " r " gives 1 before and 1 after.
  while (trailing < value.size() - leading && value[value.size() - 1 - trailing] == ' ') {
    ++trailing;
  }
  if (leading > 0 || trailing > 0) {
    out += " (" + std::to_string(leading) + " blank(s) before, " +
           std::to_string(trailing) + " after)";
  }
  return out;
}

std::string Counted(std::size_t count, const char* what) {
  // Plural by appending s: 1 gives "1 warning", 2 gives "2 warnings".
  return WithThousands(count) + " " + what + (count == 1 ? "" : "s");
}

// "12, 40 and 77" or "12, 40, 77 and 999,994 more".
std::string NamedLines(const std::vector<std::size_t>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // " and " joins the last named line only when no lines are left uncounted; otherwise the tail
    // " and N more" takes that place. Lines {7, 8, 9} with count 3 give "7, 8 and 9"; with count
    // 1,002 they give "7, 8, 9 and 999 more".
    bool last = i + 1 == lines.size() && count == lines.size();
    text += (i == 0 ? "" : last ? " and " : ", ") + WithThousands(lines[i]);
  }
  if (count > lines.size()) text += " and " + WithThousands(count - lines.size()) + " more";
  return text;
}

void PrintFindings(const Findings& findings) {
  // With no findings, even the heading is left out.
  if (findings.Empty()) return;
  std::printf("\nFindings, each cause before what follows from it:\n");
  std::map<Code, std::size_t> shown;
  for (const Finding& f : findings.Kept()) {
    std::string where = f.line != 0 ? "line " + std::to_string(f.line) : "file";
    std::printf("  %s: %s %s: %s\n", where.c_str(), SeverityName(f.severity), CodeText(f.code),
                ShowControlBytes(f.message).c_str());
    // Width of "  " + where + ": ", so "fix:" and the tail line start under the severity.
    std::string indent(where.size() + 4, ' ');
    std::printf("%sfix: %s\n", indent.c_str(), ShowControlBytes(f.fix).c_str());
    std::size_t count = findings.Count(f.code);
    // The tail is printed once per code, right when the kept-per-code limit is reached, and only
    // if more findings of that code were counted than shown; with a limit of 3 and 6 counted, it
    // prints "and 3 more like it" and names the rest's lines.
    if (++shown[f.code] == kFindingsKeptPerCode && count > shown[f.code]) {
      std::size_t more = count - shown[f.code];
      std::printf("%sand %s more like it, on line%s %s\n", indent.c_str(),
                  WithThousands(more).c_str(), more == 1 ? "" : "s",
                  NamedLines(findings.MoreLines(f.code), more).c_str());
    }
  }
}

void PrintProgram(const LaunchReport& report) {
  if (report.program.empty()) return;
  // Checked before programFound, so a folder-only run never reports the program as found nowhere.
  if (report.folderOnly) {
    std::printf("  found: not looked for (--folder-only: the PC that starts it decides)\n");
    return;
  }
  if (report.programFound.path.empty()) {
    std::printf("  found: nowhere\n");
    return;
  }
  std::printf("  found: %s (%s)\n", ShowControlBytes(report.programFound.path).c_str(),
              report.programFound.how.c_str());
  const JavaRuntime& runtime = report.runtime;
  std::string bits = runtime.bits > 0 ? ", " + std::to_string(runtime.bits) + "-bit" : "";
  // No version means no release file was read; the bits are still shown when known.
  if (runtime.version.empty()) {
    std::printf("  Java runtime: unknown (no release file beside its bin folder)%s\n", bits.c_str());
    return;
  }
  // A version without a feature release number is reported as such, not as Java 0.
  std::string release = runtime.featureRelease > 0
                            ? "Java " + std::to_string(runtime.featureRelease)
                            : "no Java version: the release file's JAVA_VERSION is none";
  std::printf("  Java runtime: %s%s (%s)%s\n",
              runtime.vendor.empty() ? "" : (ShowControlBytes(runtime.vendor) + " ").c_str(),
              ShowControlBytes(runtime.version).c_str(), release.c_str(), bits.c_str());
}

void PrintClassPath(const LaunchReport& report) {
  // With an empty class path, the main-class lines are skipped too.
  if (report.classPath.empty()) return;
  std::printf("\nClass path, in the order Java searches it:\n");
  for (const ClassPathEntry& e : report.classPath) {
    std::printf("  %-10s  %s\n", e.setting.c_str(), ShowControlBytes(DescribeEntry(e)).c_str());
  }
  const MainClass& main = report.mainClass;
  if (main.name.empty()) return;
  // When the class is found, main.entry must index classPath, since the entry's setting name is
  // printed from there.
  if (main.found) {
    std::string version = ", " + (main.compiledFor.empty()
                                      ? std::string("whose class file version cannot be read")
                                      : main.compiledFor);
    std::printf("\nMain class %s: found in %s (\"%s\")%s\n",
                ShowControlBytes(main.name).c_str(), ShowControlBytes(main.location).c_str(),
                report.classPath[main.entry].setting.c_str(), version.c_str());
  } else {
    // searched false means the class could not be looked for, not that it is absent.
    std::printf("\nMain class %s: %s\n", ShowControlBytes(main.name).c_str(),
                main.searched ? "in no class-path entry" : "not found where it could be looked for");
  }
}


// What the code reaches from the main class: how far the walk went, what
// it could not check, and the classes it found missing, a few by name (the
// findings above group them; the JSON lists every one).
void PrintDependencies(const Dependencies& d) {
  // Nothing is printed when no walk was made.
  if (!d.walked) return;
  std::printf("\nFollowed from %s: %s classes reached, %s read from the class path, %s the "
              "runtime's own%s\n",
              ShowControlBytes(d.followedFrom).c_str(), WithThousands(d.classesReached).c_str(),
              WithThousands(d.classesRead).c_str(), WithThousands(d.runtimeClasses).c_str(),
              d.platformChecked ? (" (" + d.platformSource + ")").c_str() : "");
  // Without the runtime's own classes, platform classes were taken as present; their number is
  // printed so the gap is visible.
  if (!d.platformChecked) {
    std::printf("  the runtime's classes were not checked (%s): %s classes of the Java platform "
                "were taken as there\n",
                ShowControlBytes(d.platformNotChecked).c_str(),
                WithThousands(d.platformUnchecked).c_str());
  }
  if (!d.complete) std::printf("  not complete: %s\n", ShowControlBytes(DescribeWalkBound(d)).c_str());
  std::size_t shown = 0;
  for (const MissingClass& m : d.missing) {
    // Past the limit, one line gives how many missing classes were not printed, and the loop
    // stops; damaged classes below are all printed.
    if (++shown > kMostMissingClassesShown) {
      std::printf("  ... and %zu more missing (the JSON report lists every one)\n",
                  d.missing.size() - kMostMissingClassesShown);
      break;
    }
    std::string where;
    // Places outside the class path that hold the class, joined by commas.
    for (const std::string& f : m.foundIn) where += (where.empty() ? "" : ", ") + f;
    std::printf("  missing%s: %s, needed by %s%s\n", m.atStart ? " at the start" : "",
                ShowControlBytes(DottedClassName(m.name)).c_str(),
                ShowControlBytes(DottedClassName(m.neededBy)).c_str(),
                where.empty() ? "" : ("; at hand in " + ShowControlBytes(where)).c_str());
  }
  for (const DamagedClass& c : d.damaged) {
    std::printf("  cannot be loaded: %s from %s: %s\n", ShowControlBytes(DottedClassName(c.name)).c_str(),
                ShowControlBytes(c.place).c_str(), ShowControlBytes(DescribeDamaged(c)).c_str());
  }
  // The all-clear line also needs a complete walk, and its wording is narrower when platform
  // classes were not checked.
  if (d.missing.empty() && d.damaged.empty() && d.complete) {
    std::printf("  %s\n", d.platformChecked
                              ? "every class reached is on the class path or in the runtime"
                              : "every class reached outside the Java platform is on the "
                                "class path");
  }
}

void PrintDryRun(const DryRunReport& dry) {
  // Neither run nor given a reason means no dry run was asked for, so the whole section is left
  // out.
  if (!dry.ran && dry.whyNot.empty()) return;  // not asked about
  if (!dry.ran) {
    std::printf("\nDry run by the Java runtime: not run: %s\n", ShowControlBytes(dry.whyNot).c_str());
    return;
  }
  // The timeout is tested first, so an ended process's exit status is never given as the outcome.
  std::string outcome = dry.timedOut ? "did not end within " + std::to_string(kDryRunSeconds) +
                                           " s and was ended"
                        : dry.exitStatus == 0 ? "loaded the main class (exit status 0)"
                                              : "stopped (exit status " +
                                                    std::to_string(dry.exitStatus) + ")";
  std::printf("\nDry run by the Java runtime: %s, in %ld ms%s\n", outcome.c_str(),
              dry.milliseconds, dry.agrees ? "" : "; the check's own model disagrees");
  std::printf("  started: %s\n", ShowControlBytes(dry.command).c_str());
  // translated marks a command whose class path was rewritten for this system; the note explains
  // how.
  if (dry.translated) {
    std::printf("  (here the class path is given as this system's Java takes it: the entries "
                "as resolved above, joined by ':')\n");
  }
  for (const std::string& line : dry.errorLines) {
    std::printf("  | %s\n", ShowControlBytes(line).c_str());
  }
}

}  // namespace

const char* VerdictValue(const LaunchReport& report) {
  // Any status other than the three named ones reads as does-not-start.
  switch (report.ExitStatus()) {
    case LaunchReport::kStarts: return "starts";
    case LaunchReport::kStartsWithWarnings: return "starts-with-warnings";
    case LaunchReport::kCannotTell: return "cannot-tell";
    default: return "does-not-start";
  }
}

std::string Verdict(const LaunchReport& report) {
  std::size_t errors = report.findings.Count(Severity::Error);
  std::size_t warnings = report.findings.Count(Severity::Warning);
  // Cannot-tell is decided before errors are counted, and its line reports only warnings.
  if (report.ExitStatus() == LaunchReport::kCannotTell) {
    return "Verdict: whether the application will start cannot be told here (" +
           Counted(warnings, "warning") + "): a class it needs is only where the check could "
           "not look.";
  }
  // Errors outweigh warnings: 2 errors and 2 warnings give "(2 errors, 2 warnings)".
  if (errors > 0) {
    return "Verdict: the application will not start (" + Counted(errors, "error") +
           (warnings > 0 ? ", " + Counted(warnings, "warning") : "") + ").";
  }
  if (warnings > 0) {
    return "Verdict: the application will start, with " + Counted(warnings, "warning") +
           ": it may not do what was meant.";
  }
  return "Verdict: the application will start; nothing to warn about.";
}

std::string Summary(const LaunchReport& report) {
  std::string summary;
  // Severities come in a fixed order, each with its codes in the order Counts() yields them; a
  // severity with no findings is left out, and with none at all the result is "no findings".
  for (Severity severity : {Severity::Error, Severity::Warning, Severity::Info}) {
    std::size_t count = report.findings.Count(severity);
    if (count == 0) continue;
    std::string codes;
    for (const auto& [code, n] : report.findings.Counts()) {
      // A code is listed under the severity that SeverityOf gives it, not under that of its
      // individual findings.
      if (SeverityOf(code) == severity) codes += (codes.empty() ? "" : ", ") + std::string(CodeText(code));
    }
    summary += (summary.empty() ? "" : "; ") + Counted(count, SeverityName(severity)) + " (" +
               codes + ")";
  }
  return summary.empty() ? "no findings" : summary;
}

void PrintText(const LaunchReport& report) {
  // The header line appears only when the report carries a tool version.
  if (!report.version.empty()) {
    std::printf("brindoka-check %s on %s, %s\n", report.version.c_str(),
                ShowControlBytes(report.computer).c_str(), report.checkedAt.c_str());
  }
  // Verdict and summary come before everything else, as the first two lines a person reads.
  std::printf("%s\n%s\n", Verdict(report).c_str(), Summary(report).c_str());
  PrintFindings(report.findings);
  std::printf("\nStep by step:\n");
  if (report.shortcut) {
    const ShortcutReport& link = *report.shortcut;
    std::printf("Shortcut: %s\n  Target:   %s%s\n  Arguments: %s\n  Start in: %s\n\n",
                ShowControlBytes(link.path).c_str(), Shown(link.target).c_str(),
                link.targetIsLauncher ? " (the launcher)" : "", Shown(link.arguments).c_str(),
                Shown(link.startIn).c_str());
  }
  if (report.found) {
    std::printf("Settings file: %s\n", ShowControlBytes(report.settingsPath).c_str());
  } else {
    // Even without a file, the settings listing below still shows every setting with its default.
    std::printf("No settings file: %s cannot be read, so every setting takes its default.\n",
                ShowControlBytes(report.settingsPath).c_str());
  }
  std::printf("\nSettings in [Config]:\n");
  for (const SettingReport& s : report.settings) {
    std::string from = s.line != 0 ? "line " + std::to_string(s.line) : "default";
    std::printf("  %-10s  %-8s  %s\n", s.key.c_str(), from.c_str(), Shown(s.value).c_str());
  }
  std::printf("\nThe launcher asks the shell to start: %s\n", Shown(report.program).c_str());
  PrintProgram(report);
  std::printf("with the parameters: %s\n", ShowControlBytes(report.parameters).c_str());
  std::printf("\nThe Java runtime receives %zu arguments:\n", report.arguments.size());
  for (std::size_t i = 0; i < report.arguments.size(); ++i) {
    // Arguments are numbered from 1, in the order the runtime receives them.
    std::printf("  %2zu  %s\n", i + 1, Shown(report.arguments[i].text).c_str());
  }
  PrintClassPath(report);
  PrintDependencies(report.dependencies);
  PrintDryRun(report.dryRun);
}

}  // namespace brindoka
