#include "check/rules/launch_rules.h"

#include <algorithm>

#include "check/base/near_names.h"
#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/java/class_finder.h"
#include "check/platform/platform.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// The names in a folder here; `files` only files, else all but files.
std::vector<std::string> NamesIn(const std::string& local, bool files) {
  std::vector<std::string> names;
  for (const FolderItem& item : ListFolder(local)) {
    if ((item.kind == PathKind::File) == files) names.push_back(item.name);
  }
  return names;
}

// The entry's folder part and name, as written.
PathParts Written(const ClassPathEntry& e) {
  PathParts parts = SplitPath(e.path);
  return parts;
}

std::string Join(const std::string& folder, const std::string& name, const std::string& path) {
  if (folder.empty()) return name;
  char separator = path.find('/') != std::string::npos && path.find('\\') == std::string::npos ? '/' : '\\';
  return folder + (folder.back() == '/' || folder.back() == '\\' ? "" : std::string(1, separator)) + name;
}

// A class-path entry that is not there: why, and what to write instead
// when one name beside it is nearer than the rest.
// The broken entry the main class at hand should take the place of: the
// fix that writes it, when this is that entry.
bool MendWithTheMainClass(const LaunchReport& report, const SettingReport& s, Finding* finding) {
  AtHandFix fix = ClassAtHandFix(report);
  if (!fix.replacesBroken || fix.setting != &s) return false;
  finding->message += "; " + report.classNeeded + ", which the start needs, is in " + fix.value;
  finding->fix = SetSettingFix(report, s, fix.value);
  finding->edits = SetSetting(report, s, fix.value);
  return true;
}

void MissingEntry(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                  Findings* out) {
  std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
  PathParts parts = Written(e);
  std::string localFolder = parts.folder.empty() ? report.folder : LocalPath(parts.folder, report.folder);
  bool folderThere = IsFolder(localFolder);
  if (parts.name.find_first_of("*?") != std::string::npos) {
    std::string wildcard = Join(parts.folder, "*", e.path);
    bool jars = folderThere && !JarsOf(localFolder).empty();
    Finding finding{Code::ClassPathEntryMissing, e.line,
                    what + " is not there: Java expands only a lone * (" + wildcard +
                        ", every .jar in the folder), not a pattern such as " + parts.name,
                    jars ? WriteSettingFix(s, wildcard) : "write the folder followed by \\*",
                    jars ? WriteSetting(s, wildcard) : std::vector<LineEdit>{}};
    if (!jars) MendWithTheMainClass(report, s, &finding);
    out->Add(std::move(finding));
    return;
  }
  if (!folderThere) {
    Finding finding{Code::ClassPathEntryMissing, e.line,
                    what + " is not there: its folder " + parts.folder + " is missing",
                    "correct the path, or create " + parts.folder + " and put " + parts.name +
                        " in it; relative paths are taken from the folder the launcher starts in"};
    MendWithTheMainClass(report, s, &finding);
    out->Add(std::move(finding));
    return;
  }
  std::vector<std::string> near = NearestNames(parts.name, NamesIn(localFolder, true));
  std::vector<std::string> folders = NearestNames(parts.name, NamesIn(localFolder, false));
  near.insert(near.end(), folders.begin(), folders.end());
  std::string beside;
  for (const std::string& n : near) beside += (beside.empty() ? "" : ", ") + Join(parts.folder, n, e.path);
  bool one = near.size() == 1 && s.line != 0;
  std::string replacement = one ? Join(parts.folder, near[0], e.path) : "";
  std::string where = parts.folder.empty() ? "the folder the launcher starts in" : parts.folder;
  Finding finding{Code::ClassPathEntryMissing, e.line,
                  what + " is not there" + (beside.empty() ? "" : "; beside it: " + beside),
                  one ? WriteSettingFix(s, replacement)
                      : "put " + parts.name + " in " + where + ", or correct the path" +
                            (IsAbsolute(e.path) ? "" : " (relative paths are taken from the "
                                                       "folder the launcher starts in)"),
                  one ? WriteSetting(s, replacement) : std::vector<LineEdit>{}};
  MendWithTheMainClass(report, s, &finding);
  out->Add(std::move(finding));
}

