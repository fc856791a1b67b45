/*
 * Finds why the program named in javaw= cannot start and what to write instead, adding each
 * problem to Findings with a message, a fix text and, where the setting has a line of its own,
 * line edits. FindTheProgram resolves the program once and stores the result in the report's
 * programFound and runtime fields. CheckStart and the checks it calls read those fields, so
 * FindTheProgram must run first. CheckStart reports an empty javaw= and a mainclass without text
 * whatever folderOnly says, and it runs the not-found, console-launcher and incomplete-runtime
 * checks only when the report is not folderOnly. CheckBatchProgram stands apart and warns when the
 * program is a .bat or .cmd file.
 */
#include "check/rules/launch_rules.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// The shell hands a batch file to cmd.exe, which reads its command line by
// rules of its own: these characters run commands, redirect or expand.
constexpr char kCmdSpecials[] = "&|<>^%";

bool IsBatchFile(const std::string& program) {
  // Only trailing blanks and quotes are dropped, so a value that ends in run.bat followed by its
  // closing quote still passes the suffix test.
  std::string name = program;
  while (!name.empty() && (name.back() == ' ' || name.back() == '"')) name.pop_back();
  return EndsWithName(name, ".bat") || EndsWithName(name, ".cmd");
}


// The program as the shell takes it: a value quoted whole is unquoted.
std::string ProgramName(const std::string& value) {
  // Only a value quoted at both ends loses its quotes. A lone quote, or a quote at one end only,
  // comes back as it stands: "\"C:\\jre\\bin\\javaw.exe\"" becomes C:\\jre\\bin\\javaw.exe.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}


// Why the program is not found, as far as can be told.
std::string WhyNotFound(const LaunchReport& report) {
  std::string name = ProgramName(report.program);
  std::size_t blank = name.find(' ');
  // Take "javaw -Xmx512m": javaw alone is found, so the whole text was looked up as a single file
  // name, and the message says so.
  if (blank != std::string::npos && !FindProgram(name.substr(0, blank), report.folder).path.empty()) {
    return "the setting holds a program and nothing else, so \"" + name +
           "\" names no file: what follows the blank is part of the name";
  }
  if (IsFolder(LocalPath(name, report.folder))) {
    return "\"" + name + "\" names a folder, not a program";
  }
  // A name with a backslash or slash is a path, so only that file was looked at. A bare name went
  // through the shell's search, which the message lists.
  return name.find_first_of("\\/") != std::string::npos
             ? "there is no file " + name
             : "the shell's search (its App Paths key, the folder the launcher starts in, "
               "the system folders and PATH) finds no " + name;
}

// The runtimes installed here, described, newest first: the lines an
// administrator could write in javaw=.
std::vector<std::pair<std::string, JavaRuntime>> InstalledRuntimes() {
  std::vector<std::pair<std::string, JavaRuntime>> runtimes;
  for (const std::string& javaw : InstalledJavaw()) {
    runtimes.push_back({javaw, DescribeRuntime(javaw, LocalPath(javaw, ""))});
  }
  // stable_sort keeps InstalledJavaw's order among runtimes of equal feature release. As a result
  // runtimes[0] in CheckProgram is the newest, and among equals it is the first listed.
  std::stable_sort(runtimes.begin(), runtimes.end(), [](const auto& a, const auto& b) {
    return a.second.featureRelease > b.second.featureRelease;
  });
  return runtimes;
}

std::string Described(const std::pair<std::string, JavaRuntime>& runtime) {
  const JavaRuntime& r = runtime.second;
  // The result reads like "C:\\jdk\\bin\\javaw.exe (Java 17.0.2, 64-bit)". Without a version it
  // says "version unknown", and a bits value of 0 or less leaves the bitness out.
  std::string about = r.version.empty() ? "version unknown" : "Java " + r.version;
  if (r.bits > 0) about += ", " + std::to_string(r.bits) + "-bit";
  return runtime.first + " (" + about + ")";
}

void CheckProgram(const LaunchReport& report, Findings* out) {
  const SettingReport& javaw = report.Get(Setting::Javaw);
  // Nothing is reported when the report names no program or when FindTheProgram found it; the rest
  // runs only for a named program that was not found.
  if (report.program.empty() || !report.programFound.path.empty()) return;
  std::vector<std::pair<std::string, JavaRuntime>> runtimes = InstalledRuntimes();
  std::string installed;
  // The runtimes are joined with "; " in newest-first order. The string stays empty when none is
  // installed, and then the message names none.
  for (const auto& runtime : runtimes) installed += (installed.empty() ? "" : "; ") + Described(runtime);
  Finding finding{Code::ProgramNotFound, javaw.line,
                  "the program \"" + report.program + "\" is not found: " + WhyNotFound(report) +
                      ", so nothing starts" +
                      (installed.empty() ? "" : "; Java runtimes installed here: " + installed),
                  "name the Java runtime's javaw.exe with its folder, e.g. "
                  "javaw=C:\\Program Files\\Java\\jre\\bin\\javaw.exe; runtime options go in "
                  "JAVA_TOOL_OPTIONS"};
  // A folder named for the program: the launcher in it is what was meant.
  std::string name = ProgramName(report.program);
  // When the name is a folder, the launcher inside it is looked for. On Windows
  // "C:\\Java\\jre\\bin" gives "C:\\Java\\jre\\bin\\javaw.exe", and "C:\\Java\\jre\\bin\\" gives
  // the same path without a doubled separator.
  std::string inFolder = name + (name.back() == '\\' || name.back() == '/' ? "" : "\\") +
                         (kOnWindows ? "javaw.exe" : "javaw");
  bool folderMeant = IsFolder(LocalPath(name, report.folder)) &&
                     !FindProgram(inFolder, report.folder).path.empty();
  if (folderMeant && javaw.line != 0) {
    finding.fix = WriteSettingFix(javaw, inFolder) + " (the launcher in that folder)";
    finding.edits = WriteSetting(javaw, inFolder);
  } else if (!runtimes.empty() && javaw.line != 0) {
    finding.fix = WriteSettingFix(javaw, runtimes[0].first) + " (the newest installed)";
    finding.edits = WriteSetting(javaw, runtimes[0].first);
  } else if (!runtimes.empty()) {
    finding.fix = "add the line javaw=" + runtimes[0].first + " under [Config] (the newest "
                  "installed)";
  }
  out->Add(std::move(finding));
}

}  // namespace

