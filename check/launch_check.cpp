#include "check/launch_check.h"

#include <sys/stat.h>

#include <cstring>

#include <algorithm>
#include <new>

#include "launcher/launch_sequence.h"
#include "launcher/argument_list.h"

namespace brindoka {
namespace {

bool IsClassPathEntry(Setting setting) {
  return static_cast<std::size_t>(setting) <= static_cast<std::size_t>(Setting::Activation);
}

// A blank between words: blanks at either end only widen the gaps between
// the command's words.
bool HoldsInnerBlank(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return first != std::string::npos &&
         text.substr(first, last - first + 1).find_first_of(" \t") != std::string::npos;
}

bool IsAbsolute(const std::string& path) {
  bool drive = path.size() >= 2 && path[1] == ':';
  return drive || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

// Whether a class-path entry names something that exists, taken as the
// launcher's Java runtime would: relative to the folder it starts in.
bool EntryExists(const std::string& entry, const std::string& folder) {
  std::string path = IsAbsolute(entry) ? entry : folder + "/" + entry;
#ifndef _WIN32
  if (entry.size() >= 2 && entry[1] == ':') return true;  // a Windows drive: not checkable here
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
#endif
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// Settings the section does not set take their defaults: empty, but for
// javaw, whose default is the one most files rely on.
void CheckMissing(const LaunchReport& report, std::size_t headerLine, Findings* out) {
  std::string missing;
  std::size_t count = 0;
  for (const SettingReport& s : report.settings) {
    if (s.line == 0 && s.key != kSettingKeys.back().key) {
      missing += (missing.empty() ? "\"" : ", \"") + s.key + "\"";
      ++count;
    }
  }
  if (count == 0) return;
  out->Add({"setting-not-set", headerLine,
            missing + (count == 1 ? " is" : " are") + " not set in [Config], so " +
                (count == 1 ? "it is" : "they are") + " empty",
            "add a line key=value under [Config] for each"});
}

// The shell hands a batch file to cmd.exe, which reads its command line by
// rules of its own: these characters run commands, redirect or expand.
constexpr char kCmdSpecials[] = "&|<>^%";

bool IsBatchFile(const std::string& program) {
  std::string name = program;
  while (!name.empty() && (name.back() == ' ' || name.back() == '"')) name.pop_back();
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".bat" || ending == ".cmd";
}

void CheckBatchProgram(const LaunchReport& report, std::size_t line, Findings* out) {
  if (!IsBatchFile(report.program)) return;
  std::string found;
  for (char c : report.parameters) {
    if (std::strchr(kCmdSpecials, c) != nullptr && found.find(c) == std::string::npos) {
      found += found.empty() ? "" : " ";
      found += c;
    }
  }
  std::string holders;
  for (const SettingReport& s : report.settings) {
    if (s.value.find_first_of(kCmdSpecials) != std::string::npos) {
      holders += (holders.empty() ? " (in \"" : ", \"") + s.key + "\"";
    }
  }
  if (!holders.empty()) holders += ")";
  out->Add({"batch-program", line,
            "\"javaw\" names a batch file, which the shell runs through cmd.exe: " +
                (found.empty() ? std::string("none of & | < > ^ % is in the parameters now, but "
                                             "cmd.exe would act on any of them")
                               : "cmd.exe acts on " + found + " in the parameters" + holders +
                                     ", running, redirecting or expanding what follows"),
            "name javaw.exe itself, or keep & | < > ^ % out of every value"});
}

void CheckSettings(const LaunchReport& report, std::size_t headerLine, Findings* out) {
  CheckMissing(report, headerLine, out);
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const SettingReport& s = report.settings[i];
    auto setting = static_cast<Setting>(i);
    bool set = s.line != 0;
    if (s.value.find('"') != std::string::npos) {
      out->Add({"quote-in-value", s.line,
                "the value of \"" + s.key + "\" holds a double quote, which changes "
                "how the command's words are grouped",
                "remove the double quote"});
    }
    bool wordSetting = setting == Setting::MainClass || setting == Setting::Router ||
                       setting == Setting::Conf;
    if (wordSetting && HoldsInnerBlank(s.value)) {
      out->Add({"blank-in-argument", s.line,
                "the value of \"" + s.key + "\" holds a blank, so the Java runtime "
                "receives it as several arguments",
                "remove the blanks, or give the class one word and the rest elsewhere"});
    }
    if (set && s.value.empty() && (setting == Setting::MainClass || setting == Setting::Javaw)) {
      bool javaw = setting == Setting::Javaw;
      out->Add({javaw ? "empty-program" : "main-class-empty", s.line,
                javaw ? "\"javaw\" is empty, so no program is started"
                      : "\"mainclass\" is empty, so the Java runtime has no class to run",
                javaw ? "delete the line to start javaw, or name the program"
                      : "name the class to run"});
    }
    if (IsClassPathEntry(setting) && !s.value.empty() && !EntryExists(s.value, report.folder)) {
      out->Add({"class-path-entry-missing", s.line,
                "class-path entry \"" + s.key + "\" names " + s.value + ", which is not there",
                IsAbsolute(s.value)
                    ? "correct the path"
                    : "correct the path; it is taken relative to the folder the launcher "
                      "starts in"});
    }
  }
  CheckBatchProgram(report, report.settings.back().line, out);
}

}  // namespace

int LaunchReport::ExitStatus() const {
  if (!found) return 2;
  return warnings.Empty() ? 0 : 1;
}

LaunchReport CheckLaunch(const std::string& settingsPath, const std::string& folder) {
  LaunchReport report;
  report.settingsPath = settingsPath;
  report.folder = folder;
  CheckedSettingsFile file;
  report.found = file.Read(settingsPath);  // one snapshot for every view below

  // The launcher's own lookups and composing, on the lines it would read.
  LaunchCommand command;
  TakeSettings(file.Document(), &command);
  if (!ComposeParameters(&command)) throw std::bad_alloc();
  std::vector<const IniLine*> entries;
  for (const SettingKey& setting : kSettingKeys) {
    EntryLocation location;
    bool found = file.Document().FindEntry(kSettingsSection, setting.key, &location);
    entries.push_back(found ? location.entryLine : nullptr);
  }
  entries.push_back(file.Document().FindSection(kSettingsSection));
  std::vector<std::size_t> lines = file.LinesOf(entries);
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    report.settings.push_back({kSettingKeys[i].key, command.settings[i].CStr(), lines[i]});
  }
  report.program = command.Program();
  report.parameters = command.parameters.CStr();
  bool splitFailed = false;
  report.arguments = SplitArguments(report.parameters, &splitFailed);
  if (splitFailed) throw std::bad_alloc();
  if (!report.found) return report;

  std::vector<std::string> keys;
  for (const SettingKey& setting : kSettingKeys) keys.push_back(setting.key);
  file.NearMisses(kSettingsSection, keys, &report.warnings);
  if (entries.back() != nullptr) CheckSettings(report, lines.back(), &report.warnings);
  return report;
}

}  // namespace brindoka
