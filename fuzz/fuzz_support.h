// What the fuzzers share: a property that must hold, and the input written
// as a settings file of the process's own.
#ifndef BRINDOKA_FUZZ_FUZZ_SUPPORT_H
#define BRINDOKA_FUZZ_FUZZ_SUPPORT_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace brindoka::fuzzing {

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

inline const std::string& FilePath() {
  static const std::string path = "/tmp/brindoka-fuzz-" + std::to_string(getpid()) + ".ini";
  return path;
}

inline void WriteFile(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(FilePath().c_str(), "wb");
  Require(file != nullptr, "the input can be written");
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace brindoka::fuzzing

#endif
