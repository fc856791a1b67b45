// Explains the lookup rules on a real file: a settings file read exactly as
// the launcher reads it, each line record traced back to its line in the
// file, and the near misses found: lines that look right to a person but
// that the rules of ini_document.h read differently. For tools, not for the
// launcher itself (this part uses the standard library freely).
//
// Memory: the file's bytes are taken once, as one snapshot, and every view
// of them comes from it: the document (the launcher's lines), the raw bytes
// and the records' origins, which are traced again from the snapshot when
// asked for rather than kept per line. So checking a file takes its size on
// top of what the launcher takes for it. Findings are kept a few of each
// kind, with every one counted. Running out of memory throws std::bad_alloc.
#ifndef BRINDOKA_CHECK_SETTINGS_CHECK_H
#define BRINDOKA_CHECK_SETTINGS_CHECK_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ini/ini_document.h"

namespace brindoka {

enum class Severity {
  Error,    // the application will not start
  Warning,  // it may not do what was meant
  Info,     // worth knowing; changes nothing
};

// "error", "warning" or "info", as the reports write it.
const char* SeverityName(Severity severity);

// One edit of the settings file that mends a finding: a line replaced by
// other text, deleted, or a line put after it (after line 0: at the top).
struct LineEdit {
  enum class Kind { Replace, Delete, InsertAfter };
  Kind kind;
  std::size_t line;
  std::string text;  // the whole line to write, without its line end
};

struct Finding {
  Finding(std::string code, std::size_t line, std::string message, std::string fix,
          std::vector<LineEdit> edits = {})
      : code(std::move(code)), line(line), message(std::move(message)), fix(std::move(fix)),
        edits(std::move(edits)) {}

  std::string code;     // the kind of finding: a code of the catalog (finding_catalog.h)
  std::size_t line;     // 1-based line in the file; 0 when none applies
  std::string message;  // what the launcher will do, and why
  std::string fix;      // one line on how to mend it; with edits, they are its words
  std::vector<LineEdit> edits;  // the exact lines to write, where an edit mends it
  Severity severity = Severity::Warning;  // set from the catalog when added
  // A finding that follows from another names it, and the cause's fix is
  // the one to apply.
  std::string causedBy;
  std::size_t causedByLine = 0;
};

// Findings in the order of their lines. Of each code only the first
// kKeptPerCode are kept (a file can repeat one mistake a million times);
// every one is counted, and the lines of the next kNamedPerCode are kept.
class Findings {
 public:
  static constexpr std::size_t kKeptPerCode = 3;
  static constexpr std::size_t kNamedPerCode = 3;

  // Throws std::logic_error for a code the catalog does not hold.
  void Add(Finding finding);
  // Takes back every finding of a severity, counted ones included; returns
  // the kept ones.
  std::vector<Finding> Withdraw(Severity severity);
  // Names the cause of the kept finding at `index` (a kept finding too):
  // its fix becomes the cause's, and it moves right after it.
  void SetCause(std::size_t index, const Finding& cause);
  // Moves the findings so that each consequence comes right after its
  // cause; the rest keep the order of their lines.
  void PutCausesFirst();
  // The lines of the findings of a code past the kept ones (at most
  // kNamedPerCode of them).
  std::vector<std::size_t> MoreLines(const std::string& code) const;
  const std::vector<Finding>& Kept() const { return kept_; }
  // How many findings of each code there were, kept or not.
  const std::map<std::string, std::size_t>& Counts() const { return counts_; }
  std::size_t Count(const std::string& code) const;
  bool Empty() const { return kept_.empty(); }
  // How many findings there were of the severity, kept or not.
  std::size_t Count(Severity severity) const;

 private:
  std::vector<Finding> kept_;
  std::map<std::string, std::size_t> counts_;
  std::map<std::string, std::vector<std::size_t>> moreLines_;
  std::size_t counted_[3] = {};  // by severity
};

// Text with its control bytes spelled out (<TAB>, <CR>, <LF>, <0x01>...), so
// that nothing in it hides and a console shows what a ticket shows.
std::string ShowControlBytes(const std::string& text);

class CheckedSettingsFile {
 public:
  // Takes a snapshot of the file and reads it as the launcher reads the
  // file. False when it cannot be opened (or is no regular file).
  bool Read(const std::string& path);

  IniDocument& Document() { return document_; }
  const IniDocument& Document() const { return document_; }

  // The file's lines that hold the records (a long line's first line for
  // each of its pieces; 0 for none), found in one walk over the file.
  std::vector<std::size_t> LinesOf(const std::vector<const IniLine*>& records) const;
  std::size_t LineOf(const IniLine* record) const { return LinesOf({record})[0]; }

  // The lines that look as if they set the key (any letter case, blanks
  // around it, a misspelling) but are not the line the lookup reads, in
  // [section] or anywhere else.
  std::vector<std::size_t> LinesNearKey(const std::string& section, const std::string& key) const;

  // The near misses of the lookup rules, for a section and the keys the
  // program looks up in it; a file saved as UTF-16 is that and nothing more.
  void NearMisses(const std::string& section, const std::vector<std::string>& keys,
                  Findings* out) const;

 private:
  class RecordWalk;

  void CheckHeaders(const std::string& section, Findings* out) const;
  void CheckSection(const std::string& section, const std::vector<std::string>& keys,
                    Findings* out) const;
  void CheckMisspelledKey(const std::string& section, const IniLine* record,
                          const EntryText& parts, std::size_t line,
                          const std::vector<std::string>& keys, Findings* out) const;
  void CheckPieces(Findings* out) const;
  void CheckEndOfFile(Findings* out) const;

  std::string bytes_;  // the snapshot
  IniDocument document_;
};

}  // namespace brindoka

#endif