// A wildcard that stands for no jar: its folder holds none, or is missing;
// a folder beside it whose name is near and that holds jars is what was
// meant.
void WildcardEmpty(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                   Findings* out) {
  std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
  std::string folder = e.path.substr(0, e.path.size() - 1);
  bool there = folder.empty() || IsFolder(LocalPath(folder, report.folder));
  Finding finding{Code::ClassPathWildcardEmpty, e.line,
                  what + " stands for every .jar in its folder, and " +
                      (there ? "there is none" : "the folder " + folder + " is missing"),
                  there ? "put the jars in " + folder : "correct the folder's name, or create it"};
  if (!there) {
    PathParts parts = SplitPath(folder.substr(0, folder.size() - 1));
    std::string parent = parts.folder.empty() ? report.folder : LocalPath(parts.folder, report.folder);
    for (const std::string& near : NearestNames(parts.name, NamesIn(parent, false))) {
      if (JarsOf(parent + kFolderSeparator + near).empty()) continue;
      std::string meant = Join(parts.folder, near, e.path) + folder.back() + "*";
      finding.message += "; beside it: " + Join(parts.folder, near, e.path) + ", which holds jars";
      if (s.line != 0) {
        finding.fix = WriteSettingFix(s, meant);
        finding.edits = WriteSetting(s, meant);
      }
      break;
    }
  }
  out->Add(std::move(finding));
}

// A folder entry that holds jars and no classes: Java searches the folder,
// not the jars in it.
void FolderOfJars(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                  Findings* out) {
  std::string local = LocalPath(e.path, report.folder);
  std::vector<std::string> jars = JarsOf(local);
  if (jars.empty() || !NamesIn(local, false).empty()) return;
  for (const std::string& name : NamesIn(local, true)) {
    if (EndsWithName(name, ".class")) return;
  }
  std::string wildcard = Join(e.path, "*", e.path);
  out->Add({Code::ClassPathFolderOfJars, e.line,
            "class-path entry \"" + e.setting + "\" (" + e.path + ") is a folder holding " +
                std::to_string(jars.size()) + (jars.size() == 1 ? " jar" : " jars") +
                " and no classes: Java searches the folder for classes, not the jars in it",
            WriteSettingFix(s, wildcard), WriteSetting(s, wildcard)});
}

// Classes the start needs that are in no place the check could read, while
// some places could not be looked at: whether it starts cannot be told.
void NotChecked(const MainClass& main, const SettingReport& setting, Findings* out) {
  std::string classes, places;
  for (const std::string& c : main.undecided) classes += (classes.empty() ? "" : ", ") + c;
  for (const std::string& p : main.notLookedAt) places += (places.empty() ? "" : ", ") + p;
  std::string first = main.undecided.front();
  std::string file = first;
  for (char& c : file) c = c == '.' ? '/' : c;
  out->Add({Code::ClassNotChecked, setting.line,
            "the start needs " + classes + ", which " +
                (main.undecided.size() == 1 ? "is" : "are") + " in no place the check could "
                "read; the check could not look at " + places + ", so whether the application "
                "starts cannot be told here",
            "run brindoka-check.exe on the PC itself, as the user who starts the application; "
            "or see by hand that one of " + places + " holds " + file + ".class (for a jar: "
            "jar tf JAR | findstr " + file + ".class)"});
}

}  // namespace

void InspectClassPath(LaunchReport* report) {
  std::vector<std::string> paths = ClassPathAsReceived(*report);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const SettingReport& setting = report->Get(kClassPathSettings[i]);
    ClassPathEntry entry = InspectEntry(paths[i], report->folder);
    entry.setting = setting.key;
    entry.line = setting.line;
    report->classPath.push_back(std::move(entry));
  }
}

void CheckClassPath(const LaunchReport& report, Findings* out) {
  for (const ClassPathEntry& e : report.classPath) {
    std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
    const SettingReport& s = report.Get(kClassPathSettings[static_cast<std::size_t>(&e - &report.classPath[0])]);
    switch (e.kind) {
      case EntryKind::Missing:
        MissingEntry(report, e, s, out);
        break;
      case EntryKind::Folder:
        FolderOfJars(report, e, s, out);
        break;
      case EntryKind::NotAnArchive: {
        Finding finding{Code::ClassPathEntryNotAJar, e.line,
                        what + " is no readable jar: " + e.problem + "; the Java runtime skips it",
                        "replace it with the intact jar"};
        MendWithTheMainClass(report, s, &finding);
        out->Add(std::move(finding));
        break;
      }
      case EntryKind::Wildcard:
        if (e.jars.empty()) WildcardEmpty(report, e, s, out);
        break;
      case EntryKind::Unreachable:
        out->Add({Code::ClassPathShareUnreachable, e.line,
                  what + " lies on the network share " + e.problem +
                      ", which cannot be reached from here, so whether it is there is not known",
                  "check that the share is reachable for the user who starts the launcher "
                  "(mapped drives are not seen by other sessions)"});
        break;
      case EntryKind::NotChecked:
        out->Add({Code::ClassPathEntryNotChecked, e.line,
                  what + " is a drive or network path, which cannot be looked at here",
                  "run brindoka-check.exe on the PC itself to check it"});
        break;
      default:
        break;
    }
  }
}

