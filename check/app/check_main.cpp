// brindoka-check: tells what Brindoka.exe would start from a settings file,
// and why, so that a broken file can be mended without guessing. The
// launcher itself stays silent; this is its voice.
//   brindoka-check [--json | --quiet] [--dry-run | --no-dry-run | --folder-only]
//                  [FOLDER | FILE | SHORTCUT]
//   brindoka-check --summary FOLDER [--json]
//   brindoka-check --explain [CODE] | --help | --version
// Exit status: 0 the application will start and there is nothing to warn
// about, 1 it will start with warnings, 2 it will not start (no settings file
// included), 3 wrong usage, 4 out of memory, 5 the report could not be
// written, 6 whether it starts cannot be told here.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "check/app/run_check.h"
#include "check/app/windows_switch.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "check/report/fleet_summary.h"
#include "check/report/report.h"
#include "check/rules/check_target.h"
#include "check/rules/launch_check.h"

namespace {

using brindoka::LaunchReport;

// The tool's own failure statuses; the others come from the report's ExitStatus in Check.
constexpr int kUsageError = 3;
constexpr int kOutOfMemory = 4;
constexpr int kNotWritten = 5;

constexpr char kUsage[] =
    "usage: brindoka-check [--json | --quiet] [--dry-run | --no-dry-run | --folder-only]\n"
    "                      [TARGET]\n"
    "       brindoka-check --summary FOLDER [--json]\n"
    "       brindoka-check --explain [CODE]\n"
    "       brindoka-check --help | --version\n"
    "Shows what Brindoka.exe would start, follows the start into the Java runtime,\n"
    "and says whether the application will start, and if not, why. TARGET is:\n"
    "  a folder      the folder the launcher starts in (default: the current one)\n"
    "  a file        its settings file, Brindoka.Ini, wherever it is\n"
    "  a shortcut    a .lnk that starts Brindoka.exe: what it starts, and the folder\n"
    "                its \"Start in\" names, checked as a folder\n"
    "Options:\n"
    "  --json        the same as JSON for scripts (its schema: report.schema.json,\n"
    "                beside this program)\n"
    "  --quiet       the verdict line alone, for a login script or a fleet job\n"
    "  --summary FOLDER  a fleet at a glance: the JSON reports collected in FOLDER\n"
    "                (one a PC) counted per verdict and per code, with the PCs, the\n"
    "                oldest and newest report, and the files that are no report;\n"
    "                with --json as data (its schema: summary.schema.json)\n"
    "  --explain [CODE]  what a finding's code means and how to mend it; alone,\n"
    "                every code with its severity and title\n"
    "  --dry-run     have the Java runtime load the main class without running the\n"
    "                application (java --dry-run); done by default unless the check\n"
    "                runs with administrator rights, where this option asks for it\n"
    "  --no-dry-run  start no program: the check's own model alone\n"
    "  --folder-only only what the folder itself decides (settings, class path, main\n"
    "                class and its class file), not what only the PC that starts it\n"
    "                can say (the program, its runtime, the dry run): for a folder\n"
    "                about to be packaged\n"
    "Exit status: 0 it will start, 1 it will start with warnings, 2 it will not\n"
    "start (no settings file included), 3 wrong usage, 4 out of memory, 5 the\n"
    "report could not be written, 6 whether it starts cannot be told here (a\n"
    "class it needs is only where the check could not look). --summary: 0 when\n"
    "the folder was read, whatever its reports say.\n"
    "On Windows each option may also be written as its tools write them: /json,\n"
    "/quiet, /summary, /explain, /?, in any letter case.\n";

// `--explain CODE`: the code's entry in the catalog; an unknown code is
// wrong usage, with the codes there are.
int Explain(const std::string& code);

// The status, unless the report could not be written.
int Written(int status) {
  // A failed flush, or an error flag left on stdout by any earlier write, turns the status into
  // kNotWritten, so a full disk or a closed pipe is not reported as the status the report asked
  // for.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? status : kNotWritten;
}

int UsageError(const std::string& why) {
  // The reason comes first on stderr, then the whole usage text.
  std::fprintf(stderr, "brindoka-check: %s\n%s", why.c_str(), kUsage);
  return kUsageError;
}

// `--explain` alone: every code with its severity and title, one a line.
int ListCodes() {
  for (const brindoka::FindingKind& k : brindoka::kFindingKinds) {
    std::printf("%-34s %-8s %s\n", k.code, brindoka::SeverityName(k.severity), k.title);
  }
  return Written(0);
}

int Explain(const std::string& code) {
  brindoka::Code named;
  // For an unknown code, every code in the catalog is listed on one line of stderr, each after a
  // space.
  if (!brindoka::CodeNamed(code, &named)) {
    std::string codes;
    for (const brindoka::FindingKind& k : brindoka::kFindingKinds) codes += std::string(" ") + k.code;
    std::fprintf(stderr, "brindoka-check: there is no code %s; the codes are:%s\n", code.c_str(),
                 codes.c_str());
    return kUsageError;
  }
  std::printf("%s", brindoka::ExplainFinding(brindoka::KindOf(named)).c_str());
  return Written(0);
}

enum class Form { Text, Json, Quiet };

int Summarize(const std::string& folder, Form form) {
  brindoka::FleetSummary summary;
  // Only a folder that cannot be read counts as wrong usage; once it is read the status is 0,
  // whatever its reports say.
  if (!brindoka::SummarizeFleet(folder, &summary)) {
    std::fprintf(stderr, "brindoka-check: the folder %s is not there\n", folder.c_str());
    return kUsageError;
  }
  // Quiet never gets here, because RunCheck rejects it with --summary, so any form but Json prints
  // text.
  if (form == Form::Json) {
    brindoka::PrintFleetJson(summary);
  } else {
    brindoka::PrintFleetText(summary);
  }
  int status = Written(0);
  if (status == kNotWritten) std::fprintf(stderr, "brindoka-check: the summary could not be written\n");
  return status;
}

int Check(const std::string& target, Form form, brindoka::DryRunWish dryRun, bool folderOnly) {
  LaunchReport report = brindoka::CheckTarget(target, folderOnly);
  // The dry run is added to the report the target's check built, and the version, time and
  // computer are stamped before printing, so every output form carries them.
  brindoka::AddDryRun(&report, dryRun);
  report.version = BRINDOKA_VERSION;
  report.checkedAt = brindoka::LocalTimeNow();
  report.computer = brindoka::ComputerName();
  switch (form) {
    case Form::Json: brindoka::PrintJson(report); break;
    case Form::Quiet: std::printf("%s\n", brindoka::Verdict(report).c_str()); break;
    case Form::Text: brindoka::PrintText(report); break;
  }
  // The status is taken only after printing, so Written sees any error the report's own output
  // hit.
  int status = Written(report.ExitStatus());
  if (status == kNotWritten) std::fprintf(stderr, "brindoka-check: the report could not be written\n");
  return status;
}

}  // namespace

