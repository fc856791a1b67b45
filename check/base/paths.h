// Paths and names as the check's parts need them, without asking the
// system anything. Names are compared as Windows compares them in a folder
// and as the settings lookups compare keys: ASCII letters without regard to
// case (NamesEqual).
#ifndef BRINDOKA_CHECK_BASE_PATHS_H
#define BRINDOKA_CHECK_BASE_PATHS_H

#include <cstddef>
#include <string>

namespace brindoka {

// A path's folder part (empty when it has none; "/" for a file at the root)
// and the name after it; both separators count.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(const std::string& path);

// A path with '/' written as Windows writes it, with '\\'.
std::string WithBackslashes(std::string path);

bool SameName(const std::string& a, const std::string& b);
bool StartsWithName(const std::string& text, const std::string& start);
bool EndsWithName(const std::string& text, const std::string& end);

}  // namespace brindoka

#endif
