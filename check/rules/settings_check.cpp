/*
 * Reads a settings file once into a byte snapshot and a parsed document of IniLine records. It
 * then checks how the launcher would misread the file: UTF-16 text, near-miss or second section
 * headers, entries above any header, repeated or misspelled keys, lines longer than one piece, NUL
 * bytes and Ctrl-Z. RecordWalk reads the snapshot again in kPieceLength pieces alongside the
 * records, which gives each record its file line number and its place within a long line. Read
 * must succeed before any other call, and bytes_ must not change afterwards, because every walk
 * re-reads it. NearMisses runs the checks in a fixed order, and LinesOf, LinesNearKey and Repeats
 * hand line numbers to callers.
 */
#include "check/rules/settings_check.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "check/base/near_names.h"
#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "ini/text_piece_reader.h"

namespace brindoka {
namespace {

// These are the bytes of the UTF-8 byte-order mark. A file saved as UTF-8 with BOM has them before
// its first line, so they sit in the first record's text, and CheckHeaders and LinesNearKey cut
// them off there.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Only space and tab count as blanks; CR is handled separately where it matters.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks, and a CR that a file with other than Windows line ends leaves at
// the end of each line.
std::string Trim(const std::string& text) {
  // For example, " conf\r" becomes "conf", and text made only of blanks becomes "".
  auto trimmed = [](char c) { return IsBlank(c) || c == '\r'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && trimmed(text[begin])) ++begin;
  while (end > begin && trimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool Equal(const std::string& text, const std::string& name) {
  return NamesEqual(text.data(), text.size(), name.c_str());
}

// A line as it stands, quoted, shortened when long.
std::string Quoted(const std::string& text) {
  // Text over 60 characters keeps its first 57 plus "...", so the quoted part is at most 60
  // characters long.
  return "\"" + ShowControlBytes(text.size() > 60 ? text.substr(0, 57) + "..." : text) + "\"";
}

// Anything other than a header or an entry is named "other".
const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::Header: return "section header";
    case LineKind::Entry: return "entry";
    default: return "other";
  }
}

}  // namespace

// Walks the document's records together with where each came from: the
// pieces the document was read from, read again from the same snapshot.
class CheckedSettingsFile::RecordWalk {
 public:
  // The reader starts at the snapshot's first byte and next_ at the document's first record. The
  // walk pairs the n-th record with the n-th piece, so it relies on the document holding one
  // record per piece, in file order.
  explicit RecordWalk(const CheckedSettingsFile& file)
      : reader_(file.bytes_.data(), file.bytes_.size()), next_(file.document_.FirstLine()) {}

  // Moves to the next record; false after the last.
  bool Next() {
    if (next_ == nullptr) return false;
    record_ = next_;
    next_ = record_->next;
    // The line and piece counters move according to how the previous piece ended, before the new
    // piece is read. Take the pieces "ab\n", then a full piece with no newline, then "cd\n": their
    // lines are 1, 2 and 2, with pieces 0, 0 and 1.
    if (started_) {
      line_ += endedLine_ ? 1 : 0;
      pieceOfLine_ = endedLine_ ? 0 : pieceOfLine_ + 1;
    }
    started_ = true;
    std::size_t length = reader_.NextPiece(piece_, kPieceLength);
    // The length > 0 test keeps an empty piece from reading before piece_. rawLength_ leaves the
    // newline out, so "ab\n" gives 2.
    endedLine_ = length > 0 && piece_[length - 1] == '\n';
    rawLength_ = length - (endedLine_ ? 1 : 0);
    return true;
  }

  const IniLine* Record() const { return record_; }
  std::size_t Line() const { return line_; }
  std::size_t PieceOfLine() const { return pieceOfLine_; }  // 0: the line's first
  std::size_t RawLength() const { return rawLength_; }      // a NUL cut nothing yet
  // This is true when the piece holds a NUL among its raw bytes; RawLength counts the bytes on
  // both sides of that NUL.
  bool CutAtNul() const { return std::memchr(piece_, '\0', rawLength_) != nullptr; }

