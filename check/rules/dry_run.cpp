/*
 * Starts the Java runtime's console launcher with --dry-run for a checked launch and records its
 * answer in the report's dryRun. AddDryRun is the entry point: it clears the earlier answer, then
 * gives up in a fixed order (turned off, folder only, no program, no console launcher, runtime
 * older than 9, no main class, elevated by default), each time setting whyNot. ConsoleLauncher
 * finds the console launcher beside javaw or java. Run builds the command, translating the class
 * path natively, and fills in the outcome. JudgeTheDryRun and LinkCauses then turn that outcome
 * into findings.
 */
#include "check/rules/dry_run.h"

#include "check/base/limits.h"
#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "check/rules/launch_check.h"
#include "check/rules/launch_rules.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// The console launcher: as the command shows it, and where it is here.
struct Console {
  std::string shown;
  std::string local;
};

// The console launcher beside a Java runtime's javaw or java, in its bin
// folder; empty when the program is no such launcher (a batch file, any
// other program), with why.
Console ConsoleLauncher(const FoundProgram& program, std::string* whyNot) {
  PathParts parts = SplitPath(program.path);
  std::string name = parts.name;
  // On Windows only an .exe can be a runtime launcher; elsewhere the name may come with or without
  // .exe, so ".exe" is cut off when present before comparing, e.g. "javaw.exe" becomes "javaw".
  if (kOnWindows && !EndsWithName(name, ".exe")) {
    *whyNot = "the program is no Java runtime's javaw.exe or java.exe";
    return {};
  }
  if (EndsWithName(name, ".exe")) name.resize(name.size() - 4);
  if (!SameName(name, "javaw") && !SameName(name, "java")) {
    *whyNot = "the program is no Java runtime's javaw or java";
    return {};
  }
  // The folder holding the program must itself be named bin: SplitPath of that folder gives its
  // own name.
  if (!SameName(SplitPath(parts.folder).name, "bin")) {
    *whyNot = "the program is not in a Java runtime's bin folder";
    return {};
  }
  // Two paths to the same file: shown keeps the command's form of the folder, local is where it
  // lies here, each with kConsoleJava appended.
  Console console{parts.folder + kFolderSeparator + kConsoleJava,
                  SplitPath(program.local).folder + kFolderSeparator + kConsoleJava};
  // Reading one byte of the local file tests that it exists and can be read; an empty result means
  // it cannot.
  if (FileStart(console.local, 1).empty()) {
    *whyNot = "there is no " + std::string(kConsoleJava) + " beside " + parts.name;
    return {};
  }
  return console;
}

// Natively: the class path as Java on Windows would take it, each entry as
// it was resolved here, joined by ':'. Empty (with why) when it cannot be.
std::string TranslatedClassPath(const LaunchReport& report, std::string* whyNot) {
  std::string joined, translated;
  for (std::size_t i = 0; i < report.classPath.size(); ++i) {
    const ClassPathEntry& e = report.classPath[i];
    // One entry whose place was not looked at stops the translation, since its local form is
    // unknown.
    if (!WasLookedAt(e.kind)) {
      *whyNot = "the class path names a drive or share that cannot be looked at here";
      return "";
    }
    // joined rebuilds the class path as the launcher writes it, with ';', to compare with the
    // argument Java receives; translated keeps empty entries empty, so the count of ':' separators
    // stays the same.
    joined += (i == 0 ? "" : ";") + e.path;
    translated += (i == 0 ? "" : ":") + (e.path.empty() ? "" : LocalPath(e.path, report.folder));
  }
  // Translating is only sound when all kClassPathEntryCount entries are there, a main-class
  // argument follows, and the class-path argument equals joined, i.e. it arrived as one argument.
  if (report.classPath.size() != kClassPathEntryCount ||
      report.arguments.size() <= kMainClassArgument ||
      report.arguments[kClassPathArgument].text != joined) {
    *whyNot = "the class path does not reach the Java runtime as one argument";
    return "";
  }
  return translated;
}

// Single-quotes an argument holding a space, tab or quote, for the shown command only; quotes
// inside are left as they are.
std::string Quoted(const std::string& argument) {
  return argument.find_first_of(" \t\"'") == std::string::npos ? argument
                                                                : "'" + argument + "'";
}

