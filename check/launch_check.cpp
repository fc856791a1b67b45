#include "check/launch_check.h"

#include <sys/stat.h>

#include <cstring>

#include <algorithm>
#include <filesystem>
#include <new>

#include "check/paths.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// A blank between words: blanks at either end only widen the gaps between
// the command's words.
bool HoldsInnerBlank(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return first != std::string::npos &&
         text.substr(first, last - first + 1).find_first_of(" \t") != std::string::npos;
}

bool HoldsText(const std::string& value) {
  return value.find_first_not_of(" \t") != std::string::npos;
}

bool IsAbsolute(const std::string& path) {
  bool drive = path.size() >= 2 && path[1] == ':';
  return drive || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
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
  return EndsWithName(name, ".bat") || EndsWithName(name, ".cmd");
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

// Where each value that should become one argument stands in the parameter
// text, as ComposeParameters lays it out: the class path with its quotes,
// then mainclass, router and conf.
struct ValueSpan {
  std::size_t setting;  // its index in the report's settings (the class path: client's)
  std::size_t begin, end;
  bool holdsText;       // more than blanks
};

std::vector<ValueSpan> LayOutValues(const LaunchReport& report) {
  std::vector<ValueSpan> spans;
  auto value = [&](Setting setting) -> const std::string& {
    return report.settings[static_cast<std::size_t>(setting)].value;
  };
  std::size_t at = 11;  // after "-classpath "
  std::size_t length = 2 + 5;  // the quotes and the semicolons
  for (Setting entry : {Setting::Client, Setting::Lib, Setting::Soap, Setting::Xerces,
                        Setting::Mail, Setting::Activation}) {
    length += value(entry).size();
  }
  spans.push_back({0, at, at + length, true});
  at += length + 1;
  for (Setting word : {Setting::MainClass, Setting::Router, Setting::Conf}) {
    const std::string& text = value(word);
    spans.push_back({static_cast<std::size_t>(word), at, at + text.size(), HoldsText(text)});
    at += text.size() + 1;
  }
  return spans;
}

// Whether the span's value reaches Java as exactly one argument of its own.
bool ArrivesWhole(const std::vector<const JavaArgument*>& arguments, const ValueSpan& span) {
  return arguments.size() == 1 && arguments[0]->begin >= span.begin &&
         arguments[0]->end <= span.end;
}

// The arguments that take characters from the span.
std::vector<const JavaArgument*> ArgumentsFrom(const LaunchReport& report, const ValueSpan& span) {
  std::vector<const JavaArgument*> found;
  for (const JavaArgument& a : report.arguments) {
    if (a.begin < span.end && a.end > span.begin) found.push_back(&a);
  }
  return found;
}

std::string ListArguments(const std::vector<const JavaArgument*>& arguments) {
  std::string list;
  for (const JavaArgument* a : arguments) {
    list += (list.empty() ? "" : ", ") + ("\"" + ShowControlBytes(a->text) + "\"");
  }
  return list;
}

// The class path must reach Java as one argument, and mainclass, router and
// conf one each; what the characters are does not matter as long as they
// do (a conf quoted whole arrives whole).
void CheckArgumentShape(const LaunchReport& report, Findings* out) {
  for (const ValueSpan& span : LayOutValues(report)) {
    if (!span.holdsText) continue;
    std::vector<const JavaArgument*> arguments = ArgumentsFrom(report, span);
    if (ArrivesWhole(arguments, span)) continue;
    std::string becomes = arguments.empty() ? "no argument at all"
                          : arguments.size() == 1 ? "part of the argument " + ListArguments(arguments)
                                                  : std::to_string(arguments.size()) +
                                                        " arguments: " + ListArguments(arguments);
    // Blamed are the values that hold the quote or the blank; a value that
    // holds neither is only carried along by another one.
    bool classPath = span.setting == 0;
    for (std::size_t i = classPath ? 0 : span.setting; i <= (classPath ? 5 : span.setting); ++i) {
      const SettingReport& s = report.settings[i];
      bool quote = s.value.find('"') != std::string::npos;
      if (!quote && (classPath || !HoldsInnerBlank(s.value))) continue;
      std::string what = classPath ? "class-path entry \"" + s.key + "\"" : "\"" + s.key + "\"";
      out->Add({quote ? "quote-in-value" : "blank-in-argument", s.line,
                what + (quote ? " holds a double quote" : " holds a blank") + ", so the Java "
                    "runtime receives " + (classPath ? "the class path" : "it") + " as " + becomes,
                quote ? "remove the double quote, or quote the whole value and nothing else"
                      : "remove the blanks, or give the class one word and the rest elsewhere"});
    }
  }
}

// Options the Java runtime takes only before the main class: -X..., -D with a
// value, the agents and the splash screen, and the few that stand alone or
// take a ':' (-ea, -ea:com.example...).
bool LooksLikeRuntimeOption(const std::string& argument) {
  auto startsWith = [&](const char* prefix) {
    return argument.compare(0, std::strlen(prefix), prefix) == 0;
  };
  for (const char* prefix : {"-X", "-javaagent:", "-agentlib:", "-agentpath:", "-splash:",
                             "--add-opens", "--add-exports", "--add-modules"}) {
    if (startsWith(prefix)) return true;
  }
  if (startsWith("-D") && argument.find('=') != std::string::npos) return true;
  for (const char* option : {"-ea", "-da", "-esa", "-dsa", "-enableassertions",
                             "-disableassertions", "-verbose", "-server", "-client"}) {
    std::size_t length = std::strlen(option);
    if (startsWith(option) && (argument.size() == length || argument[length] == ':')) return true;
  }
  return false;
}

// The setting whose value an argument came from, or none.
const SettingReport* SourceOf(const LaunchReport& report, const JavaArgument& argument) {
  for (const ValueSpan& span : LayOutValues(report)) {
    if (argument.begin < span.end && argument.end > span.begin && span.setting != 0) {
      return &report.settings[span.setting];
    }
  }
  return nullptr;
}

// The application's arguments: everything after -classpath, its value and
// the main class.
void CheckApplicationArguments(const LaunchReport& report, Findings* out) {
  for (std::size_t i = 3; i < report.arguments.size(); ++i) {
    const JavaArgument& a = report.arguments[i];
    const SettingReport* source = SourceOf(report, a);
    std::size_t line = source != nullptr ? source->line : 0;
    std::string from = source != nullptr ? " (from \"" + source->key + "\")" : "";
    if (a.wildcard) {
      out->Add({"wildcard-in-argument", line,
                "the argument \"" + ShowControlBytes(a.text) + "\"" + from +
                    " holds * or ? outside quotes: the Java launcher replaces it with the names "
                    "of the matching files in the folder the launcher starts in",
                "put the value between double quotes, or avoid * and ?"});
    }
    if (LooksLikeRuntimeOption(a.text)) {
      out->Add({"runtime-option-as-argument", line,
                "\"" + ShowControlBytes(a.text) + "\"" + from +
                    " comes after the main class, so Java hands it to the application, not to "
                    "the runtime",
                "give runtime options in the JAVA_TOOL_OPTIONS environment variable instead"});
    }
  }
}

// The six entries as the Java runtime takes them: from the class-path
// argument it receives when that arrives whole, else the values as written.
std::vector<std::string> ClassPathAsReceived(const LaunchReport& report) {
  std::vector<std::string> entries;
  const ValueSpan classPath = LayOutValues(report).front();
  std::vector<const JavaArgument*> arguments = ArgumentsFrom(report, classPath);
  if (ArrivesWhole(arguments, classPath)) {
    std::string text = arguments[0]->text;
    for (std::size_t from = 0;;) {
      std::size_t semicolon = text.find(';', from);
      entries.push_back(text.substr(from, semicolon - from));
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
  }
  if (entries.size() != 6) {
    entries.clear();
    for (std::size_t i = 0; i < 6; ++i) entries.push_back(report.settings[i].value);
  }
  return entries;
}

void InspectClassPath(LaunchReport* report) {
  std::vector<std::string> paths = ClassPathAsReceived(*report);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ClassPathEntry entry = InspectEntry(paths[i], report->folder);
    entry.setting = report->settings[i].key;
    entry.line = report->settings[i].line;
    report->classPath.push_back(std::move(entry));
  }
}

void CheckClassPath(const LaunchReport& report, Findings* out) {
  for (const ClassPathEntry& e : report.classPath) {
    std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
    switch (e.kind) {
      case EntryKind::Missing:
        out->Add({"class-path-entry-missing", e.line, what + " is not there",
                  IsAbsolute(e.path) ? "correct the path"
                                     : "correct the path; it is taken relative to the folder "
                                       "the launcher starts in"});
        break;
      case EntryKind::NotAnArchive:
        out->Add({"class-path-entry-not-a-jar", e.line,
                  what + " is no readable jar: " + e.problem + "; the Java runtime skips it",
                  "replace it with the intact jar"});
        break;
      case EntryKind::Wildcard:
        if (e.jars.empty()) {
          out->Add({"class-path-wildcard-empty", e.line,
                    what + " stands for every .jar in its folder, and there is none",
                    "correct the folder, or put the jars there"});
        }
        break;
      case EntryKind::Unreachable:
        out->Add({"class-path-share-unreachable", e.line,
                  what + " lies on the network share " + e.problem +
                      ", which cannot be reached from here, so whether it is there is not known",
                  "check that the share is reachable for the user who starts the launcher "
                  "(mapped drives are not seen by other sessions)"});
        break;
      case EntryKind::NotChecked:
        out->Add({"class-path-entry-not-checked", e.line,
                  what + " is a drive or network path, which cannot be looked at here",
                  "run brindoka-check.exe on the PC itself to check it"});
        break;
      default:
        break;
    }
  }
}

// The main class as Java receives it (the argument after the class path),
// loaded and validated as the runtime does before it runs anything.
void CheckMainClass(LaunchReport* report, Findings* out) {
  const SettingReport& setting = report->settings[static_cast<std::size_t>(Setting::MainClass)];
  if (report->arguments.size() < 3 || !HoldsText(setting.value)) return;
  report->mainClass = FindMainClass(report->arguments[2].text, report->classPath, report->folder,
                                    report->runtime.featureRelease, report->runtime.version);
  const MainClass& main = report->mainClass;
  for (const std::string& skipped : main.skipped) {
    out->Add({"class-path-manifest-entry-skipped", setting.line,
              skipped + "; the Java runtime skips it",
              "nothing, unless a class the application needs is only there"});
  }
  if (main.problem) {
    out->Add({main.problem->code, setting.line, main.problem->message, main.problem->fix});
  }
  if (!main.searched || main.found) return;
  std::string near;
  for (const std::string& candidate : main.candidates) near += (near.empty() ? "" : ", ") + candidate;
  out->Add({"main-class-not-found", setting.line,
            "the main class " + main.name + " is in no class-path entry, so Java stops with "
                "\"Could not find or load main class\"" +
                (near.empty() ? "" : "; near names: " + near),
            near.empty() ? "correct mainclass, or add the jar that holds it to the class path"
                         : "correct mainclass to the exact name, letter case included"});
}

void CheckSettingsAsWritten(const LaunchReport& report, std::size_t headerLine, Findings* out) {
  CheckMissing(report, headerLine, out);
  CheckArgumentShape(report, out);
  CheckApplicationArguments(report, out);
  CheckBatchProgram(report, report.settings.back().line, out);
}

// The program as the shell takes it: a value quoted whole is unquoted.
std::string ProgramName(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

void FindTheProgram(LaunchReport* report) {
  report->programFound = FindProgram(ProgramName(report->program), report->folder);
  if (!report->programFound.path.empty()) {
    report->runtime = DescribeRuntime(report->programFound.path);
  }
}

// Why the program is not found, as far as can be told.
std::string WhyNotFound(const LaunchReport& report) {
  std::string name = ProgramName(report.program);
  std::size_t blank = name.find(' ');
  if (blank != std::string::npos && !FindProgram(name.substr(0, blank), report.folder).path.empty()) {
    return "the setting holds a program and nothing else, so \"" + name +
           "\" names no file: what follows the blank is part of the name";
  }
  std::string local = name;
#ifndef _WIN32
  for (char& c : local) c = c == '\\' ? '/' : c;
#endif
  if (IsFolder(IsAbsolute(local) ? local : report.folder + "/" + local)) {
    return "\"" + name + "\" names a folder, not a program";
  }
  return name.find_first_of("\\/") != std::string::npos
             ? "there is no file " + name
             : "the shell's search (its App Paths key, the folder the launcher starts in, "
               "the system folders and PATH) finds no " + name;
}

void CheckProgram(const LaunchReport& report, Findings* out) {
  const SettingReport& javaw = report.settings.back();
  if (report.program.empty() || !report.programFound.path.empty()) return;
  out->Add({"program-not-found", javaw.line,
            "the program \"" + report.program + "\" is not found: " + WhyNotFound(report) +
                ", so nothing starts",
            "name the Java runtime's javaw.exe with its folder, e.g. "
            "javaw=C:\\Program Files\\Java\\jre\\bin\\javaw.exe; runtime options go in "
            "JAVA_TOOL_OPTIONS"});
}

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
    for (unsigned point : points) meant += point < 0x100 ? static_cast<char>(point) : '?';
    out->Add({"utf8-in-value", s.line,
              "the value of \"" + s.key + "\" is saved as UTF-8: \"" + meant +
                  "\" reaches the Java runtime as the ANSI code page reads its bytes, under "
                  "Windows-1252 \"" + s.value + "\"",
              "save the file as ANSI (in Notepad: Save As, Encoding ANSI)"});
  }
}

