// The rules brindoka-check applies to a launch, grouped by what they look
// at: the settings file and the settings as written, the program and its
// runtime, the arguments Java receives, the class path and the main class,
// and which finding follows from which. Each group adds its findings (codes
// from finding_catalog.h); CheckLaunch (launch_check.cpp) runs them in order.
//
// Room rules/: the launch checked rule by rule, the dry run and the target;
// uses java/, findings/, the launcher's composing and below.
#ifndef BRINDOKA_CHECK_RULES_LAUNCH_RULES_H
#define BRINDOKA_CHECK_RULES_LAUNCH_RULES_H

#include <cstddef>
#include <string>
#include <vector>

#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/rules/launch_check.h"

namespace brindoka {

// Whether a value holds more than blanks; whether a blank stands between
// its words; whether a path is absolute as Windows takes it.
bool HoldsText(const std::string& value);
bool HoldsInnerBlank(const std::string& text);
bool IsAbsolute(const std::string& path);
// Whether a setting is one of the class path's six.
bool IsClassPathSetting(Setting setting);

// The edit that writes the setting's line as key=value; none when the
// setting has no line (rules_settings.cpp). The fix's words for it.
std::vector<LineEdit> WriteSetting(const SettingReport& setting, const std::string& value);
std::string WriteSettingFix(const SettingReport& setting, const std::string& value);

// The settings file and the settings as written (rules_settings.cpp).
void CheckNoSettingsFile(const LaunchReport& report, Findings* out);
void CheckMissing(const LaunchReport& report, std::size_t headerLine, Findings* out);
void CheckEncoding(const LaunchReport& report, Findings* out);

// The program and its runtime, and what stops the start whether or not the
// file holds a [Config] (rules_program.cpp).
void FindTheProgram(LaunchReport* report);
void CheckBatchProgram(const LaunchReport& report, std::size_t line, Findings* out);
void CheckStart(const LaunchReport& report, Findings* out);

// The arguments the Java runtime receives (rules_arguments.cpp).
void CheckArgumentShape(const LaunchReport& report, Findings* out);
void CheckApplicationArguments(const LaunchReport& report, Findings* out);
void CheckRuntimeOptions(const LaunchReport& report, Findings* out);
// The six class-path entries as the Java runtime takes them.
std::vector<std::string> ClassPathAsReceived(const LaunchReport& report);

// The class path and the main class (rules_class_path.cpp).
void InspectClassPath(LaunchReport* report);
void CheckClassPath(const LaunchReport& report, Findings* out);
// The check's one world of classes, built when first asked.
ClassWorld& ClassWorldOf(const LaunchReport& report);
// Loads the main class as the runtime does (and, when no entry holds it,
// finds where it is at hand), then says what stops it.
void LocateMainClass(LaunchReport* report);
void CheckMainClass(const LaunchReport& report, Findings* out);
void CheckRepeatThatMends(LaunchReport* report, Findings* out);
// The class-path setting that puts the main class where it is at hand
// (an empty one first), and the edit that writes it; none when it is not
// at hand. A broken entry (missing, no jar) is taken when none is empty.
struct AtHandFix {
  const SettingReport* setting = nullptr;
  std::string value;
  bool replacesBroken = false;
};
AtHandFix ClassAtHandFix(const LaunchReport& report);
std::vector<LineEdit> SetSetting(const LaunchReport& report, const SettingReport& setting,
                                 const std::string& value);
std::string SetSettingFix(const LaunchReport& report, const SettingReport& setting,
                          const std::string& value);

// What the application's code reaches after the start, and what it will
// miss (rules_dependencies.cpp).
void WalkFromMainClass(LaunchReport* report);
void CheckDependencies(const LaunchReport& report, Findings* out);
// The runtime's dry run loaded and linked the main class: the classes the
// walk took as needed for that are not needed at the start (those needed by
// initialisers, which the dry run does not run, still are).
void TakeTheDryRunsLoad(LaunchReport* report);
// The dry run stopped on a class the walk found missing after the start
// (the verifier needed it while linking the main class): it is needed at the
// start. False when its words name none.
bool TakeTheDryRunsStop(LaunchReport* report, const std::string& words);

// Which finding follows from which: each consequence names its cause and
// comes right after it (rules_causes.cpp).
void LinkCauses(LaunchReport* report);

}  // namespace brindoka

#endif
