#include "check/findings/finding_catalog.h"

namespace brindoka {

bool CodeNamed(const std::string& text, Code* code) {
  for (const FindingKind& kind : kFindingKinds) {
    if (text == kind.code) {
      *code = kind.id;
      return true;
    }
  }
  return false;
}

namespace {

// Text broken into lines of at most `width` characters, at blanks.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out + line + "\n";
}

}  // namespace

// What the finding's own line cannot say: why, what the user sees, how to
// see it by hand, and a fix as written.
std::string ExplainFinding(const FindingKind& kind) {
  return Wrapped(std::string(kind.code) + " (" + SeverityName(kind.severity) + "): " + kind.title,
                 78) +
         "\n" + Wrapped(kind.explanation, 78) +
         "\n" + Wrapped(std::string("What the user sees: ") + kind.javaSays, 78) +
         "\n" + Wrapped(std::string("To see it by hand: ") + kind.confirm, 78) +
         "\n" + Wrapped(std::string("Fix: ") + kind.fix, 78) +
         Wrapped(std::string("For example: ") + kind.example, 78);
}

}  // namespace brindoka