// A finding is added for every batch program: it names the cmd.exe specials found in the
// parameters and the settings whose values hold any. When none are present it still warns that any
// of them would be acted on.
void CheckBatchProgram(const LaunchReport& report, std::size_t line, Findings* out) {
  if (!IsBatchFile(report.program)) return;
  std::string found;
  for (char c : report.parameters) {
    // Each special is listed once, in order of first appearance and separated by blanks, so the
    // parameters "a&b>c&d" give "& >".
    if (std::strchr(kCmdSpecials, c) != nullptr && found.find(c) == std::string::npos) {
      found += found.empty() ? "" : " ";
      found += c;
    }
  }
  std::string holders;
  for (const SettingReport& s : report.settings) {
    if (s.value.find_first_of(kCmdSpecials) != std::string::npos) {
      // This builds text such as " (in \"conf\", \"router\")". The closing parenthesis is added
      // below only when at least one holder was found.
      holders += (holders.empty() ? " (in \"" : ", \"") + s.key + "\"";
    }
  }
  if (!holders.empty()) holders += ")";
  out->Add({Code::BatchProgram, line,
            "\"javaw\" names a batch file, which the shell runs through cmd.exe: " +
                (found.empty() ? std::string("none of & | < > ^ % is in the parameters now, but "
                                             "cmd.exe would act on any of them")
                               : "cmd.exe acts on " + found + " in the parameters" + holders +
                                     ", running, redirecting or expanding what follows"),
            "name javaw.exe itself, or keep & | < > ^ % out of every value"});
}

void FindTheProgram(LaunchReport* report) {
  // CheckProgram, CheckConsoleProgram and CheckRuntimeWhole read the stored result. runtime is set
  // only when the program was found; otherwise it keeps what it held.
  report->programFound = FindProgram(ProgramName(report->program), report->folder);
  if (!report->programFound.path.empty()) {
    report->runtime = DescribeRuntime(report->programFound.path, report->programFound.local);
  }
}