 private:
  TextPieceReader reader_;
  const IniLine* next_;
  const IniLine* record_ = nullptr;
  bool started_ = false;
  bool endedLine_ = false;
  std::size_t line_ = 1;
  std::size_t pieceOfLine_ = 0;
  std::size_t rawLength_ = 0;
  // The buffer has room for kPieceLength bytes and one more.
  char piece_[kPieceLength + 1];
};

bool CheckedSettingsFile::Read(const std::string& path) {
  // Any earlier document is closed first, so a second Read starts from nothing.
  document_.Close();
  // The whole file, read once; running out of memory on the way throws,
  // like running out while reading it into lines.
  switch (ReadWholeFile(path, &bytes_)) {
    case WholeFile::OutOfMemory: throw std::bad_alloc();
    // A file that cannot be read returns false without throwing, and the document stays closed.
    case WholeFile::NotRead: return false;
    case WholeFile::Read: break;
  }
  // Any ReadText result other than 1 is treated as running out of memory, the same as the
  // OutOfMemory case above.
  if (document_.ReadText(bytes_.data(), bytes_.size()) != 1) throw std::bad_alloc();
  return true;
}

std::vector<std::size_t> CheckedSettingsFile::LinesOf(
    const std::vector<const IniLine*>& records) const {
  // Each distinct non-null record is looked for once, so duplicates in records share one entry and
  // therefore one line.
  std::unordered_map<const IniLine*, std::size_t> wanted;
  for (const IniLine* record : records) {
    if (record != nullptr) wanted.emplace(record, 0);
  }
  std::size_t left = wanted.size();
  // The walk stops as soon as every wanted record has been met, so records near the top do not
  // cost a walk through the whole file.
  for (RecordWalk walk(*this); left > 0 && walk.Next();) {
    auto found = wanted.find(walk.Record());
    if (found != wanted.end()) {
      found->second = walk.Line();
      --left;
    }
  }
  std::vector<std::size_t> lines;
  // Null records, and records the walk never met, come back as 0. For example, {r, nullptr, r}
  // gives {line of r, 0, line of r}.
  for (const IniLine* record : records) lines.push_back(record ? wanted[record] : 0);
  return lines;
}

// Notepad's "Unicode": two bytes a character, so every ASCII character
// comes with a NUL; with or without its byte-order mark.
bool LooksLikeUtf16(const std::string& bytes) {
  // Either UTF-16 byte-order mark decides the question at once.
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) return true;
  // Otherwise the sample is the first 64 bytes at most, rounded down to an even count; fewer than
  // 8 bytes are too few to judge.
  std::size_t sample = std::min<std::size_t>(bytes.size(), 64) & ~std::size_t{1};
  if (sample < 8) return false;
  std::size_t evenNuls = 0, oddNuls = 0;
  for (std::size_t i = 0; i < sample; i += 2) {
    evenNuls += bytes[i] == '\0';
    oddNuls += bytes[i + 1] == '\0';
  }
  // ASCII text in UTF-16 has a NUL at every odd offset in little-endian order, or at every even
  // offset in big-endian order. For example, "[\0C\0o\0n\0" has all four odd bytes NUL. One
  // non-NUL byte in each position class is enough to return false.
  return evenNuls == sample / 2 || oddNuls == sample / 2;
}

void CheckedSettingsFile::NearMisses(const std::string& section,
                                     const std::vector<std::string>& keys,
                                     Findings* out) const {
  if (LooksLikeUtf16(bytes_)) {
    out->Add({Code::Utf16File, 1,
              "the file is saved as UTF-16 (Notepad's \"Unicode\"): the launcher reads it byte by "
              "byte, finds a NUL after every character and no [" + section + "], so every "
              "setting takes its default",
              "save the file as ANSI (in Notepad: Save As, Encoding ANSI)"});
    return;
  }
  // The remaining checks run in this order, and each adds its own findings to out.
  CheckHeaders(section, out);
  CheckSection(section, keys, out);
  CheckPieces(out);
  CheckEndOfFile(out);
}

