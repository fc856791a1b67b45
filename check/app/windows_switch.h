// How Windows' own tools take a switch: /json for --json, /? for --help, in
// any letter case. On Windows brindoka-check reads its options so too, and
// a word after a slash that is no option of its is wrong usage, never a
// folder (a folder is named with its drive, C:\Apps\Client). Elsewhere a
// leading slash begins a path.
#ifndef BRINDOKA_CHECK_APP_WINDOWS_SWITCH_H
#define BRINDOKA_CHECK_APP_WINDOWS_SWITCH_H

#include <cctype>
#include <string>

namespace brindoka {

// The option an argument stands for: "--json" for "/JSON" when Windows'
// switches are read; the argument itself otherwise.
inline std::string AsOption(const std::string& argument, bool windowsSwitches) {
  if (!windowsSwitches || argument.size() < 2 || argument[0] != '/' ||
      argument.find_first_of("/\\", 1) != std::string::npos) {
    return argument;
  }
  std::string word = argument.substr(1);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word == "?" ? "--help" : "--" + word;
}

}  // namespace brindoka

#endif
