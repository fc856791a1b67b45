// The index of a Java runtime's module image (lib\modules, the format of
// Java 9 and later): which classes the runtime holds, and in which module.
// Only the index is read (a few MiB at the file's start; the image itself
// is over 100 MiB): its header, the table of where each resource's
// location lies, the locations and their strings.
//
//   header      magic CAFEDADA, version 1.0, flags, resource count, table
//               length, locations' size, strings' size (seven 32-bit
//               fields, in the byte order of the machine that wrote it,
//               which the magic tells)
//   redirect    table length x 32 bits (the hash table; not needed here)
//   offsets     table length x 32 bits: each resource's location
//   locations   attributes: a byte (kind << 3 | length - 1), then length
//               bytes of value, big-endian, until kind 0; the module, the
//               parent (a/b), the base and the extension are offsets of
//               NUL-terminated strings
//   strings
//
// The image comes from the PC's runtime, which anyone may have replaced:
// every offset is checked against its table before it is used, the
// classes kept are bounded (base/limits.h), and a damaged index gives
// `valid == false` with the reason, never a read outside the bytes.
#ifndef BRINDOKA_CHECK_FORMATS_MODULE_IMAGE_H
#define BRINDOKA_CHECK_FORMATS_MODULE_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindoka {

constexpr std::size_t kModuleImageHeaderBytes = 28;

// How many bytes from the file's start the index takes, read from the
// header (its first kModuleImageHeaderBytes); 0, with the reason, when
// they are no module image's header.
std::uint64_t ModuleImageIndexBytes(const std::string& header, std::string* problem);

// A class as the index names it: its package (java/lang) and its simple
// name (String), each a NUL-terminated string of the index's strings.
struct ModuleImageClass {
  std::uint16_t module;  // in ModuleImage::modules
  std::uint32_t package;
  std::uint32_t simpleName;
};

struct ModuleImage {
  bool valid = false;
  std::string problem;
  std::vector<std::string> modules;  // java.base, java.xml ...
  std::vector<ModuleImageClass> classes;  // in the index's order
  bool allKept = true;  // false when more classes than `most` were there
  std::string strings;  // the index's strings, which the classes name

  // A class's package and simple name, and its internal name
  // (java/lang/String).
  std::string_view PackageOf(const ModuleImageClass& c) const { return StringAt(c.package); }
  std::string_view SimpleNameOf(const ModuleImageClass& c) const { return StringAt(c.simpleName); }
  std::string NameOf(const ModuleImageClass& c) const;
  // Whether a class's internal name is `name`, without putting it together.
  bool Names(const ModuleImageClass& c, std::string_view name) const;

 private:
  std::string_view StringAt(std::uint32_t offset) const {
    return std::string_view(strings.c_str() + offset);  // each was found NUL-terminated
  }
};

// The classes of an index (the file's first ModuleImageIndexBytes bytes);
// at most `most` are kept.
ModuleImage ReadModuleImage(const std::string& index, std::size_t most);

}  // namespace brindoka

#endif
