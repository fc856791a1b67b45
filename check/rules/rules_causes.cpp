#include "check/rules/launch_rules.h"

#include "check/findings/finding_catalog.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

bool IsOneOf(Code code, std::initializer_list<Code> codes) {
  for (Code c : codes) {
    if (code == c) return true;
  }
  return false;
}

// Findings that keep the line they stand on from being read.
bool KeepsItsLineUnread(const Finding& f) {
  return IsOneOf(f.code, {Code::KeyNearMiss, Code::BracketEntryEndsSection, Code::EntryBeforeHeader});
}

// Findings that keep the lines below them from being read.
bool KeepsLinesBelowUnread(const Finding& f) {
  return IsOneOf(f.code, {Code::HeaderNearMiss, Code::SecondConfigSection, Code::BracketEntryEndsSection});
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
  const SettingReport& s = report.Get(setting);
  if (s.line != 0) return -1;
  for (std::size_t line : s.nearLines) {
    int cause = CauseOfLine(findings, line);
    if (cause >= 0) return cause;
  }
  return -1;
}

int FirstOf(const std::vector<Finding>& findings, std::initializer_list<Code> codes) {
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (IsOneOf(findings[i].code, codes)) return static_cast<int>(i);
  }
  return -1;
}

// What keeps the first class-path setting that seems set at its default.
int CauseOfClassPath(const LaunchReport& report, const std::vector<Finding>& findings) {
  for (Setting s : kClassPathSettings) {
    int cause = CauseOfSetting(report, findings, s);
    if (cause >= 0) return cause;
  }
  return -1;
}

// The cause of one finding among the others; -1 for a cause of its own.
int CauseOf(const LaunchReport& report, const std::vector<Finding>& findings, std::size_t index) {
  const Finding& f = findings[index];
  int whole = FirstOf(findings, {Code::Utf16File});
  if (whole >= 0) return static_cast<std::size_t>(whole) == index ? -1 : whole;
  Code code = f.code;
  if (code == Code::NoConfigSection) return FirstOf(findings, {Code::HeaderNearMiss});
  int section = FirstOf(findings, {Code::NoConfigSection});
  // Without [Config], what the header near miss hides, or else the missing
  // section itself.
  auto orSection = [&](int cause) {
    if (cause >= 0 || section < 0) return cause;
    int header = FirstOf(findings, {Code::HeaderNearMiss});
    return header >= 0 ? header : section;
  };
  if (code == Code::MainClassEmpty) return orSection(CauseOfSetting(report, findings, Setting::MainClass));
  if (code == Code::ProgramNotFound) {
    int cause = CauseOfSetting(report, findings, Setting::Javaw);
    const SettingReport& javaw = report.Get(Setting::Javaw);
    return cause >= 0 || javaw.nearLines.empty() ? cause : orSection(-1);
  }
  if (code == Code::SettingNotSet) return CauseOfSetting(report, findings, Setting::Router);
  if (code == Code::SettingLeftEmpty) {
    int cause = CauseOfClassPath(report, findings);
    for (Setting s : {Setting::Conf, Setting::Router}) {
      if (cause < 0) cause = CauseOfSetting(report, findings, s);
    }
    return cause;
  }
  // A later value that would work: the repeat is the cause of what the
  // line read breaks.
  for (const auto& [read, repeat] : report.mendingRepeats) {
    bool brokenByIt = f.line == read && code != Code::DryRunFailed &&
                      (f.severity == Severity::Error ||
                       IsOneOf(code, {Code::ClassPathEntryMissing, Code::ClassPathEntryNotAJar}));
    if (!brokenByIt) continue;
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (findings[i].code == Code::RepeatedKey && findings[i].line == repeat) {
        return static_cast<int>(i);
      }
    }
  }
  // A value cut by the line limit names what is not there: the long line
  // is the cause.
  if (IsOneOf(code, {Code::ClassPathEntryMissing, Code::ClassPathEntryNotAJar,
                     Code::MainClassNotFound, Code::ProgramNotFound}) && f.line != 0) {
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (findings[i].code == Code::LongLine && findings[i].line == f.line) {
        return static_cast<int>(i);
      }
    }
  }
  if (IsOneOf(code, {Code::MainClassNotFound, Code::SuperclassNotFound, Code::MethodTypeNotFound})) {
    // At hand, and an empty setting puts it on the class path: its own fix.
    AtHandFix fix = ClassAtHandFix(report);
    if (fix.setting != nullptr && !fix.replacesBroken) return -1;
  }
  if (IsOneOf(code, {Code::MainClassNotFound, Code::SuperclassNotFound, Code::MethodTypeNotFound})) {
    // A quote that splits the class path or the main class comes first.
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (findings[i].code != Code::QuoteInValue) continue;
      for (const SettingReport& s : report.settings) {
        bool carriesClass = IsClassPathSetting(s.setting) || s.setting == Setting::MainClass;
        if (carriesClass && s.line != 0 && s.line == findings[i].line) return static_cast<int>(i);
      }
    }
    int entry = FirstOf(findings, {Code::ClassPathEntryMissing, Code::ClassPathEntryNotAJar,
                                   Code::ClassPathWildcardEmpty, Code::ClassPathShareUnreachable,
                                   Code::ClassPathFolderOfJars, Code::ManifestClassPathMissing});
    return entry >= 0 ? entry : CauseOfClassPath(report, findings);
  }
  // A class the code reaches is missing because the entry that should put
  // its jar on the class path names a jar that is not there: the fix of
  // both writes that entry's line.
  if (IsOneOf(code, {Code::ClassMissingAfterStart, Code::ClassMissingAtStart}) && !f.edits.empty()) {
    for (std::size_t i = 0; i < findings.size(); ++i) {
      if (IsOneOf(findings[i].code, {Code::ClassPathEntryMissing, Code::ClassPathEntryNotAJar}) &&
          findings[i].line == f.edits.front().line) {
        return static_cast<int>(i);
      }
    }
  }
  if (code == Code::DryRunFailed) {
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
