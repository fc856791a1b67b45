/*
 * Splits paths on either separator and compares names through NamesEqual over spans of matching
 * length.
 */
#include "check/base/paths.h"

#include <algorithm>

#include "ini/ini_document.h"

namespace brindoka {

PathParts SplitPath(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {"", path};
  // "/a" gives {"/", "a"}, "C:\x\y" gives {"C:\x", "y"}, and a path ending in a separator gives an
  // empty name.
  return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are checked first, so NamesEqual is only handed a span exactly as long as the other
  // name.
  return a.size() == b.size() && NamesEqual(a.data(), a.size(), b.c_str());
}

bool StartsWithName(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && NamesEqual(text.data(), start.size(), start.c_str());
}

bool EndsWithName(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         NamesEqual(text.data() + text.size() - end.size(), end.size(), end.c_str());
}

}  // namespace brindoka
