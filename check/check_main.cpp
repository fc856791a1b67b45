// brindoka-check: tells what Brindoka.exe would start from a settings file,
// and why, so that a broken file can be mended without guessing. The
// launcher itself stays silent; this is its voice.
//   brindoka-check [--json | --quiet] [--dry-run | --no-dry-run] [FOLDER | FILE | SHORTCUT]
//   brindoka-check --explain CODE | --help | --version
// Exit status: 0 the application will start and there is nothing to warn
// about, 1 it will start with warnings, 2 it will not start (no settings file
// included), 3 wrong usage, 4 out of memory, 5 the report could not be
// written.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "check/check_platform.h"
#include "check/finding_catalog.h"
#include "check/launch_check.h"
#include "check/paths.h"
#include "check/report.h"
#include "launcher/launch_sequence.h"

namespace {

using brindoka::LaunchReport;

constexpr int kUsageError = 3;
constexpr int kOutOfMemory = 4;
constexpr int kNotWritten = 5;

constexpr char kUsage[] =
    "usage: brindoka-check [--json | --quiet] [--dry-run | --no-dry-run] [TARGET]\n"
    "       brindoka-check --explain CODE\n"
    "       brindoka-check --help | --version\n"
    "Shows what Brindoka.exe would start, follows the start into the Java runtime,\n"
    "and says whether the application will start, and if not, why. TARGET is:\n"
    "  a folder      the folder the launcher starts in (default: the current one)\n"
    "  a file        its settings file, Brindoka.Ini, wherever it is\n"
    "  a shortcut    a .lnk that starts Brindoka.exe: what it starts, and the folder\n"
    "                its \"Start in\" names, checked as a folder\n"
    "Options:\n"
    "  --json        the same as JSON for scripts (its schema: report.schema.json)\n"
    "  --quiet       the verdict line alone, for a login script or a fleet job\n"
    "  --explain CODE  what a finding's code means and how to mend it\n"
    "  --dry-run     have the Java runtime load the main class without running the\n"
    "                application (java --dry-run); done by default unless the check\n"
    "                runs with administrator rights, where this option asks for it\n"
    "  --no-dry-run  start no program: the check's own model alone\n"
    "Exit status: 0 it will start, 1 it will start with warnings, 2 it will not\n"
    "start (no settings file included), 3 wrong usage, 4 out of memory, 5 the\n"
    "report could not be written.\n";

// `--explain CODE`: the code's entry in the catalog; an unknown code is
// wrong usage, with the codes there are.
int Explain(const std::string& code);

// The status, unless the report could not be written.
int Written(int status) {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? status : kNotWritten;
}

int UsageError(const std::string& why) {
  std::fprintf(stderr, "brindoka-check: %s\n%s", why.c_str(), kUsage);
  return kUsageError;
}

int Explain(const std::string& code) {
  const brindoka::FindingKind* kind = brindoka::FindFindingKind(code);
  if (kind == nullptr) {
    std::string codes;
    for (const brindoka::FindingKind& k : brindoka::FindingCatalog()) codes += std::string(" ") + k.code;
    std::fprintf(stderr, "brindoka-check: there is no code %s; the codes are:%s\n", code.c_str(),
                 codes.c_str());
    return kUsageError;
  }
  std::printf("%s", brindoka::ExplainFinding(*kind).c_str());
  return Written(0);
}

// Moves into the folder the launcher would start in and names the settings
// file there, so the file and the class path are taken as the launcher
// takes them, whatever characters the folder's name holds. Empty when the
// target cannot be reached.
std::string EnterTarget(const std::string& target) {
  if (brindoka::IsFolder(target)) {
    return brindoka::EnterFolder(target) ? brindoka::kSettingsFileName : "";
  }
  brindoka::PathParts parts = brindoka::SplitPath(target);
  if (!parts.folder.empty() && !brindoka::EnterFolder(parts.folder)) return "";
  return brindoka::NarrowFileName(parts.name);
}

bool IsShortcut(const std::string& path) {
  return brindoka::EndsWithName(path, ".lnk") && !brindoka::IsFolder(path);
}

// A shortcut: what it starts, and the folder the launcher will start in,
// checked exactly as a folder argument is. What is wrong with the shortcut
// itself comes first.
LaunchReport CheckShortcut(const std::string& target) {
  brindoka::ShellLink link = brindoka::ReadShortcut(target);
  brindoka::ShortcutReport shortcut{target, link.target, link.arguments, link.workingDirectory,
                                    brindoka::SameName(brindoka::SplitPath(link.target).name, "Brindoka.exe")};
  std::vector<brindoka::Finding> first;
  using brindoka::Severity;
  if (!link.valid) {
    first.push_back({"shortcut-unreadable", 0, target + " is no readable shortcut: " + link.problem,
                     "make the shortcut again: right-click Brindoka.exe, Send to, Desktop"});
  } else if (!shortcut.targetIsLauncher) {
    first.push_back({"shortcut-target-not-launcher", 0,
                     "the shortcut starts " + link.target + ", not Brindoka.exe",
                     "point the shortcut's Target at Brindoka.exe"});
  }
  std::string folder = link.workingDirectory;
  if (link.valid && folder.empty()) {
    folder = brindoka::SplitPath(link.target).folder;
    first.push_back({"shortcut-start-in-empty", 0,
                     "the shortcut's \"Start in\" is empty, so the folder the launcher reads its "
                     "settings from depends on what starts the shortcut; checked here: the "
                     "target's folder " + folder,
                     "set \"Start in\" to the folder that holds Brindoka.Ini"});
  } else if (brindoka::IsMappedDrive(folder)) {
    first.push_back({"shortcut-start-in-mapped-drive", 0,
                     "the shortcut starts in " + folder + " on a mapped network drive, which other "
                     "sessions and programs run as administrator do not see",
                     "use the share's UNC path (\\\\server\\share\\...) or a local folder"});
  }
  LaunchReport report;
  bool enterable = link.valid && !folder.empty() && brindoka::IsFolder(folder);
  if (link.valid && !enterable) {
    first.push_back({"shortcut-start-in-missing", 0,
                     "the shortcut starts in " + (folder.empty() ? "(no folder)" : folder) +
                         ", which is not there here, so the launcher cannot be started in it",
                     "set \"Start in\" to the folder that holds Brindoka.Ini (a Windows path "
                     "is checked by brindoka-check.exe on the PC itself)"});
  }
  if (enterable && brindoka::EnterFolder(folder)) {
    report = brindoka::CheckLaunch(brindoka::kSettingsFileName, ".", brindoka::CurrentFolder());
    folder = brindoka::CurrentFolder();
  } else {
    // Nothing to read: the settings are shown as the launcher would take
    // them, and only the shortcut's own findings stand.
    report = brindoka::CheckLaunch("", ".", folder);
    report.findings = brindoka::Findings();
  }
  report.folder = folder;
  report.settingsPath = folder + brindoka::kFolderSeparator + brindoka::kSettingsFileName;
  for (brindoka::Finding& f : first) report.findings.Add(std::move(f));
  report.shortcut = shortcut;
  return report;
}

enum class Form { Text, Json, Quiet };

int Check(const std::string& target, Form form, brindoka::DryRunWish dryRun) {
  LaunchReport report;
  if (IsShortcut(target)) {
    report = CheckShortcut(target);
  } else {
    std::string path = EnterTarget(target);
    report = brindoka::CheckLaunch(path, ".", brindoka::CurrentFolder());
    report.folder = brindoka::CurrentFolder();
    report.settingsPath =
        path.empty() ? target : report.folder + brindoka::kFolderSeparator + path;
  }
  brindoka::AddDryRun(&report, dryRun);
  report.version = BRINDOKA_VERSION;
  report.checkedAt = brindoka::LocalTimeNow();
  report.computer = brindoka::ComputerName();
  switch (form) {
    case Form::Json: brindoka::PrintJson(report); break;
    case Form::Quiet: std::printf("%s\n", brindoka::Verdict(report).c_str()); break;
    case Form::Text: brindoka::PrintText(report); break;
  }
  int status = Written(report.ExitStatus());
  if (status == kNotWritten) std::fprintf(stderr, "brindoka-check: the report could not be written\n");
  return status;
}

}  // namespace