void CheckedSettingsFile::CheckHeaders(const std::string& section, Findings* out) const {
  const std::string header = "[" + section + "]";
  const IniLine* first = document_.FindSection(section.c_str());
  // firstLine is the line of the section the document finds, and every fix below points to it.
  std::size_t firstLine = LineOf(first);
  // Only the first record can carry the BOM, because the loop's step clears mark after each
  // record.
  bool mark = bytes_.compare(0, 3, kByteOrderMark) == 0;
  bool beforeAnyHeader = true;
  const IniLine* latestHeader = nullptr;
  for (RecordWalk walk(*this); walk.Next(); mark = false) {
    const IniLine* record = walk.Record();
    std::string text = record->text;
    // This handles an entry above every header. When the real section exists, the fix deletes the
    // entry and inserts its trimmed text after the header line. Without a section, only the advice
    // to add a header is given.
    if (beforeAnyHeader && record->kind == LineKind::Entry && first != nullptr) {
      out->Add({Code::EntryBeforeHeader, walk.Line(),
                Quoted(text) + " comes before the first section header and is never read",
                "move it under " + header + " (line " + std::to_string(firstLine) + ")",
                {{LineEdit::Kind::Delete, walk.Line(), ""},
                 {LineEdit::Kind::InsertAfter, firstLine, Trim(text)}}});
    } else if (beforeAnyHeader && record->kind == LineKind::Entry) {
      out->Add({Code::EntryBeforeHeader, walk.Line(),
                Quoted(text) + " comes before the first section header and is never read",
                "put a line " + header + " above it"});
    }
    // Any header at all, not only the wanted one, ends the region above the headers.
    beforeAnyHeader = beforeAnyHeader && record->kind != LineKind::Header;
    // headerAbove is the header this record falls under, taken before the record itself can become
    // latestHeader.
    const IniLine* headerAbove = latestHeader;
    if (record->kind == LineKind::Header) latestHeader = record;

    std::string body = mark ? text.substr(3) : text;
    std::size_t semicolon = body.find(';');
    std::string content = Trim(body.substr(0, semicolon));
    // Text after a semicolon is dropped and the rest is trimmed, so both "[Config] ;x" and " [
    // Config ]\r" are taken as the wanted section here. Lines that are not the section's name in
    // brackets are skipped.
    if (content.size() < 2 || content.front() != '[' || content.back() != ']') continue;
    std::string inner = content.substr(1, content.size() - 2);
    if (!Equal(Trim(inner), section)) continue;

    if (record == first) continue;  // the header that counts
    // Only the exact text of the header, with nothing around it and not on the BOM line, counts as
    // a true second header; every other match is a near miss.
    if (text.size() == inner.size() + 2 && !mark && Equal(inner, section)) {
      out->Add({Code::SecondConfigSection, walk.Line(),
                "a second " + header + ": only the first (line " + std::to_string(firstLine) +
                    ") is read, so this block is ignored",
                "move its entries into the first " + header + " and delete this header"});
      continue;
    }
    bool endsInCr = !body.empty() && body.back() == '\r';
    // The causes are tested in this order, so a line with both a BOM and a comment is put down to
    // the BOM. For example, "[Config]\r" gives the CR cause, "[Config] ;x" the comment cause, and
    // " [Config]" the blanks cause.
    std::string why =
        mark ? "a byte-order mark (the file is saved as UTF-8 with BOM) stands before it"
        : semicolon != std::string::npos ? "the comment after it is part of the header"
        : endsInCr ? "a carriage return ends the line (the file's line ends are not Windows "
                     "line ends, but CR CR LF or a lone CR), and it is part of the header"
                   : "the blanks count as part of the name";
    // A CR is the cause only when no comment follows. In that case the fix concerns the whole
    // file's line ends, and no edit is offered.
    bool lineEnds = endsInCr && semicolon == std::string::npos;
    std::string fix =
        mark ? "save the file as ANSI or as UTF-8 without BOM, or put a comment line first"
        : lineEnds ? "save the file with Windows line ends (CR LF)"
                   : "write the line as " + header + " with nothing else on it";
    // Written as the header, it would become the first [Config] and hide
    // the real one below: so only where there is none, or, below the real
    // one with no other header between, deleted to join it.
    std::vector<LineEdit> edits;
    // When the file has no wanted section, the line is rewritten as the header, so " [Config]"
    // becomes "[Config]".
    if (!lineEnds && first == nullptr) {
      edits.push_back({LineEdit::Kind::Replace, walk.Line(), header});
    } else if (!lineEnds && headerAbove == first && firstLine < walk.Line()) {
      fix = "delete line " + std::to_string(walk.Line()) + ", so that the lines below it belong "
            "to " + header + " on line " + std::to_string(firstLine);
      edits.push_back({LineEdit::Kind::Delete, walk.Line(), ""});
    } else if (first != nullptr) {
      fix = "move the settings below it into " + header + " on line " +
            std::to_string(firstLine) + " and delete this line";
    }
    // When the BOM is the cause, the message quotes the line without the BOM.
    out->Add({Code::HeaderNearMiss, walk.Line(),
              Quoted(mark ? body : text) + " is not the header " + header + ": " + why +
                  ", so the settings below it are not read",
              fix, edits});
  }
}

