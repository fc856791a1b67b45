// The main class's rules: where it is (and, when no entry holds it or a
// class it needs, where that is at hand), what stops it, and what a
// repeated mainclass= would mend.
#include <algorithm>

#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/java/class_finder.h"
#include "check/rules/launch_rules.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// Classes the start needs that are in no place the check could read, while
// some places could not be looked at: whether it starts cannot be told.
void NotChecked(const MainClass& main, const SettingReport& setting, Findings* out) {
  std::string classes, places;
  for (const std::string& c : main.undecided) classes += (classes.empty() ? "" : ", ") + c;
  for (const std::string& p : main.notLookedAt) places += (places.empty() ? "" : ", ") + p;
  std::string file = main.undecided.front();
  std::replace(file.begin(), file.end(), '.', '/');
  out->Add({Code::ClassNotChecked, setting.line,
            "the start needs " + classes + ", which " +
                (main.undecided.size() == 1 ? "is" : "are") + " in no place the check could "
                "read; the check could not look at " + places + ", so whether the application "
                "starts cannot be told here",
            "run brindoka-check.exe on the PC itself, as the user who starts the application; "
            "or see by hand that one of " + places + " holds " + file + ".class (for a jar: "
            "jar tf JAR | findstr " + file + ".class)"});
}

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

ClassWorld& ClassWorldOf(const LaunchReport& report) {
  if (report.classes == nullptr) {
    // Only what the folder decides: no runtime, so no release either.
    bool runtime = !report.folderOnly;
    report.classes = std::make_shared<ClassWorld>(
        report.classPath, report.folder, runtime ? report.runtime.localHome : "",
        runtime ? report.runtime.featureRelease : 0, ClassBounds{}, ClassFileParts::Outline,
        kSettingsFileName);
  }
  return *report.classes;
}

void LocateMainClass(LaunchReport* report) {
  std::string word = MainClassWord(*report);
  if (word.empty()) return;
  ClassWorld& world = ClassWorldOf(*report);
  report->mainClass = FindMainClass(word, &world);
  const MainClass& main = report->mainClass;
  std::string internal;
  if (!main.found && main.searched) {
    internal = word;
    std::replace(internal.begin(), internal.end(), '.', '/');
  } else if (main.stop && main.stop->rule == MainClassRule::ClassMissing) {
    internal = main.stop->className;
  }
  if (internal.empty()) return;
  const ClassFinder& finder = world.Finder();
  report->classAtHand = finder.Holders(internal);
  report->finderSkipped = finder.Skipped();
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
  if (!report.finderSkipped.empty()) {
    finding->message += "; the search of the folder for it left out " + report.finderSkipped;
  }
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

namespace {

// Whether a later value of a setting would work where the one read does
// not: a main class that loads, a class-path entry that is a jar or a
// folder, a program that is found.
bool WouldWork(const LaunchReport& report, Setting setting, const std::string& value) {
  if (setting == Setting::MainClass) {
    std::string word = value.substr(0, value.find_first_of(" \t"));
    if (word.empty()) return false;
    MainClass later = FindMainClass(word, &ClassWorldOf(report));
    return later.found && !later.stop;
  }
  if (setting == Setting::Javaw) return !FindProgram(value, report.folder).path.empty();
  EntryKind kind = InspectEntry(value, report.folder).kind;
  return kind == EntryKind::Archive || kind == EntryKind::Folder;
}

bool Fails(const LaunchReport& report, Setting setting) {
  if (setting == Setting::MainClass) {
    const MainClass& main = report.mainClass;
    return main.stop.has_value() || (!main.found && main.searched);
  }
  if (setting == Setting::Javaw) {
    return !report.program.empty() && report.programFound.path.empty() && !report.folderOnly;
  }
  for (std::size_t i = 0; i < report.classPath.size(); ++i) {
    if (kClassPathSettings[i] != setting) continue;
    EntryKind kind = report.classPath[i].kind;
    return kind == EntryKind::Missing || kind == EntryKind::NotAnArchive;
  }
  return false;
}

}  // namespace

// A setting given twice, the first (read) one failing where a later one
// would work: the fix is to delete the first, and the repeat is the cause
// of what the first one breaks.
void CheckRepeatThatMends(LaunchReport* report, Findings* out) {
  for (const SettingReport& setting : report->settings) {
    if (setting.line == 0 || setting.repeats.empty() || !Fails(*report, setting.setting)) continue;
    for (const auto& [line, value] : setting.repeats) {
      if (!WouldWork(*report, setting.setting, value)) continue;
      if (out->Refix(Code::RepeatedKey, line,
                     "delete line " + std::to_string(setting.line) + ", the one that is read: " +
                         "the value on line " + std::to_string(line) + " is the one that works",
                     {{LineEdit::Kind::Delete, setting.line, ""}})) {
        report->mendingRepeats.push_back({setting.line, line});
      }
      break;
    }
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
  if (std::optional<MainClassProblem> stopped = MainClassProblemOf(report)) {
    const MainClassProblem& problem = *stopped;
    bool edit = !problem.mainClass.empty() && setting.line != 0;
    Finding finding{problem.code, setting.line, problem.message,
                    edit ? WriteSettingFix(setting, problem.mainClass) : problem.fix,
                    edit ? WriteSetting(setting, problem.mainClass) : std::vector<LineEdit>{}};
    if (main.stop->rule == MainClassRule::ClassMissing) SayWhereItIs(report, &finding);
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
