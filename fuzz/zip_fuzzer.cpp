// Feeds arbitrary bytes to brindoka-check's jar reading as an archive and
// checks that it stays within what it was given: names from the central
// directory, and no more of an entry's data than asked for.
#include <cstdint>
#include <string>

#include "check/formats/zip_directory.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brindoka::MemoryZipSource source(std::string(reinterpret_cast<const char*>(data), size));
  brindoka::ZipDirectory directory = brindoka::ReadZipDirectory(source);
  Require(directory.valid == directory.problem.empty(), "a problem comes with invalid only");
  std::size_t read = 0;
  for (const brindoka::ZipEntry& entry : directory.entries) {
    Require(entry.name.size() <= 0xFFFF, "names fit their field");
    if (++read > 64) break;
    Require(brindoka::ReadEntryStart(source, entry, 8).size() <= 8, "no more than asked for");
  }
  return 0;
}
