/*
 * Builds a LaunchReport by following the launcher's own reading of one settings file. The file is
 * read once, the launcher's TakeSettings and ComposeParameters produce the command, and each
 * setting is paired with the line it came from. The checks then run in stages: a missing file ends
 * with CheckNoSettingsFile; otherwise repeats and near misses are found, the [Config] rules run
 * only when that section exists, and CheckStart and LinkCauses run last. ExitStatus turns the
 * findings into the verdict.
 */
#include "check/rules/launch_check.h"

#include <new>

#include "check/findings/finding_catalog.h"
#include "check/rules/launch_rules.h"
#include "check/rules/settings_check.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

void CheckSettingsAsWritten(const LaunchReport& report, std::size_t headerLine, Findings* out) {
  CheckMissing(report, headerLine, out);
  CheckArgumentShape(report, out);
  CheckApplicationArguments(report, out);
  CheckRuntimeOptions(report, out);
  CheckBatchProgram(report, report.Get(Setting::Javaw).line, out);
}

// Everything that needs the [Config] section.
void CheckSettings(LaunchReport* report, std::size_t headerLine, Findings* out) {
  // configLine is set first so that the rules can point at the header.
  report->configLine = headerLine;
  // Order matters: the class path is inspected, then the main class is located and walked from,
  // before any Check reads them.
  InspectClassPath(report);
  LocateMainClass(report);
  WalkFromMainClass(report);
  CheckClassPath(*report, out);
  CheckMainClass(*report, out);
  CheckDependencies(*report, out);
  CheckEncoding(*report, out);
  CheckSettingsAsWritten(*report, headerLine, out);
  CheckRepeatThatMends(report, out);
}

}  // namespace

// An error outranks everything, so kWillNotStart holds even when a class was not checked;
// ClassNotChecked without errors gives kCannotTell even when there are warnings.
int LaunchReport::ExitStatus() const {
  if (findings.Count(Severity::Error) > 0) return kWillNotStart;
  if (findings.Count(Code::ClassNotChecked) > 0) return kCannotTell;
  return findings.Count(Severity::Warning) > 0 ? kStartsWithWarnings : kStarts;
}

LaunchReport CheckLaunch(const std::string& settingsPath, const std::string& folder,
                         const std::string& shownFolder, bool folderOnly) {
  LaunchReport report;
  report.folderOnly = folderOnly;
  report.settingsPath = settingsPath;
  report.folder = folder;
  report.shownFolder = shownFolder.empty() ? folder : shownFolder;
  CheckedSettingsFile file;
  report.found = file.Read(settingsPath);  // one snapshot for every view below

  // The launcher's own lookups and composing, on the lines it would read.
  LaunchCommand command;
  TakeSettings(file.Document(), &command);
  // A false from ComposeParameters is reported as running out of memory, as the header says.
  if (!ComposeParameters(&command)) throw std::bad_alloc();
  std::vector<const IniLine*> entries;
  for (const SettingKey& setting : kSettingKeys) {
    EntryLocation location;
    bool found = file.Document().FindEntry(kSettingsSection, setting.key, &location);
    entries.push_back(found ? location.entryLine : nullptr);
  }
  // One entry per key in kSettingKeys order, then the section header last, so lines[i] is setting
  // i's line and lines.back() is the header's.
  entries.push_back(file.Document().FindSection(kSettingsSection));
  std::vector<std::size_t> lines = file.LinesOf(entries);
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    report.settings.push_back(
        {static_cast<Setting>(i), kSettingKeys[i].key, command.settings[i].CStr(), lines[i]});
    // A line of 0 means the default was taken; only then, and only when the file was read, are the
    // lines near the key looked for.
    if (lines[i] == 0 && report.found) {
      report.settings.back().nearLines = file.LinesNearKey(kSettingsSection, kSettingKeys[i].key);
    }
  }
  report.program = command.Program();
  report.parameters = command.parameters.CStr();
  report.arguments = SplitJavaArguments(report.parameters);
  report.mainClassArgument = MainClassIndex(report.arguments, kMainClassArgument);
  // With folderOnly the program is never looked up, so programFound.path stays empty.
  if (!folderOnly) FindTheProgram(&report);
  if (!report.found) {
    CheckNoSettingsFile(report, &report.findings);
    return report;
  }
  std::vector<std::string> keys;
  for (const SettingKey& setting : kSettingKeys) keys.push_back(setting.key);
  auto repeats = file.Repeats(kSettingsSection, keys);
  for (SettingReport& s : report.settings) s.repeats = repeats[s.key];
  file.NearMisses(kSettingsSection, keys, &report.findings);
  // A null last entry means there is no [Config] section, and none of the setting rules run.
  if (entries.back() != nullptr) CheckSettings(&report, lines.back(), &report.findings);
  CheckStart(report, &report.findings);
  LinkCauses(&report);
  // The world stays with the report; the jars it read are not held open.
  if (report.classes != nullptr) report.classes->Search().CloseJars();
  return report;
}

}  // namespace brindoka
