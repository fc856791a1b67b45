// The Java runtime's own answer before a start: its console launcher (java
// beside javaw) run with --dry-run and exactly the parameters the launcher
// composes, in the folder the launcher starts in, with the environment it
// would pass. --dry-run (Java 9 and later) creates the VM and loads and
// validates the main class as a real start does, but runs none of the
// application's code, not even its static initialisers.
//
// Natively the runtime separates class-path entries with ':' and names
// with '/': it is given the six entries as they were resolved here (names
// matched as Windows matches them) joined by ':', and the other arguments
// as Java on Windows splits them; the report says so.
//
// Never a way in: the program comes from a settings file that someone else
// may have written, so with administrator rights (root) it is started only
// when --dry-run asks for it.
#ifndef BRINDOKA_CHECK_RULES_DRY_RUN_H
#define BRINDOKA_CHECK_RULES_DRY_RUN_H

#include <cstddef>
#include <string>
#include <vector>

namespace brindoka {

struct LaunchReport;

enum class DryRunWish {
  Default,  // when the program is a runtime that has it, unless elevated
  On,       // --dry-run: elevated too
  Off,      // --no-dry-run
};

struct DryRunReport {
  bool ran = false;
  std::string whyNot;      // when it did not run
  std::string command;     // as started
  bool translated = false; // natively: the class path given as Java here takes it
  int exitStatus = 0;
  bool timedOut = false;
  std::vector<std::string> errorLines;  // its first lines of output
  long milliseconds = 0;
  bool agrees = true;      // with the check's own model
};

// Runs the dry run when it should and can, and makes its findings: a
// failed dry run is an error (dry-run-failed) quoting the runtime; when
// the runtime and the check's own model disagree, the runtime decides the
// verdict and the report says that they disagree.
void AddDryRun(LaunchReport* report, DryRunWish wish);

// The dry run's answer, once it ran, set beside the model's findings
// (dry_run_judge.cpp).
void JudgeTheDryRun(LaunchReport* report);

}  // namespace brindoka

#endif
