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
// The settings file is read through the platform's seam, whole, as the
// launcher opens it.
#ifndef BRINDOKA_CHECK_RULES_SETTINGS_CHECK_H
#define BRINDOKA_CHECK_RULES_SETTINGS_CHECK_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "check/findings/finding.h"
#include "ini/ini_document.h"

namespace brindoka {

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

  // The later lines of [section] that set a key again, which the lookup
  // never reads, by key: their lines and values.
  std::map<std::string, std::vector<std::pair<std::size_t, std::string>>> Repeats(
      const std::string& section, const std::vector<std::string>& keys) const;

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
