// Every kind of finding brindoka-check can report, declared once: its stable
// code, its severity, a one-line title, an explanation of a few sentences
// and the general fix. The reports, `--explain CODE`, the JSON Schema's list
// of codes and the README's table of codes are all made from this table or
// checked against it, so none can drift. A finding carries the severity of
// its code.
#ifndef BRINDOKA_CHECK_FINDING_CATALOG_H
#define BRINDOKA_CHECK_FINDING_CATALOG_H

#include <string>
#include <vector>

#include "check/settings_check.h"

namespace brindoka {

struct FindingKind {
  const char* code;
  Severity severity;
  const char* title;        // one line
  const char* explanation;  // a few sentences: what the launcher and Java do
  const char* fix;          // the general fix
};

// In the order the README lists them: errors, warnings, then info.
const std::vector<FindingKind>& FindingCatalog();

// The kind of a code; null when there is none.
const FindingKind* FindFindingKind(const std::string& code);

// The text `brindoka-check --explain CODE` prints.
std::string ExplainFinding(const FindingKind& kind);

}  // namespace brindoka

#endif
