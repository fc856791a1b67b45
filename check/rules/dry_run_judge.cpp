// The dry run's answer reconciled with the check's own model: the runtime's
// words matched to the rules' causes, and where the two disagree the
// runtime decides. Running it is dry_run.cpp's.
#include "check/base/limits.h"
#include "check/findings/finding_catalog.h"
#include "check/rules/dry_run.h"
#include "check/rules/dry_run_words.h"
#include "check/rules/launch_check.h"
#include "check/rules/launch_rules.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " / ") + line;
  return text;
}

// The runtime's words name a cause the check's rules know: a finding of
// the model that they confirm takes them as evidence; else the cause is
// an error of its own, in the runtime's words. False for words no rule
// knows.
bool NameTheCause(LaunchReport* report) {
  DryRunReport& dry = report->dryRun;
  std::string words = Joined(dry.errorLines);
  RuntimeCause cause = CauseInRuntimeWords(words);
  if (!cause.known) return false;
  std::string evidence = "the Java runtime's dry run says so too: \"" + words + "\"";
  for (Code confirmed : cause.confirms) {
    if (report->findings.AddEvidence(confirmed, evidence)) return true;
  }
  std::size_t line = report->Get(Setting::MainClass).line;
  bool modelStarts = report->findings.Count(Severity::Error) == 0;
  report->findings.Add(
      {cause.code, line,
       "the Java runtime's dry run stopped (exit status " + std::to_string(dry.exitStatus) +
           "): \"" + words + "\"" +
           (modelStarts ? "; the check's own model found no cause: they disagree, and the "
                          "runtime decides"
                        : "; the check's own model found another cause above"),
       KindOf(cause.code).fix});
  return true;
}

}  // namespace

// The runtime decides: its answer is set beside the model's findings.
void JudgeTheDryRun(LaunchReport* report) {
  DryRunReport& dry = report->dryRun;
  std::size_t line = report->Get(Setting::MainClass).line;
  if (!dry.timedOut && dry.exitStatus != 0) TakeTheDryRunsStop(report, Joined(dry.errorLines));
  bool modelStarts = report->findings.Count(Severity::Error) == 0;
  if (dry.timedOut) {
    report->findings.Add({Code::DryRunTimedOut, line,
                          "the Java runtime's dry run did not end within " +
                              std::to_string(kDryRunSeconds) + " s and was ended, so whether "
                              "it starts is not known",
                          "run the check again; if it recurs, start the application once "
                          "by hand and see what it does"});
    return;
  }
  if (dry.exitStatus != 0) {
    dry.agrees = !modelStarts;
    if (NameTheCause(report)) return;
    report->findings.Add(
        {Code::DryRunFailed, line,
         "the Java runtime's dry run stopped (exit status " + std::to_string(dry.exitStatus) +
             "): \"" + Joined(dry.errorLines) + "\"" +
             (dry.agrees ? "" : "; the check's own model found no cause: they disagree, and the "
                                "runtime decides"),
         "mend what the runtime names; the findings above name the cause where the check "
         "knows it"});
    return;
  }
  // The runtime loaded the main class: the places the check could not look
  // at held what it needs.
  report->findings.Withdraw(Code::ClassNotChecked);
  TakeTheDryRunsLoad(report);
  // What initialisers need before main is beyond the dry run, which runs
  // none: those errors stand.
  if (report->findings.Count(Severity::Error) == report->findings.Count(Code::ClassMissingAtStart)) {
    return;
  }
  // The runtime loaded the main class: what the model took for errors does
  // not stop it. They are taken back and named in one finding that says so.
  dry.agrees = false;
  std::string found;
  std::vector<Finding> beyond;
  for (Finding& f : report->findings.Withdraw(Severity::Error)) {
    if (f.code == Code::ClassMissingAtStart) {
      beyond.push_back(std::move(f));
      continue;
    }
    found += (found.empty() ? "" : "; ") + std::string(CodeText(f.code)) + " (" + f.message + ")";
  }
  for (Finding& f : beyond) report->findings.Add(std::move(f));
  report->findings.Add({Code::DryRunDisagrees, line,
                        "the check's own rules found " + found + ", but the Java runtime's dry "
                        "run loaded the main class, and the runtime decides: the application "
                        "will start",
                        "nothing to mend in the settings for this; please report the "
                        "disagreement"});
}


}  // namespace brindoka