// Files beside the missing settings file whose names are near misses of
// its name: "Brindoka.Ini.txt" (Notepad's default), "Brindoka.ini.ini",
// "Brindoka.Ini " and, where names are case-sensitive, "brindoka.ini".
std::vector<std::string> NearMissNames(const std::string& settingsPath) {
  PathParts parts = SplitPath(settingsPath);
  std::string folder = parts.folder.empty() ? "." : parts.folder;
  std::vector<std::string> near;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string candidate = it->path().filename().string();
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

void CheckNoSettingsFile(const LaunchReport& report, Findings* out) {
  std::vector<std::string> near = NearMissNames(report.settingsPath);
  std::string names;
  for (const std::string& n : near) names += (names.empty() ? "\"" : ", \"") + n + "\"";
  std::string where = " in " + report.shownFolder;
  std::string name = SplitPath(report.settingsPath).name;
  out->Add({"no-settings-file", 0,
            "there is no settings file " + name + where +
                ", so every setting takes its default and no class is named; the launcher "
                "reads the folder it is started in (a shortcut's \"Start in\"), not its own" +
                (near.empty() ? "" : "; beside it: " + names),
            near.empty() ? "put Brindoka.Ini in the folder the launcher starts in, or set the "
                           "shortcut's \"Start in\" to the folder that holds it"
                         : "rename " + names + " to Brindoka.Ini (Notepad adds .txt unless "
                           "\"Save as type\" is \"All files\")"});
}

// Everything that needs the [Config] section.
void CheckSettings(LaunchReport* report, std::size_t headerLine, Findings* out) {
  InspectClassPath(report);
  CheckClassPath(*report, out);
  CheckMainClass(report, out);
  CheckEncoding(*report, out);
  CheckSettingsAsWritten(*report, headerLine, out);
}

// What stops the start whether or not the file holds a [Config].
void CheckStart(const LaunchReport& report, Findings* out) {
  const SettingReport& program = report.settings.back();
  if (program.value.empty()) {
    out->Add({"empty-program", program.line, "\"javaw\" is empty, so no program is started",
              "delete the line to start javaw, or name the program"});
  }
  CheckProgram(report, out);
  const SettingReport& mainClass = report.settings[static_cast<std::size_t>(Setting::MainClass)];
  if (!HoldsText(mainClass.value)) {
    out->Add({"main-class-empty", mainClass.line,
              "\"mainclass\" is empty, so the Java runtime has no class to run",
              "name the class to run: mainclass=com.example.Main"});
  }
}

}  // namespace

int LaunchReport::ExitStatus() const {
  if (findings.Count(Severity::Error) > 0) return 2;
  return findings.Count(Severity::Warning) > 0 ? 1 : 0;
}

LaunchReport CheckLaunch(const std::string& settingsPath, const std::string& folder,
                         const std::string& shownFolder) {
  LaunchReport report;
  report.settingsPath = settingsPath;
  report.folder = folder;
  report.shownFolder = shownFolder.empty() ? folder : shownFolder;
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
  report.arguments = SplitJavaArguments(report.parameters);
  FindTheProgram(&report);
  if (!report.found) {
    CheckNoSettingsFile(report, &report.findings);
    return report;
  }
  std::vector<std::string> keys;
  for (const SettingKey& setting : kSettingKeys) keys.push_back(setting.key);
  file.NearMisses(kSettingsSection, keys, &report.findings);
  if (entries.back() != nullptr) CheckSettings(&report, lines.back(), &report.findings);
  CheckStart(report, &report.findings);
  return report;
}

}  // namespace brindoka