namespace brindoka {

int RunCheck(const std::vector<std::string>& arguments) {
  Form form = Form::Text;
  brindoka::DryRunWish dryRun = brindoka::DryRunWish::Default;
  std::string target;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--json" || argument == "--quiet") {
      Form wanted = argument == "--json" ? Form::Json : Form::Quiet;
      if (form != Form::Text && form != wanted) return UsageError("--json and --quiet exclude each other");
      form = wanted;
    } else if (argument == "--explain") {
      if (i + 1 == arguments.size()) return UsageError("--explain takes a code");
      return Explain(arguments[i + 1]);
    } else if (argument == "--dry-run" || argument == "--no-dry-run") {
      auto wish = argument == "--dry-run" ? brindoka::DryRunWish::On : brindoka::DryRunWish::Off;
      if (dryRun != brindoka::DryRunWish::Default && dryRun != wish) {
        return UsageError("--dry-run and --no-dry-run exclude each other");
      }
      dryRun = wish;
    } else if (argument == "--version") {
      std::printf("brindoka-check %s\n", BRINDOKA_VERSION);
      return Written(0);
    } else if (argument == "--help" || argument == "-h" || argument == "/?") {
      std::printf("%s", kUsage);
      return Written(0);
    } else if (argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option " + argument);
    } else if (!target.empty()) {
      return UsageError("one folder or settings file at a time");
    } else {
      target = argument;
    }
  }
  // "C:\apps\client\" arrives as C:\apps\client" (the backslash escapes
  // the closing quote on a command line): no name ends in a quote.
  if (target.size() > 1 && target.back() == '"') target.pop_back();
  if (target.empty()) target = ".";
  try {
    return Check(target, form, dryRun);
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
