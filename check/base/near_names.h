// Names that are near one another, as a person mistypes them: a letter
// wrong, missing or extra, two letters swapped, or the letter case. Used
// for near names of classes, jars, folders and keys, ranked by distance.
#ifndef BRINDOKA_CHECK_BASE_NEAR_NAMES_H
#define BRINDOKA_CHECK_BASE_NEAR_NAMES_H

#include <cstddef>
#include <string>
#include <vector>

#include "check/base/limits.h"

namespace brindoka {

// The number of edits between two names (letters changed, added, removed,
// or two neighbours swapped), letter case ignored; a name that differs only
// in letter case is 1 away. kMostNameEdits + 1 for anything further.
std::size_t NameDistance(const std::string& a, const std::string& b);

// The candidates within kMostNameEdits of name (the name itself left out),
// nearest first, ties in the candidates' order; at most `most`.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t most = 5);

}  // namespace brindoka

#endif
