// brindoka-check's entry and platform helpers on POSIX systems.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "check/check_platform.h"

namespace brindoka {

bool IsFolder(const std::string& path) {
  struct stat status;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool EnterFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // The buffer doubles until its size passes 1 MiB, after which "." stands in; any getcwd
    // failure keeps the loop going until that point.
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Here names pass to the C runtime as the same bytes, so no conversion is needed.
std::string NarrowFileName(const std::string& name) { return name; }

}  // namespace brindoka

int main(int argc, char** argv) {
  // argv[0], the program name, is left out of the arguments.
  return brindoka::RunCheck(std::vector<std::string>(argv + 1, argv + argc));
}
