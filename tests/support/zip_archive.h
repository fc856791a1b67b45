// Zip archives written byte by byte, for tests and benchmarks that need
// archives a jar tool would not make: damaged ones, zip64 forms, or tens of
// thousands of entries in a moment.
#ifndef BRINDOKA_TESTS_SUPPORT_ZIP_ARCHIVE_H
#define BRINDOKA_TESTS_SUPPORT_ZIP_ARCHIVE_H

#include <cstdint>
#include <string>
#include <vector>

namespace brindoka::testing {

struct Member {
  std::string name;
  std::string data;
  bool deflate = false;
};

// An archive as jar tools write it; zip64 puts the end records and the
// sizes in their zip64 forms.
std::string Archive(const std::vector<Member>& members, bool zip64 = false);

// Little-endian fields, for archives damaged on purpose.
void Put16(std::string* out, std::uint32_t v);
void Put32(std::string* out, std::uint32_t v);

}  // namespace brindoka::testing

#endif
