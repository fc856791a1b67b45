// What a finding is: a code of the catalog (finding_catalog.h), the line it
// stands on, what the launcher and Java will do and why, the fix, the
// exact edits that make it, and its cause when it follows from another
// finding. Findings keeps them in the order of their lines, a few of each
// code and every one counted.
//
// Room findings/: what a finding is and the catalog of codes; uses only
// base/.
#ifndef BRINDOKA_CHECK_FINDINGS_FINDING_H
#define BRINDOKA_CHECK_FINDINGS_FINDING_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/base/limits.h"

namespace brindoka {

enum class Severity {
  Error,    // the application will not start
  Warning,  // it may not do what was meant
  Info,     // worth knowing; changes nothing
};

// "error", "warning" or "info", as the reports write it.
const char* SeverityName(Severity severity);

// A finding's code; its names and rows are the catalog's.
enum class Code : unsigned char;

// The code's text, "header-near-miss", and its severity.
const char* CodeText(Code code);
Severity SeverityOf(Code code);

// One edit of the settings file that mends a finding: a line replaced by
// other text, deleted, or a line put after it (after line 0: at the top).
struct LineEdit {
  enum class Kind { Replace, Delete, InsertAfter };
  Kind kind;
  std::size_t line;
  std::string text;  // the whole line to write, without its line end
};

// The finding a finding follows from.
struct Cause {
  Code code;
  std::size_t line;
};

struct Finding {
  Finding(Code code, std::size_t line, std::string message, std::string fix,
          std::vector<LineEdit> edits = {})
      : code(code), line(line), message(std::move(message)), fix(std::move(fix)),
        edits(std::move(edits)), severity(SeverityOf(code)) {}

  Code code;
  std::size_t line;     // 1-based line in the file; 0 when none applies
  std::string message;  // what the launcher will do, and why
  std::string fix;      // one line on how to mend it; with edits, they are its words
  std::vector<LineEdit> edits;  // the exact lines to write, where an edit mends it
  Severity severity;            // its code's
  // A finding that follows from another names it, and the cause's fix is
  // the one to apply.
  std::optional<Cause> causedBy;
};

// Codes in the alphabetical order of their texts, as the reports list them.
struct ByCodeText {
  bool operator()(Code a, Code b) const;
};

// Findings in the order of their lines. Of each code only the first
// kFindingsKeptPerCode are kept (a file can repeat one mistake a million
// times); every one is counted, and the lines of the next
// kFindingsNamedPerCode are kept.
class Findings {
 public:
  void Add(Finding finding);
  // Takes back every finding of a severity, counted ones included; returns
  // the kept ones.
  std::vector<Finding> Withdraw(Severity severity);
  // Takes back every finding of a code, counted ones included.
  void Withdraw(Code code);
  // Gives the kept finding of a code on a line another fix; false when
  // there is none.
  bool Refix(Code code, std::size_t line, std::string fix, std::vector<LineEdit> edits);
  // Adds words to the message of the first kept finding of a code, as
  // evidence for it; false when there is none.
  bool AddEvidence(Code code, const std::string& words);
  // Names the cause of the kept finding at `index` (a kept finding too):
  // its fix becomes the cause's, and it moves right after it.
  void SetCause(std::size_t index, const Finding& cause);
  // Moves the findings so that each consequence comes right after its
  // cause; the rest keep the order of their lines.
  void PutCausesFirst();
  // The lines of the findings of a code past the kept ones (at most
  // kFindingsNamedPerCode of them).
  std::vector<std::size_t> MoreLines(Code code) const;
  const std::vector<Finding>& Kept() const { return kept_; }
  // How many findings of each code there were, kept or not, by the codes'
  // texts in their alphabetical order.
  const std::map<Code, std::size_t, ByCodeText>& Counts() const { return counts_; }
  std::size_t Count(Code code) const;
  bool Empty() const { return kept_.empty(); }
  // How many findings there were of the severity, kept or not.
  std::size_t Count(Severity severity) const;

 private:
  std::vector<Finding> kept_;
  std::map<Code, std::size_t, ByCodeText> counts_;
  std::map<Code, std::vector<std::size_t>> moreLines_;
  std::size_t counted_[3] = {};  // by severity
};

}  // namespace brindoka

#endif
