/*
 * Describes a Java runtime from the path of its launcher program: the executable's bitness comes
 * from its PE header and, when the program lies in a folder named bin, the runtime home is bin's
 * parent, with version and vendor read from the home's release file. FeatureRelease turns a
 * version string into its feature release.
 */
#include "check/java_runtime.h"

#include <cstdlib>
#include <string>

#include "check/paths.h"

namespace brindoka {
namespace {

// KEY="value" on a line of its own.
std::string ReleaseValue(const std::string& release, const std::string& key) {
  std::string prefix = key + "=";
  for (std::size_t at = 0; at < release.size();) {
    std::size_t end = release.find('\n', at);
    std::string line = release.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Lines may end in CRLF; the trailing '\r' is dropped before matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first line starting with KEY= wins; JAVA_VERSION="17.0.2" gives 17.0.2, with quotes
    // dropped only when both ends hold one.
    if (line.compare(0, prefix.size(), prefix) == 0) {
      std::string value = line.substr(prefix.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // A key on no line gives an empty string.
  return "";
}

unsigned Little(const std::string& bytes, std::size_t at, int count) {
  unsigned value = 0;
  // Little-endian: bytes are taken from at+count-1 down to at, so bytes 4C 01 give 0x014C.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// 32 or 64 from a Windows executable's header; 0 for anything else.
int PeBits(const std::string& program) {
  std::string head = FileStart(program, 4096);
  if (head.size() < 0x40 || head.compare(0, 2, "MZ") != 0) return 0;
  // Offset 0x3C holds the 32-bit offset of the PE signature; the signature and the 2-byte machine
  // field after it must lie within the bytes read.
  std::size_t pe = Little(head, 0x3C, 4);
  if (pe + 6 > head.size() || head.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return 0;
  switch (Little(head, pe + 4, 2)) {
    case 0x014C: return 32;            // i386
    case 0x8664: case 0xAA64: return 64;  // x64, ARM64
    default: return 0;
  }
}

}  // namespace

int FeatureRelease(const std::string& version) {
  int first = std::atoi(version.c_str());
  // "1.8.0" starts with "1." and gives 8; "17.0.2" gives 17; an empty or non-numeric version gives
  // 0.
  if (first == 1 && version.compare(0, 2, "1.") == 0) return std::atoi(version.c_str() + 2);
  return first;
}

JavaRuntime DescribeRuntime(const std::string& program) {
  JavaRuntime runtime;
  runtime.bits = PeBits(program);
  std::string bin = SplitPath(program).folder;
  // Outside a bin folder only bits is set; home, version, vendor and featureRelease keep their
  // defaults.
  if (!SameName(SplitPath(bin).name, "bin")) return runtime;
  runtime.home = SplitPath(bin).folder;
  std::string release = FileStart(runtime.home + "/release", 65536);
  runtime.version = ReleaseValue(release, "JAVA_VERSION");
  runtime.vendor = ReleaseValue(release, "IMPLEMENTOR");
  runtime.featureRelease = FeatureRelease(runtime.version);
  return runtime;
}

}  // namespace brindoka
