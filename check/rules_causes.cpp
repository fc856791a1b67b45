#include "check/launch_rules.h"

#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

bool IsOneOf(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes) {
    if (code == c) return true;
  }
  return false;
}

// Findings that keep the line they stand on from being read.
bool KeepsItsLineUnread(const Finding& f) {
  return IsOneOf(f.code, {"key-near-miss", "bracket-entry-ends-section", "entry-before-header"});
}

// Findings that keep the lines below them from being read.
bool KeepsLinesBelowUnread(const Finding& f) {
  return IsOneOf(f.code, {"header-near-miss", "second-config-section", "bracket-entry-ends-section"});
}

// What keeps a line from being read: a finding on it, else the nearest one
// above it that heads an unread block. -1 when none.
int CauseOfLine(const std::vector<Finding>& findings, std::size_t line) {
  int block = -1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    if (f.line == line && KeepsItsLineUnread(f)) return static_cast<int>(i);
    if (f.line != 0 && f.line <= line && KeepsLinesBelowUnread(f) &&
        (block < 0 || findings[static_cast<std::size_t>(block)].line < f.line)) {
      block = static_cast<int>(i);
    }
  }
  return block;
}

// What keeps a setting at its default although the file seems to set it.
int CauseOfSetting(const LaunchReport& report, const std::vector<Finding>& findings,
                   Setting setting) {
  const SettingReport& s = report.settings[static_cast<std::size_t>(setting)];
  if (s.line != 0) return -1;
  for (std::size_t line : s.nearLines) {
    int cause = CauseOfLine(findings, line);
    if (cause >= 0) return cause;
  }
  return -1;
}

int FirstOf(const std::vector<Finding>& findings, std::initializer_list<const char*> codes) {
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (IsOneOf(findings[i].code, codes)) return static_cast<int>(i);
  }
  return -1;
}

// What keeps the first class-path setting that seems set at its default.
int CauseOfClassPath(const LaunchReport& report, const std::vector<Finding>& findings) {
  for (Setting s : {Setting::Client, Setting::Lib, Setting::Soap, Setting::Xerces, Setting::Mail,
                    Setting::Activation}) {
    int cause = CauseOfSetting(report, findings, s);
    if (cause >= 0) return cause;
  }
  return -1;
}

// The cause of one finding among the others; -1 for a cause of its own.
int CauseOf(const LaunchReport& report, const std::vector<Finding>& findings, std::size_t index) {
  const Finding& f = findings[index];
  int whole = FirstOf(findings, {"utf16-file"});
  if (whole >= 0) return static_cast<std::size_t>(whole) == index ? -1 : whole;
  const std::string& code = f.code;
  if (code == "no-config-section") return FirstOf(findings, {"header-near-miss"});
  int section = FirstOf(findings, {"no-config-section"});
  // Without [Config], what the header near miss hides, or else the missing
  // section itself.
  auto orSection = [&](int cause) {
    if (cause >= 0 || section < 0) return cause;
    int header = FirstOf(findings, {"header-near-miss"});
    return header >= 0 ? header : section;
  };
  if (code == "main-class-empty") return orSection(CauseOfSetting(report, findings, Setting::MainClass));
  if (code == "program-not-found") {
    int cause = CauseOfSetting(report, findings, Setting::Javaw);
    const SettingReport& javaw = report.settings.back();
    return cause >= 0 || javaw.nearLines.empty() ? cause : orSection(-1);
  }
  if (code == "setting-not-set") return CauseOfSetting(report, findings, Setting::Router);
  if (code == "setting-left-empty") {
    int cause = CauseOfClassPath(report, findings);
    for (Setting s : {Setting::Conf, Setting::Router}) {
      if (cause < 0) cause = CauseOfSetting(report, findings, s);
    }
    return cause;
  }
  if (IsOneOf(code, {"main-class-not-found", "superclass-not-found", "method-type-not-found"})) {
    // A quote that splits the class path or the main class comes first.
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (findings[i].code != "quote-in-value") continue;
      for (std::size_t s = 0; s <= static_cast<std::size_t>(Setting::MainClass); ++s) {
        if (s != static_cast<std::size_t>(Setting::Conf) && report.settings[s].line != 0 &&
            report.settings[s].line == findings[i].line) {
          return static_cast<int>(i);
        }
      }
    }
    int entry = FirstOf(findings, {"class-path-entry-missing", "class-path-entry-not-a-jar",
                                   "class-path-wildcard-empty", "class-path-share-unreachable",
                                   "class-path-folder-of-jars"});
    return entry >= 0 ? entry : CauseOfClassPath(report, findings);
  }
  if (code == "dry-run-failed") {
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (i != index && findings[i].severity == Severity::Error) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

void LinkCauses(LaunchReport* report) {
  Findings& findings = report->findings;
  const std::vector<Finding>& kept = findings.Kept();
  std::vector<int> causes;
  for (std::size_t i = 0; i < kept.size(); ++i) causes.push_back(CauseOf(*report, kept, i));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (causes[i] >= 0) findings.SetCause(i, kept[static_cast<std::size_t>(causes[i])]);
  }
  findings.PutCausesFirst();
}

}  // namespace brindoka
