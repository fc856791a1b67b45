// brindoka-check: tells what Brindoka.exe would start from a settings file,
// and why, so that a broken file can be mended without guessing. The
// launcher itself stays silent; this is its voice.
//   brindoka-check [--json] [FOLDER | SETTINGS-FILE]
//   brindoka-check --version
// Exit status: 0 a complete command and nothing to warn about, 1 warnings,
// 2 no settings file found, 3 wrong usage, 4 out of memory, 5 the report
// could not be written.
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "check/check_platform.h"
#include "check/launch_check.h"
#include "launcher/launch_sequence.h"

namespace {

using brindoka::LaunchReport;
using brindoka::ShowControlBytes;

constexpr int kUsageError = 3;
constexpr int kOutOfMemory = 4;
constexpr int kNotWritten = 5;

// The folder part of a path, and the name after it ("" and the path when it
// has no folder part).
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

// 1234567 as "1,234,567".
std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// A value between double quotes, with tabs and other control bytes spelled
// out and blanks at either end counted, so that nothing hides.
std::string Shown(const std::string& value) {
  std::string out = "\"" + brindoka::ShowControlBytes(value) + "\"";
  std::size_t leading = 0, trailing = 0;
  while (leading < value.size() && value[leading] == ' ') ++leading;
  while (trailing < value.size() - leading && value[value.size() - 1 - trailing] == ' ') {
    ++trailing;
  }
  if (leading > 0 || trailing > 0) {
    out += " (" + std::to_string(leading) + " blank(s) before, " +
           std::to_string(trailing) + " after)";
  }
  return out;
}

void PrintText(const LaunchReport& report) {
  if (report.found) {
    std::printf("Settings file: %s\n", ShowControlBytes(report.settingsPath).c_str());
  } else {
    std::printf("No settings file: %s cannot be read, so every setting takes its default.\n",
                ShowControlBytes(report.settingsPath).c_str());
  }
  std::printf("\nSettings in [Config]:\n");
  for (const brindoka::SettingReport& s : report.settings) {
    std::string from = s.line != 0 ? "line " + std::to_string(s.line) : "default";
    std::printf("  %-10s  %-8s  %s\n", s.key.c_str(), from.c_str(), Shown(s.value).c_str());
  }
  std::printf("\nThe launcher asks the shell to start: %s\n", Shown(report.program).c_str());
  std::printf("with the parameters: %s\n", ShowControlBytes(report.parameters).c_str());
  std::printf("\nThe Java runtime receives %zu arguments:\n", report.arguments.size());
  for (std::size_t i = 0; i < report.arguments.size(); ++i) {
    std::printf("  %2zu  %s\n", i + 1, Shown(report.arguments[i]).c_str());
  }
  if (report.warnings.Empty()) {
    std::printf("\n%s\n", report.found ? "No warnings." : "");
    return;
  }
  std::printf("\nWarnings:\n");
  std::map<std::string, std::size_t> shown;
  for (const brindoka::Warning& w : report.warnings.Kept()) {
    std::string where = w.line != 0 ? "line " + std::to_string(w.line) : "file";
    std::printf("  %s: %s\n  %*s  fix: %s\n", where.c_str(), ShowControlBytes(w.message).c_str(),
                static_cast<int>(where.size()), "", ShowControlBytes(w.fix).c_str());
    std::size_t count = report.warnings.Count(w.code);
    if (++shown[w.code] == brindoka::Findings::kKeptPerCode && count > shown[w.code]) {
      std::printf("  %*s  and %s more lines like it\n", static_cast<int>(where.size()), "",
                  WithThousands(count - shown[w.code]).c_str());
    }
  }
}

// JSON text: bytes from 0x80 up are written as the characters of the same
// number, so the output is always valid, whatever the file's code page.
std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void PrintJson(const LaunchReport& report) {
  std::printf("{\n  \"settingsFile\": %s,\n  \"found\": %s,\n  \"folder\": %s,\n",
              Json(report.settingsPath).c_str(), report.found ? "true" : "false",
              Json(report.folder).c_str());
  std::printf("  \"settings\": [");
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    const brindoka::SettingReport& s = report.settings[i];
    std::printf("%s\n    {\"key\": %s, \"value\": %s, \"line\": %zu, \"default\": %s}",
                i ? "," : "", Json(s.key).c_str(), Json(s.value).c_str(), s.line,
                s.line == 0 ? "true" : "false");
  }
  std::printf("\n  ],\n  \"program\": %s,\n  \"parameters\": %s,\n  \"arguments\": [",
              Json(report.program).c_str(), Json(report.parameters).c_str());
  for (std::size_t i = 0; i < report.arguments.size(); ++i) {
    std::printf("%s%s", i ? ", " : "", Json(report.arguments[i]).c_str());
  }
  // A few warnings of each code, and how many there were of each.
  const std::vector<brindoka::Warning>& warnings = report.warnings.Kept();
  std::printf("],\n  \"warnings\": [");
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const brindoka::Warning& w = warnings[i];
    std::printf("%s\n    {\"code\": %s, \"line\": %zu, \"message\": %s, \"fix\": %s}",
                i ? "," : "", Json(w.code).c_str(), w.line, Json(w.message).c_str(),
                Json(w.fix).c_str());
  }
  std::printf("%s],\n  \"warningCounts\": {", warnings.empty() ? "" : "\n  ");
  bool first = true;
  for (const auto& [code, count] : report.warnings.Counts()) {
    std::printf("%s%s: %zu", first ? "" : ", ", Json(code).c_str(), count);
    first = false;
  }
  std::printf("},\n  \"status\": %d\n}\n", report.ExitStatus());
}

