// brindoka-check's entry on POSIX systems.
#include <string>
#include <vector>

#include "check/check_platform.h"

int main(int argc, char** argv) {
  return brindoka::RunCheck(std::vector<std::string>(argv + 1, argv + argc));
}