void CheckedSettingsFile::CheckSection(const std::string& section,
                                       const std::vector<std::string>& keys,
                                       Findings* out) const {
  const IniLine* header = document_.FindSection(section.c_str());
  // When the section is missing, one finding is added and nothing else is checked.
  if (header == nullptr) {
    out->Add({Code::NoConfigSection, 0,
              "there is no [" + section + "] section, so every setting takes its default",
              "add a line [" + section + "] above the settings"});
    return;
  }
  RecordWalk walk(*this);
  // This skips ahead so the next call to Next gives the record just after the section's header.
  while (walk.Next() && walk.Record() != header) {
  }
  // The map is keyed by the name in keys, not by the key as written, so every line that Equal
  // matches to one key shares one first line.
  std::unordered_map<std::string, std::size_t> firstLine;  // by key as looked up
  while (walk.Next()) {
    const IniLine* record = walk.Record();
    EntryText parts;
    bool entryShaped = ParseEntryText(record->text, &parts);
    // The next header ends the section. If that header also parses as an entry, as a value holding
    // [ and ] does, it is reported because it ends the section early.
    if (record->kind == LineKind::Header) {
      if (entryShaped) {
        out->Add({Code::BracketEntryEndsSection, walk.Line(),
                  Quoted(record->text) + " holds both [ and ], so it is read as a section "
                  "header: [" + section + "] ends here and the lines below are not read",
                  "remove the brackets from the value, or put this line in another section"});
      }
      return;
    }
    // Only lines that parse as entries are checked; blank lines and comments pass.
    if (record->kind != LineKind::Entry || !entryShaped) continue;
    std::string key(record->text, parts.keyLength);
    for (const std::string& wanted : keys) {
      if (Equal(key, wanted)) {
        // The first line of each key is stored. A later line for the same key gives RepeatedKey,
        // with an edit that deletes the later line.
        auto [earlier, isFirst] = firstLine.emplace(wanted, walk.Line());
        if (!isFirst) {
          out->Add({Code::RepeatedKey, walk.Line(),
                    "\"" + wanted + "\" is set again: only the first (line " +
                        std::to_string(earlier->second) + ") is read, so this value is ignored",
                    "delete line " + std::to_string(walk.Line()) + ", or move the value meant "
                    "into line " + std::to_string(earlier->second) + " and delete this one",
                    {{LineEdit::Kind::Delete, walk.Line(), ""}}});
        }
      } else if (Equal(Trim(key), wanted)) {
        // A key that matches only once trimmed is rewritten with its value trimmed too, so " conf
        // = a " becomes "conf=a".
        std::string line = wanted + "=" + Trim(std::string(parts.value, parts.valueLength));
        out->Add({Code::KeyNearMiss, walk.Line(),
                  Quoted(record->text) + " sets the key " + Quoted(key) + ", not \"" + wanted +
                      "\": blanks and tabs around a key count",
                  "write the line as " + line,
                  {{LineEdit::Kind::Replace, walk.Line(), line}}});
      }
    }
    // Every entry is also checked for a misspelling, even after a match above; CheckMisspelledKey
    // returns early for a key that is exactly one of keys.
    CheckMisspelledKey(section, record, parts, walk.Line(), keys, out);
  }
}