int Usage() {
  std::fprintf(stderr,
               "usage: brindoka-check [--json] [FOLDER | SETTINGS-FILE]\n"
               "       brindoka-check --version\n"
               "Shows what Brindoka.exe would start from the settings file in FOLDER\n"
               "(default: the current folder) or from SETTINGS-FILE, and warns about\n"
               "lines that do not mean what they seem to.\n"
               "Exit status: 0 all well, 1 warnings, 2 no settings file, 3 usage,\n"
               "4 out of memory, 5 the report could not be written.\n");
  return kUsageError;
}

// Moves into the folder the launcher would start in and names the settings
// file there, so the file and the class path are taken as the launcher
// takes them, whatever characters the folder's name holds. Empty when the
// target cannot be reached.
std::string EnterTarget(const std::string& target) {
  if (brindoka::IsFolder(target)) {
    return brindoka::EnterFolder(target) ? brindoka::kSettingsFileName : "";
  }
  auto [folder, name] = SplitPath(target);
  if (!folder.empty() && !brindoka::EnterFolder(folder)) return "";
  return brindoka::NarrowFileName(name);
}

int Check(const std::string& target, bool json) {
  std::string path = EnterTarget(target);
  LaunchReport report = brindoka::CheckLaunch(path, ".");
  report.folder = brindoka::CurrentFolder();
  report.settingsPath =
      path.empty() ? target : report.folder + brindoka::kFolderSeparator + path;
  if (json) {
    PrintJson(report);
  } else {
    PrintText(report);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "brindoka-check: the report could not be written\n");
    return kNotWritten;
  }
  return report.ExitStatus();
}

}  // namespace

namespace brindoka {

int RunCheck(const std::vector<std::string>& arguments) {
  bool json = false;
  std::string target;
  for (const std::string& argument : arguments) {
    if (argument == "--json") {
      json = true;
    } else if (argument == "--version") {
      std::printf("brindoka-check %s\n", BRINDOKA_VERSION);
      return std::fflush(stdout) == 0 ? 0 : kNotWritten;
    } else if (argument == "--help" || argument == "-h" || argument == "/?" ||
               !target.empty()) {
      return Usage();
    } else {
      target = argument;
    }
  }
  if (target.empty()) target = ".";
  try {
    return Check(target, json);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "brindoka-check: out of memory while checking %s; the launcher, which keeps\n"
                 "less of the file, may run out too, and then it starts nothing\n",
                 target.c_str());
    return kOutOfMemory;
  }
}

}  // namespace brindoka