namespace {

// The word Java takes for the main class; empty when there is none, or it
// is an option the runtime does not know.
std::string MainClassWord(const LaunchReport& report) {
  if (report.arguments.size() <= report.mainClassArgument ||
      !HoldsText(report.Get(Setting::MainClass).value)) {
    return "";
  }
  const std::string& word = report.arguments[report.mainClassArgument].text;
  return word[0] == '-' && !ChangesTheStart(word) ? "" : word;
}

}  // namespace

void LocateMainClass(LaunchReport* report) {
  std::string word = MainClassWord(*report);
  if (word.empty()) return;
  report->mainClass = FindMainClass(word, report->classPath, report->folder,
                                    report->runtime.featureRelease, report->runtime.version);
  const MainClass& main = report->mainClass;
  std::string internal;
  if (!main.found && main.searched) {
    internal = word;
    std::replace(internal.begin(), internal.end(), '.', '/');
  } else if (main.problem) {
    internal = main.problem->missing;
  }
  if (internal.empty()) return;
  report->classAtHand = ClassFinder(report->folder).Holders(internal);
  report->classNeeded = internal;
  std::replace(report->classNeeded.begin(), report->classNeeded.end(), '/', '.');
}

std::vector<LineEdit> SetSetting(const LaunchReport& report, const SettingReport& setting,
                                 const std::string& value) {
  if (setting.line != 0) return WriteSetting(setting, value);
  if (report.configLine == 0) return {};
  return {{LineEdit::Kind::InsertAfter, report.configLine, setting.key + "=" + value}};
}

std::string SetSettingFix(const LaunchReport& report, const SettingReport& setting,
                          const std::string& value) {
  if (setting.line != 0) return WriteSettingFix(setting, value);
  return "add the line " + setting.key + "=" + value + " under [Config] (line " +
         std::to_string(report.configLine) + ")";
}

AtHandFix ClassAtHandFix(const LaunchReport& report) {
  AtHandFix fix;
  if (report.classAtHand.empty() || report.configLine == 0) return fix;
  fix.value = report.classAtHand.front();
  for (Setting entry : kClassPathSettings) {
    if (!HoldsText(report.Get(entry).value)) {
      fix.setting = &report.Get(entry);
      return fix;
    }
  }
  for (const ClassPathEntry& e : report.classPath) {
    if (e.kind == EntryKind::Missing || e.kind == EntryKind::NotAnArchive) {
      fix.setting = &report.Get(kClassPathSettings[static_cast<std::size_t>(&e - &report.classPath[0])]);
      fix.replacesBroken = fix.setting->line != 0;
      if (!fix.replacesBroken) fix.setting = nullptr;
      return fix;
    }
  }
  return fix;
}

namespace {

// A jar whose entries all stand under one extra folder (built by
// "jar cf app.jar classes" rather than from inside classes): the class is
// there under a longer name, and rebuilding the jar mends it.
void BuiltFromTheWrongFolder(const MainClass& main, Finding* finding) {
  for (const std::string& candidate : main.candidates) {
    std::size_t in = candidate.find(" (in ");
    std::string name = candidate.substr(0, in);
    if (in == std::string::npos || name.size() <= main.name.size() + 1 ||
        name.compare(name.size() - main.name.size() - 1, std::string::npos, "." + main.name) != 0) {
      continue;
    }
    std::string folder = name.substr(0, name.size() - main.name.size() - 1);
    std::replace(folder.begin(), folder.end(), '.', '/');
    std::string jar = candidate.substr(in + 5, candidate.size() - in - 6);
    finding->message += "; " + jar + " holds it under the extra folder " + folder + "/: the "
                        "jar was built from the folder above its classes";
    finding->fix = "build " + jar + " again from inside " + folder + ": jar cf " +
                   SplitPath(jar).name + " -C " + folder + " .";
    finding->edits.clear();
    return;
  }
}

// A class the start needs that is at hand in the folder: where, and the
// setting that puts it on the class path when an empty one can.
void SayWhereItIs(const LaunchReport& report, Finding* finding) {
  if (report.classAtHand.empty()) return;
  std::string holders;
  for (const std::string& h : report.classAtHand) holders += (holders.empty() ? "" : ", ") + h;
  finding->message += "; " + report.classNeeded + " is at hand in " + holders +
                      ", which no entry names";
  AtHandFix fix = ClassAtHandFix(report);
  if (fix.setting != nullptr && !fix.replacesBroken) {
    finding->fix = SetSettingFix(report, *fix.setting, fix.value);
    finding->edits = SetSetting(report, *fix.setting, fix.value);
  }
}

}  // namespace

