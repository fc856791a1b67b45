// Feeds arbitrary bytes to the reader of a Windows program's header (the
// settings name the program, so it is input from anywhere) and checks that
// it answers 0, 32 or 64 and never reads past the bytes.
#include <cstdint>
#include <string>

#include "check/formats/program_header.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int bits = brindoka::ProgramBits(std::string(reinterpret_cast<const char*>(data), size));
  Require(bits == 0 || bits == 32 || bits == 64, "a program is 32- or 64-bit or unknown");
  Require(bits == 0 || (size >= 0x40 && data[0] == 'M' && data[1] == 'Z'),
          "only an MZ header names bits");
  return 0;
}
