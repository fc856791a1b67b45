#include "check/rules/launch_rules.h"

#include <algorithm>

#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// The code points of text when it is UTF-8 with at least one character
// beyond ASCII; empty otherwise.
std::vector<unsigned> Utf8CodePoints(const std::string& text) {
  std::vector<unsigned> points;
  bool beyondAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3
                       : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return {};
    unsigned point = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return {};
      point = point << 6 | (next & 0x3F);
    }
    if ((length == 2 && point < 0x80) || (length == 3 && point < 0x800)) return {};  // overlong
    beyondAscii = beyondAscii || length > 1;
    points.push_back(point);
    i += length;
  }
  return beyondAscii ? points : std::vector<unsigned>{};
}


// Files beside the missing settings file whose names are near misses of
// its name: "Brindoka.Ini.txt" (Notepad's default), "Brindoka.ini.ini",
// "Brindoka.Ini " and, where names are case-sensitive, "brindoka.ini".
std::vector<std::string> NearMissNames(const std::string& settingsPath) {
  PathParts parts = SplitPath(settingsPath);
  std::string folder = parts.folder.empty() ? "." : parts.folder;
  std::vector<std::string> near;
  for (const FolderItem& item : ListFolder(folder)) {
    const std::string& candidate = item.name;
    std::string trimmed = candidate.substr(0, candidate.find_last_not_of(" .") + 1);
    if (candidate != parts.name &&
        (SameName(trimmed, parts.name) || StartsWithName(candidate, parts.name + ".") ||
         StartsWithName(candidate, parts.name + " "))) {
      near.push_back(candidate);
    }
  }
  std::sort(near.begin(), near.end());
  return near;
}

}  // namespace

std::vector<LineEdit> WriteSetting(const SettingReport& setting, const std::string& value) {
  if (setting.line == 0) return {};
  return {{LineEdit::Kind::Replace, setting.line, setting.key + "=" + value}};
}

std::string WriteSettingFix(const SettingReport& setting, const std::string& value) {
  return "write line " + std::to_string(setting.line) + " as " + setting.key + "=" + value;
}

// Settings the section does not set take their defaults, empty but for
// javaw. An empty class-path entry changes nothing; a missing router
// shifts conf into its place.
void CheckMissing(const LaunchReport& report, std::size_t headerLine, Findings* out) {
  auto missing = [&](Setting setting) {
    return report.Get(setting).line == 0;
  };
  if (missing(Setting::Router) && !missing(Setting::Conf)) {
    out->Add({Code::SettingNotSet, headerLine,
              "\"router\" is not set in [Config], so it adds no argument and conf's value "
              "arrives as the application's first argument",
              "add the line router= with the value meant under [Config]"});
  }
  std::string names, lines;
  std::vector<LineEdit> edits;
  for (const SettingReport& s : report.settings) {
    bool reported = s.setting == Setting::Javaw || s.setting == Setting::MainClass ||
                    (s.setting == Setting::Router && !missing(Setting::Conf));
    if (s.line != 0 || reported) continue;
    names += (names.empty() ? "\"" : ", \"") + s.key + "\"";
    lines += (lines.empty() ? "" : " and ") + s.key + "=";
    edits.push_back({LineEdit::Kind::InsertAfter, headerLine, s.key + "="});
  }
  if (edits.empty()) return;
  bool one = edits.size() == 1;
  out->Add({Code::SettingLeftEmpty, headerLine,
            names + (one ? " is" : " are") + " not set in [Config], so " +
                (one ? "it is" : "they are") + " empty",
            "nothing; to leave " + std::string(one ? "it" : "them") + " empty on purpose, add " +
                lines + " under [Config]",
            edits});
}

// The launcher hands over bytes in the ANSI code page: a value saved as
// UTF-8 arrives as the code page reads those bytes. Texts here are bytes in
// that code page (Windows-1252 where Western European), so the value as
// meant is written one byte a character, and its bytes as they stand are
// what the code page shows.
void CheckEncoding(const LaunchReport& report, Findings* out) {
  for (const SettingReport& s : report.settings) {
    std::vector<unsigned> points = Utf8CodePoints(s.value);
    if (points.empty()) continue;
    std::string meant;
    bool representable = true;
    for (unsigned point : points) {
      representable = representable && point < 0x100;
      meant += point < 0x100 ? static_cast<char>(point) : '?';
    }
    out->Add({Code::Utf8InValue, s.line,
              "the value of \"" + s.key + "\" is saved as UTF-8: \"" + meant +
                  "\" reaches the Java runtime as the ANSI code page reads its bytes, under "
                  "Windows-1252 \"" + s.value + "\"",
              "save the file as ANSI (in Notepad: Save As, Encoding ANSI)",
              representable ? WriteSetting(s, meant) : std::vector<LineEdit>{}});
  }
}

// A settings file that is there but is not read: a folder of that name,
// something that is no file, or a file the user cannot read.
bool CheckUnreadableSettingsFile(const LaunchReport& report, Findings* out) {
  PathKind kind = KindOf(report.settingsPath);
  if (kind == PathKind::None) return false;
  std::string name = SplitPath(report.settingsPath).name;
  std::string where = name + " in " + report.shownFolder;
  if (kind == PathKind::Folder) {
    out->Add({Code::SettingsFileUnreadable, 0,
              where + " is a folder, not a file, so the launcher reads no settings and every "
              "setting takes its default",
              "remove or rename the folder " + name + ", and put the settings file in its place"});
  } else if (kind == PathKind::Other) {
    out->Add({Code::SettingsFileUnreadable, 0,
              where + " is no ordinary file (a device or a pipe), so the launcher reads no "
              "settings and every setting takes its default",
              "put an ordinary settings file named " + name + " in its place"});
  } else {
    out->Add({Code::SettingsFileUnreadable, 0,
              where + " is there but cannot be read (its permissions, or a program that holds "
              "it locked), so every setting takes its default",
              "give the users who start the application read access to the file itself "
              "(icacls \"" + report.settingsPath + "\" /grant Users:R): a good copy put over "
              "it keeps its permissions"});
  }
  return true;
}

void CheckNoSettingsFile(const LaunchReport& report, Findings* out) {
  if (CheckUnreadableSettingsFile(report, out)) return;
  std::vector<std::string> near = NearMissNames(report.settingsPath);
  std::string names;
  for (const std::string& n : near) names += (names.empty() ? "\"" : ", \"") + n + "\"";
  std::string where = " in " + report.shownFolder;
  std::string name = SplitPath(report.settingsPath).name;
  out->Add({Code::NoSettingsFile, 0,
            "there is no settings file " + name + where +
                ", so every setting takes its default and no class is named; the launcher "
                "reads the folder it is started in (a shortcut's \"Start in\"), not its own" +
                (near.empty() ? "" : "; beside it: " + names),
            near.empty() ? "put Brindoka.Ini in the folder the launcher starts in, or set the "
                           "shortcut's \"Start in\" to the folder that holds it"
                         : "rename " + names + " to Brindoka.Ini (Notepad adds .txt unless "
                           "\"Save as type\" is \"All files\")"});
}

}  // namespace brindoka