// A mainclass= set twice, the first (read) one failing where a later one
// would start: the fix is to delete the first, and the repeat is the cause.
void CheckRepeatThatMends(LaunchReport* report, Findings* out) {
  const SettingReport& setting = report->Get(Setting::MainClass);
  const MainClass& main = report->mainClass;
  bool fails = main.problem.has_value() || (!main.found && main.searched);
  if (!fails || setting.line == 0) return;
  for (const auto& [line, value] : setting.repeats) {
    std::string word = value.substr(0, value.find_first_of(" \t"));
    if (word.empty()) continue;
    MainClass later = FindMainClass(word, report->classPath, report->folder,
                                    report->runtime.featureRelease, report->runtime.version);
    if (!later.found || later.problem) continue;
    if (out->Refix(Code::RepeatedKey, line,
                   "delete line " + std::to_string(setting.line) + ", the one that is read: " +
                       "the value on line " + std::to_string(line) + " is the one that starts",
                   {{LineEdit::Kind::Delete, setting.line, ""}})) {
      report->mendingRepeat = line;
    }
    return;
  }
}

// The main class as Java receives it (the argument after the class path),
// loaded and validated as the runtime does before it runs anything.
void CheckMainClass(const LaunchReport& report, Findings* out) {
  const SettingReport& setting = report.Get(Setting::MainClass);
  if (report.arguments.size() <= report.mainClassArgument || !HoldsText(setting.value)) return;
  const std::string& word = report.arguments[report.mainClassArgument].text;
  if (MainClassWord(report).empty()) {
    out->Add({Code::RuntimeOptionUnknown, setting.line,
              "\"" + ShowControlBytes(word) + "\" comes before the main class, so the Java "
              "launcher takes it as a runtime option, and it is none the runtime knows: it "
              "stops with \"Unrecognized option\" before it loads any class",
              "correct the option's spelling, or remove it from mainclass="});
    return;
  }
  const MainClass& main = report.mainClass;
  // A class the start needs is nowhere: what a manifest names and is not
  // there is the likely cause, no longer only worth knowing.
  bool needed = !report.classNeeded.empty();
  for (const std::string& skipped : main.skipped) {
    if (!needed) {
      out->Add({Code::ClassPathManifestEntrySkipped, setting.line,
                skipped + "; the Java runtime skips it",
                "nothing, unless a class the application needs is only there"});
      continue;
    }
    std::string fix = "put the jar where the manifest names it, or correct the manifest's "
                      "Class-Path and build the jar again";
    for (const std::string& holder : report.classAtHand) {
      fix = "the class " + report.classNeeded + " is in " + holder + ": put that jar where "
            "the manifest names it, or correct the manifest's Class-Path";
      break;
    }
    out->Add({Code::ManifestClassPathMissing, setting.line,
              skipped + ", and " + report.classNeeded + ", which the start needs, is in no "
              "class-path entry: it may be what that place should hold", fix});
  }
  if (main.problem) {
    const MainClassProblem& problem = *main.problem;
    bool edit = !problem.mainClass.empty() && setting.line != 0;
    Finding finding{problem.code, setting.line, problem.message,
                    edit ? WriteSettingFix(setting, problem.mainClass) : problem.fix,
                    edit ? WriteSetting(setting, problem.mainClass) : std::vector<LineEdit>{}};
    if (!problem.missing.empty()) SayWhereItIs(report, &finding);
    out->Add(std::move(finding));
  }
  if (!main.undecided.empty()) NotChecked(main, setting, out);
  if (!main.searched || main.found) return;
  std::string near;
  for (const std::string& candidate : main.candidates) near += (near.empty() ? "" : ", ") + candidate;
  bool edit = !main.nearest.empty() && setting.line != 0;
  Finding finding{Code::MainClassNotFound, setting.line,
                  "the main class " + main.name + " is in no class-path entry, so Java stops "
                      "with \"Could not find or load main class\"" +
                      (near.empty() ? "" : "; near names: " + near),
                  edit ? WriteSettingFix(setting, main.nearest)
                  : near.empty() ? "correct mainclass=, or add the jar that holds it to the class path"
                                 : "correct mainclass= to the exact name, letter case included",
                  edit ? WriteSetting(setting, main.nearest) : std::vector<LineEdit>{}};
  SayWhereItIs(report, &finding);
  BuiltFromTheWrongFolder(main, &finding);
  out->Add(std::move(finding));
}

}  // namespace brindoka