namespace brindoka {

// Arguments are read left to right: --explain, --version and --help return at once, so anything
// after them goes unchecked ("--version --bogus" prints the version and exits 0). --explain takes
// the next argument, raw, as its code. The rules about which options go with --summary and
// --folder-only are checked only after the loop.
int RunCheck(const std::vector<std::string>& arguments) {
  Form form = Form::Text;
  brindoka::DryRunWish dryRun = brindoka::DryRunWish::Default;
  bool folderOnly = false;
  bool summary = false;
  std::string target;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // On Windows, "/JSON" arrives here as "--json"; the raw argument is kept for the error
    // message.
    const std::string argument = AsOption(arguments[i], kOnWindows);
    if (argument == "--json" || argument == "--quiet") {
      Form wanted = argument == "--json" ? Form::Json : Form::Quiet;
      // Naming the same form twice is allowed; only mixing the two is wrong usage.
      if (form != Form::Text && form != wanted) return UsageError("--json and --quiet exclude each other");
      form = wanted;
    } else if (argument == "--folder-only") {
      folderOnly = true;
    } else if (argument == "--summary") {
      summary = true;
    } else if (argument == "--explain") {
      return i + 1 == arguments.size() ? ListCodes() : Explain(arguments[i + 1]);
    } else if (argument == "--dry-run" || argument == "--no-dry-run") {
      auto wish = argument == "--dry-run" ? brindoka::DryRunWish::On : brindoka::DryRunWish::Off;
      // Repeating the same wish is allowed; only opposite wishes conflict.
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
      return UsageError("unknown option " + arguments[i]);
    } else if (!target.empty()) {
      return UsageError("one folder or settings file at a time");
    } else {
      target = argument;
    }
  }
  // "C:\apps\client\" arrives as C:\apps\client" (the backslash escapes
  // the closing quote on a command line): no name ends in a quote.
  if (target.size() > 1 && target.back() == '"') target.pop_back();
  // No target means the current folder.
  if (target.empty()) target = ".";
  // Only summarizing and checking are inside the try, so running out of memory while the arguments
  // are read is not caught here.
  try {
    if (summary) {
      // --summary reads reports that already exist, so any dry-run wish, --folder-only or --quiet
      // with it is wrong usage.
      if (folderOnly || dryRun != brindoka::DryRunWish::Default || form == Form::Quiet) {
        return UsageError("--summary reads reports: only --json goes with it");
      }
      return Summarize(target, form);
    }
    // --folder-only with --no-dry-run is accepted; only an explicit --dry-run conflicts with it.
    if (folderOnly && dryRun == brindoka::DryRunWish::On) {
      return UsageError("--folder-only starts nothing, so not with --dry-run");
    }
    return Check(target, form, dryRun, folderOnly);
  } catch (const std::bad_alloc&) {
    // Whatever part of the report was already printed is flushed first, so it comes out ahead of
    // the message.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "brindoka-check: out of memory while checking %s; the launcher, which keeps\n"
                 "less of the file, may run out too, and then it starts nothing\n",
                 target.c_str());
    return kOutOfMemory;
  }
}

}  // namespace brindoka
