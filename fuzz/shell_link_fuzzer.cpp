// Feeds arbitrary bytes to the native shortcut reader and checks that what
// it reads comes from within them.
#include <cstdint>
#include <string>

#include "check/formats/shell_link.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brindoka::ShellLink link =
      brindoka::ParseShellLink(std::string(reinterpret_cast<const char*>(data), size));
  Require(link.valid == link.problem.empty(), "a problem comes with invalid only");
  // UTF-16 may grow to three bytes a unit in UTF-8, ANSI not at all.
  Require(link.arguments.size() <= 2 * size && link.workingDirectory.size() <= 2 * size,
          "strings come from the bytes");
  return 0;
}
