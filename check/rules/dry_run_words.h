// What the Java runtime's own words name when its dry run stops: the code
// of the cause, as the check's rules name it, so that a fleet's counts are
// the same whether the runtime was asked or not. Each cause lists the codes
// of the check's own findings that its words confirm (the runtime says
// "Could not find or load main class" for a class that is nowhere, a class
// whose data is damaged and a jar whose manifest it cannot read alike).
#ifndef BRINDOKA_CHECK_RULES_DRY_RUN_WORDS_H
#define BRINDOKA_CHECK_RULES_DRY_RUN_WORDS_H

#include <string>
#include <vector>

#include "check/findings/finding.h"

namespace brindoka {

struct RuntimeCause {
  bool known = false;
  Code code;                   // the cause the words name
  std::vector<Code> confirms;  // the check's findings they confirm
};

// The cause named by the runtime's first lines of output; not known for
// words no rule knows.
RuntimeCause CauseInRuntimeWords(const std::string& words);

}  // namespace brindoka

#endif