// The first lines of output that say something: not the runtime's note that
// it picked up JAVA_TOOL_OPTIONS, not blank ones.
std::vector<std::string> FirstLines(const std::string& output) {
  std::vector<std::string> lines;
  // Stops after kDryRunErrorLines kept lines; at moves past each '\n', and a last line without one
  // is still read.
  for (std::size_t at = 0; at < output.size() && lines.size() < kDryRunErrorLines;) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line.compare(0, 10, "Picked up ") == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

// Starts it; true when it ran and answered.
bool Run(LaunchReport* report, const Console& console) {
  DryRunReport& dry = report->dryRun;
  std::vector<std::string> arguments = {"--dry-run"};
  std::string commandLine;
  // On Windows the runtime gets the launcher's parameters as one command line after the quoted
  // console path. Natively it gets a list instead: --dry-run, -classpath, the translated path,
  // then every argument from kMainClassArgument on.
  if (kOnWindows) {
    commandLine = "\"" + console.shown + "\" --dry-run " + report->parameters;
    dry.command = commandLine;
  } else {
    std::string classPath = TranslatedClassPath(*report, &dry.whyNot);
    // A whyNot filled by TranslatedClassPath means no translation, so nothing is started.
    if (!dry.whyNot.empty()) return false;
    arguments.push_back("-classpath");
    arguments.push_back(classPath);
    for (std::size_t i = kMainClassArgument; i < report->arguments.size(); ++i) {
      arguments.push_back(report->arguments[i].text);
    }
    dry.translated = true;
    dry.command = console.shown;
    for (const std::string& a : arguments) dry.command += " " + Quoted(a);
  }
  // The working folder given is report->folder, the launcher's start folder; the process's own
  // folder is not changed.
  ProcessResult result = RunProgram(console.local, arguments, commandLine, report->folder);
  if (!result.started) {
    dry.whyNot = console.shown + " could not be started: " + result.problem;
    return false;
  }
  // Also catches an old runtime whose featureRelease was unknown (0) and so passed AddDryRun's
  // version test.
  if (result.output.find("Unrecognized option: --dry-run") != std::string::npos) {
    dry.whyNot = "the runtime has no --dry-run (it is older than Java 9)";
    return false;
  }
  dry.ran = true;
  dry.exitStatus = result.exitStatus;
  dry.timedOut = result.timedOut;
  dry.milliseconds = result.milliseconds;
  dry.errorLines = FirstLines(result.output);
  return true;
}

}  // namespace

void AddDryRun(LaunchReport* report, DryRunWish wish) {
  DryRunReport& dry = report->dryRun;
  // Resets every field, so a report judged again keeps nothing of an earlier answer.
  dry = DryRunReport();
  if (wish == DryRunWish::Off) {
    dry.whyNot = "turned off (--no-dry-run)";
    return;
  }
  if (report->folderOnly) {
    dry.whyNot = "only what the folder decides was checked (--folder-only)";
    return;
  }
  if (report->programFound.path.empty()) {
    dry.whyNot = "the program is not found";
    return;
  }
  Console console = ConsoleLauncher(report->programFound, &dry.whyNot);
  if (console.local.empty()) return;
  // A featureRelease of 0 or less counts as unknown and lets the run go ahead: 8 stops here, while
  // 11 and 0 pass.
  int release = report->runtime.featureRelease;
  if (release > 0 && release < 9) {
    dry.whyNot = "Java " + std::to_string(release) + " has no --dry-run (Java 9 and later have)";
    return;
  }
  // A mainClassArgument at or past the end of the arguments means nothing stands where the main
  // class should.
  if (report->arguments.size() <= report->mainClassArgument ||
      !HoldsText(report->Get(Setting::MainClass).value)) {
    dry.whyNot = "no main class is named";
    return;
  }
  // Only the Default wish gives way to elevation; On starts the program all the same.
  if (wish == DryRunWish::Default && RunsElevated()) {
    dry.whyNot = std::string("the check runs with administrator rights") +
                 (kOnWindows ? "" : " (as root)") +
                 ", and the program comes from a settings file that someone else may have "
                 "written; give --dry-run to start it all the same";
    return;
  }
  // Findings are made only when the runtime started and answered; LinkCauses comes after so that
  // the new findings are linked too.
  if (Run(report, console)) {
    JudgeTheDryRun(report);
    LinkCauses(report);
  }
}

}  // namespace brindoka