// javaw= naming the console launcher (java.exe, not javaw.exe): on Windows
// the application then keeps a console window open for as long as it runs.
// Not for a POSIX path, which no Windows settings file holds.
void CheckConsoleProgram(const LaunchReport& report, Findings* out) {
  const SettingReport& program = report.Get(Setting::Javaw);
  std::string name = ProgramName(report.program);
  // Empty names and programs that were not found are left to the other checks, since this check
  // only judges a program that exists.
  if (name.empty() || name[0] == '/' || report.programFound.path.empty()) return;
  std::string file = SplitPath(name).name;
  bool exe = EndsWithName(file, ".exe");
  // The file name is compared with java after an .exe suffix is cut, so java and java.exe match
  // while javaw.exe does not.
  if (!SameName(exe ? file.substr(0, file.size() - 4) : file, "java")) return;
  // Only the file name is swapped and the folder part stays as written: "C:\\jdk\\bin\\java.exe"
  // gives "C:\\jdk\\bin\\javaw.exe", and a bare "java" gives "javaw".
  std::string javaw = name.substr(0, name.size() - file.size()) + (exe ? "javaw.exe" : "javaw");
  bool found = !FindProgram(javaw, report.folder).path.empty();
  Finding finding{Code::ConsoleProgram, program.line,
                  "\"javaw\" names " + name + ", Java's console launcher: the application "
                  "runs with a console window that stays open for as long as it runs, and "
                  "closing that window ends it",
                  "name javaw.exe, which starts it without a console window"};
  // The rewrite is offered only when that javaw is found too and the setting has a line to
  // rewrite; otherwise the finding carries only its advice.
  if (found && program.line != 0) {
    finding.fix = WriteSettingFix(program, javaw) + " (it is found as well)";
    finding.edits = WriteSetting(program, javaw);
  }
  out->Add(std::move(finding));
}

// A Java launcher in a folder that is not a whole runtime (copied half):
// it stops before it loads any class.
void CheckRuntimeWhole(const LaunchReport& report, Findings* out) {
  const JavaRuntime& runtime = report.runtime;
  // Three things must all hold: a found program, a runtime home, and at least one missing part,
  // all as DescribeRuntime filled them in FindTheProgram.
  if (report.programFound.path.empty() || runtime.home.empty() || runtime.missingParts.empty()) {
    return;
  }
  std::string file = SplitPath(report.programFound.path).name;
  if (EndsWithName(file, ".exe")) file.resize(file.size() - 4);
  // Only the java and javaw launchers are judged, with or without .exe; any other program inside a
  // broken runtime folder is not reported here.
  if (!SameName(file, "javaw") && !SameName(file, "java")) return;
  std::string missing;
  for (const std::string& part : runtime.missingParts) missing += (missing.empty() ? "" : "; ") + part;
  out->Add({Code::RuntimeIncomplete, report.Get(Setting::Javaw).line,
            report.programFound.path + " is in " + runtime.home + ", which is no whole Java "
            "runtime: it lacks " + missing + ", so the Java launcher stops before it loads "
            "any class (\"Error: missing `server' JVM\" or \"could not find java.dll\")",
            "install the Java runtime again, or copy its whole folder (robocopy SOURCE " +
                runtime.home + " /E), or name a whole runtime's javaw.exe in javaw="});
}

// What stops the start whether or not the file holds a [Config].
void CheckStart(const LaunchReport& report, Findings* out) {
  const SettingReport& program = report.Get(Setting::Javaw);
  // Reporting an empty program does not stop the checks below, which still run.
  if (program.value.empty()) {
    // Deleting the line starts javaw, which mends it only where javaw is found.
    bool javawFound = !FindProgram("javaw", report.folder).path.empty();
    // The delete edit is offered only when a bare javaw is found from the report's folder.
    // Otherwise the fix names a full path and carries no edits.
    out->Add({Code::EmptyProgram, program.line, "\"javaw\" is empty, so no program is started",
              javawFound ? "delete line " + std::to_string(program.line) + " to start javaw, "
                           "which is found here"
                         : "name the Java runtime's javaw.exe with its folder, e.g. "
                           "javaw=C:\\Program Files\\Java\\jre\\bin\\javaw.exe",
              javawFound ? std::vector<LineEdit>{{LineEdit::Kind::Delete, program.line, ""}}
                         : std::vector<LineEdit>{}});
  }
  // folderOnly skips all three program checks, while the empty-program and mainclass checks run
  // either way.
  if (!report.folderOnly) CheckProgram(report, out);
  if (!report.folderOnly) CheckConsoleProgram(report, out);
  if (!report.folderOnly) CheckRuntimeWhole(report, out);
  const SettingReport& mainClass = report.Get(Setting::MainClass);
  if (!HoldsText(mainClass.value)) {
    out->Add({Code::MainClassEmpty, mainClass.line,
              "\"mainclass\" is empty, so the Java runtime has no class to run",
              "name the class to run: mainclass=com.example.Main"});
  }
}

}  // namespace brindoka
