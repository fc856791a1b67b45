// What the launcher will start from a settings file, and why: the same
// reading and composing as the launcher's run, with each setting traced to
// its line and the near misses explained. Used by brindoka-check.
//
// Which setting is which, and where each lands in the command, is the
// launcher's own knowledge (launcher/launch_sequence.h: Setting,
// kClassPathSettings, kWordSettings); the report reads a setting with
// Get(Setting::MainClass), and the arguments Java receives by the places
// below, never by a number of its own.
#ifndef BRINDOKA_CHECK_RULES_LAUNCH_CHECK_H
#define BRINDOKA_CHECK_RULES_LAUNCH_CHECK_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/findings/finding.h"
#include "check/java/class_path.h"
#include "check/java/class_world.h"
#include "check/java/dependency_walk.h"
#include "check/java/java_arguments.h"
#include "check/java/java_runtime.h"
#include "check/java/main_class.h"
#include "check/java/runtime_options.h"
#include "check/platform/platform.h"
#include "check/rules/dry_run.h"
#include "launcher/launch_sequence.h"

namespace brindoka {

// Where the launcher's words land among the arguments the Java runtime
// receives, when each arrives whole: -classpath, the class path, the main
// class (or runtime options before it: LaunchReport::mainClassArgument),
// then the application's arguments.
constexpr std::size_t kClassPathArgument = 1;
constexpr std::size_t kMainClassArgument = 2;
constexpr std::size_t kFirstApplicationArgument = 3;

struct SettingReport {
  Setting setting;
  std::string key;
  std::string value;
  std::size_t line;  // 0: the default was taken
  // When the default was taken: the lines that look as if they set it but
  // are not read (a key near miss, a line under a header near miss...).
  std::vector<std::size_t> nearLines = {};
  // Later lines that set it again, never read: their lines and values.
  std::vector<std::pair<std::size_t, std::string>> repeats = {};
};

// The shortcut the launcher was checked through, when it was.
struct ShortcutReport {
  std::string path;
  std::string target;
  std::string arguments;
  std::string startIn;
  bool targetIsLauncher = false;
};

// Why the runtime stops at the main class, in the administrator's words
// (main_class_words.cpp).
struct MainClassProblem {
  Code code;            // MainClassNotFound, MainMethodMissing, ...
  std::string message;  // names the class, the entry and the file
  std::string fix;
  std::string mainClass = "";  // the main class to write instead, where that mends it
};

struct LaunchReport {
  std::optional<ShortcutReport> shortcut;
  std::string version;    // the tool's
  std::string checkedAt;  // local date and time, ISO 8601 with its offset
  std::string computer;   // the name of the computer checked on
  std::string settingsPath;
  std::string folder;  // where the launcher would run: class paths start here
  std::string shownFolder;  // the same, as a person should read it
  bool found = false;  // whether the settings file could be read
  std::vector<SettingReport> settings;  // in the order they are read: use Get
  std::string program;
  FoundProgram programFound;  // where the shell would find it; path empty: nowhere
  JavaRuntime runtime;        // the runtime it belongs to, as far as known
  std::string parameters;
  std::vector<JavaArgument> arguments;  // as the Java launcher splits them
  // Where the main class stands among them: after the runtime options that
  // mainclass= may give before it (runtime_options.h).
  std::size_t mainClassArgument = kMainClassArgument;
  std::vector<ClassPathEntry> classPath;  // the six entries as Java takes them
  // The classes the start and the application's code read, built once from
  // the class path and the runtime when first asked (ClassWorldOf,
  // rules_main_class.cpp): a cache, so a rule that only reads the report
  // may still fill it.
  mutable std::shared_ptr<ClassWorld> classes;
  MainClass mainClass;
  // Where a class the start needs is at hand when no class-path entry
  // holds it (the main class, a superclass, a method's type): the jars and
  // class folders below the folder that hold it (class_finder.h).
  std::string classNeeded;  // a.b.C
  std::vector<std::string> classAtHand;
  std::string finderSkipped;  // what a bound of that search left out; empty for nothing
  // What the application's code reaches from the main class, when the
  // main class loads (dependency_walk.h).
  Dependencies dependencies;
  std::size_t configLine = 0;  // the [Config] header's line; 0 when there is none
  // Settings given again whose later value would work where the one read
  // does not, deleting the first mends: the line read and the repeat's.
  std::vector<std::pair<std::size_t, std::size_t>> mendingRepeats;
  // Only what the folder itself decides was checked: not the program, its
  // runtime or the dry run, which only the PC that starts it can say.
  bool folderOnly = false;
  DryRunReport dryRun;  // the runtime's own answer, when it was asked
  Findings findings;

  const SettingReport& Get(Setting setting) const {
    return settings[static_cast<std::size_t>(setting)];
  }

  // The verdict, as the exit status: it will start and there is nothing to
  // warn about; it will start, with warnings; it will not start (any error,
  // no settings file included); or whether it starts cannot be told here (a
  // class the start needs is only where the check could not look).
  static constexpr int kStarts = 0;
  static constexpr int kStartsWithWarnings = 1;
  static constexpr int kWillNotStart = 2;
  static constexpr int kCannotTell = 6;
  int ExitStatus() const;
};

// The words for the rule that stops the main class, when one does
// (main_class_words.cpp).
std::optional<MainClassProblem> MainClassProblemOf(const LaunchReport& report);

// Why the runtime refuses a class's copy, and what stopped the walk from
// the main class, in the report's words (rules_dependencies.cpp).
std::string DescribeDamaged(const DamagedClass& damaged);
std::string DescribeWalkBound(const Dependencies& dependencies);

// Reads the settings file once and follows the launcher's run on it. Throws
// std::bad_alloc when memory runs out.
// folder: where relative paths are looked up; shownFolder: the same as a
// person should read it (absolute), when it differs.
// folderOnly: only what the folder decides (for packaging on another
// machine than the target PCs).
LaunchReport CheckLaunch(const std::string& settingsPath, const std::string& folder,
                         const std::string& shownFolder = "", bool folderOnly = false);

}  // namespace brindoka

#endif
