// Reads a Windows shortcut (.lnk, the published shell-link format) without
// the shell: its target, arguments and "Start in". brindoka-check.exe asks
// the shell itself (IShellLinkA); this reader serves the native tool, and
// every offset and length in it is checked against the bytes (a shortcut is
// input from anywhere; fuzzed). Texts come out as UTF-8.
#ifndef BRINDOKA_CHECK_FORMATS_SHELL_LINK_H
#define BRINDOKA_CHECK_FORMATS_SHELL_LINK_H

#include <string>

namespace brindoka {

struct ShellLink {
  bool valid = false;
  std::string problem;           // why not, when not valid
  std::string target;            // the program's path, when the link holds one
  std::string arguments;
  std::string workingDirectory;  // "Start in"
};

ShellLink ParseShellLink(const std::string& bytes);

}  // namespace brindoka

#endif