// A key a letter or two away from one the launcher reads, when that one is
// not set: the line is meant for it but sets nothing the launcher reads.
void CheckedSettingsFile::CheckMisspelledKey(const std::string& section, const IniLine* record, const EntryText& parts,
                                             std::size_t line,
                                             const std::vector<std::string>& keys,
                                             Findings* out) const {
  std::string key = Trim(std::string(record->text, parts.keyLength));
  // Only the single nearest name is taken, and an empty result means no key is near.
  std::vector<std::string> near = NearestNames(key, keys, 1);
  if (near.empty() || Equal(key, near[0])) return;
  // A key that is itself one the launcher reads is not a misspelling of another key.
  for (const std::string& wanted : keys) {
    if (Equal(key, wanted)) return;  // a key of its own
  }
  EntryLocation set;
  // A finding is added only when the near key is not set in the section. "mainclas=com.x.Main"
  // with no mainclass line becomes "mainclass=com.x.Main", while a file that already sets
  // mainclass leaves the line alone.
  if (document_.FindEntry(section.c_str(), near[0].c_str(), &set)) return;
  std::string fixed = near[0] + "=" + Trim(std::string(parts.value, parts.valueLength));
  out->Add({Code::KeyNearMiss, line,
            Quoted(record->text) + " sets the key " + Quoted(key) + ", not \"" + near[0] +
                "\": a misspelling, so \"" + near[0] + "\" is not set",
            "write the line as " + fixed, {{LineEdit::Kind::Replace, line, fixed}}});
}

std::vector<std::size_t> CheckedSettingsFile::LinesNearKey(const std::string& section,
                                                          const std::string& key) const {
  EntryLocation read;
  // The entry the launcher actually reads is left out, so only the other lines come back.
  const IniLine* readLine =
      document_.FindEntry(section.c_str(), key.c_str(), &read) ? read.entryLine : nullptr;
  std::vector<std::size_t> lines;
  for (RecordWalk walk(*this); walk.Next();) {
    const IniLine* record = walk.Record();
    EntryText parts;
    // The walk covers every section. Later pieces of a long line are not lines of their own and
    // are skipped.
    if (record == readLine || walk.PieceOfLine() != 0 || !ParseEntryText(record->text, &parts)) {
      continue;
    }
    std::string written = Trim(std::string(record->text, parts.keyLength));
    // The BOM is cut off the first line's key, so a key written right after it still compares as
    // written.
    std::size_t mark = written.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    // Exact matches count as well, at distance 0, so repeats and entries in other sections are
    // returned too.
    if (NameDistance(written.substr(mark), key) <= kMostNameEdits) lines.push_back(walk.Line());
  }
  return lines;
}

std::map<std::string, std::vector<std::pair<std::size_t, std::string>>>
CheckedSettingsFile::Repeats(const std::string& section,
                             const std::vector<std::string>& keys) const {
  std::map<std::string, std::vector<std::pair<std::size_t, std::string>>> repeats;
  const IniLine* header = document_.FindSection(section.c_str());
  // When there is no section, the map comes back empty.
  if (header == nullptr) return repeats;
  RecordWalk walk(*this);
  while (walk.Next() && walk.Record() != header) {
  }
  std::unordered_map<std::string, bool> seen;
  // Only the section is walked, up to the next header of any kind.
  while (walk.Next() && walk.Record()->kind != LineKind::Header) {
    EntryText parts;
    if (walk.Record()->kind != LineKind::Entry || !ParseEntryText(walk.Record()->text, &parts)) {
      continue;
    }
    std::string key(walk.Record()->text, parts.keyLength);
    for (const std::string& wanted : keys) {
      if (!Equal(key, wanted)) continue;
      if (seen[wanted]) {
        repeats[wanted].push_back({walk.Line(), std::string(parts.value, parts.valueLength)});
      }
      seen[wanted] = true;
    }
  }
  return repeats;
}

