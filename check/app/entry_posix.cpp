// brindoka-check's entry on POSIX systems.
#include <string>
#include <vector>

#include "check/app/run_check.h"

int main(int argc, char** argv) {
  return brindoka::RunCheck(std::vector<std::string>(argv + 1, argv + argc));
}