void CheckedSettingsFile::CheckPieces(Findings* out) const {
  // A line longer than one piece: its second piece onwards are lines of
  // their own. A line of exactly kPieceLength characters leaves only an
  // empty second record, which changes nothing.
  struct LongLine {
    std::size_t line = 0;  // 0: none open
    std::size_t length = 0;
    LineKind secondKind = LineKind::Other;
    std::string secondText;
  } open;
  // report is called wherever a line ends, which is at the next line's start and after the last
  // record. Only a line over kPieceLength characters produces a finding.
  auto report = [&] {
    if (open.line == 0 || open.length <= kPieceLength) return;
    out->Add({Code::LongLine, open.line,
              "line " + std::to_string(open.line) + " is " + std::to_string(open.length) +
                  " characters long; from character " + std::to_string(kPieceLength + 1) +
                  " on it is read as a separate " + KindName(open.secondKind) + " line " +
                  Quoted(open.secondText),
              "keep every line within " + std::to_string(kPieceLength) + " characters"});
  };
  std::size_t cutLines = 0, firstCut = 0;
  for (RecordWalk walk(*this); walk.Next();) {
    // The post-increment means firstCut is set from the first cut piece only, while cutLines
    // counts every cut piece.
    if (walk.CutAtNul() && cutLines++ == 0) firstCut = walk.Line();
    if (walk.PieceOfLine() == 0) {
      report();
      open = {};
    } else if (walk.PieceOfLine() == 1) {
      // Piece 1 opens the long line. Piece 0 was full, so the length starts at kPieceLength plus
      // this piece's raw length: a line of kPieceLength + 5 characters gives kPieceLength + 5.
      open = {walk.Line(), kPieceLength + walk.RawLength(), walk.Record()->kind,
              walk.Record()->text};
    } else {
      // Pieces 2 onwards only add their lengths; the message quotes the second piece alone.
      open.length += walk.RawLength();
    }
  }
  // This closes a long line that is the last in the file.
  report();
  if (cutLines > 0) {
    std::string more = cutLines > 1 ? " (and on " + std::to_string(cutLines - 1) + " more lines)" : "";
    out->Add({Code::NulByte, firstCut,
              "a NUL byte ends the line early" + more + ": what follows it on the line is not read",
              "remove the NUL bytes; a file saved as UTF-16 (\"Unicode\") has them everywhere: "
              "save it as ANSI or UTF-8"});
  }
}

void CheckedSettingsFile::CheckEndOfFile(Findings* out) const {
  // Only the first Ctrl-Z matters; any later ones count as empty bytes.
  std::size_t ctrlZ = bytes_.find('\x1A');
  if (ctrlZ == std::string::npos) return;
  std::size_t textLines = 0;
  bool text = false;
  // The loop counts lines after the Ctrl-Z that hold anything but blanks, CR or Ctrl-Z. The rest
  // of the Ctrl-Z's own line counts as the first such line, and running i up to bytes_.size()
  // closes a last line that has no newline.
  for (std::size_t i = ctrlZ + 1; i <= bytes_.size(); ++i) {
    if (i == bytes_.size() || bytes_[i] == '\n') {
      textLines += text ? 1 : 0;
      text = false;
    } else if (!IsBlank(bytes_[i]) && bytes_[i] != '\r' && bytes_[i] != '\x1A') {
      text = true;
    }
  }
  // A Ctrl-Z followed only by blank lines gives no finding.
  if (textLines == 0) return;
  std::size_t line = 1 + std::count(bytes_.begin(), bytes_.begin() + ctrlZ, '\n');
  out->Add({Code::CtrlZ, line,
            "a Ctrl-Z byte ends the file here: " + std::to_string(textLines) +
                (textLines == 1 ? " line" : " lines") + " of text after it are not read",
            "remove the Ctrl-Z byte (0x1A)"});
}

}  // namespace brindoka
