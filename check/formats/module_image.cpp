/*
 * Reads a runtime module image's index from bytes the caller has already bounded. ReadHeader finds
 * the byte order from the magic and checks the major version. ModuleImageIndexBytes uses the
 * header's sizes to say how many bytes to fetch, and ReadModuleImage hands the same header to an
 * IndexReader. The reader decodes each offset slot's location and keeps only .class resources that
 * have a package, numbering modules in the order they are first met. Fail records the reason and
 * empties the classes kept so far; its callers then return out_ at once.
 */
#include "check/formats/module_image.h"

#include <cstring>
#include <unordered_map>

#include "check/base/limits.h"
#include "check/formats/byte_reader.h"

namespace brindoka {
namespace {

constexpr std::uint32_t kMagic = 0xCAFEDADAu;
constexpr std::uint16_t kMajorVersion = 1;

// A location's attributes, by kind.
enum Attribute { kEnd, kModule, kParent, kBase, kExtension, kAttributeCount = 8 };

struct Header {
  ByteReader::Order order = ByteReader::Order::Little;
  std::uint32_t tableLength = 0;
  std::uint32_t locationsSize = 0;
  std::uint32_t stringsSize = 0;
};

bool ReadHeader(const std::string& bytes, Header* header, std::string* problem) {
  // Little-endian is tried first; big-endian is used only when that read misses the magic.
  ByteReader probe(bytes, ByteReader::Order::Little);
  std::uint32_t magic = probe.U32At(0);
  if (magic != kMagic) {
    ByteReader big(bytes, ByteReader::Order::Big);
    if (big.U32At(0) != kMagic) {
      *problem = "it does not start as a module image (CAFEDADA)";
      return false;
    }
    header->order = ByteReader::Order::Big;
  }
  ByteReader in(bytes, header->order);
  in.Seek(4);
  std::uint32_t version = in.U32();
  // Skips the third and fourth 32-bit fields, so tableLength is read at byte 16.
  in.Skip(8);  // flags, resource count
  header->tableLength = in.U32();
  header->locationsSize = in.U32();
  header->stringsSize = in.U32();
  if (in.Failed()) {
    *problem = "its header is cut short";
    return false;
  }
  // Only the high 16 bits are compared, so any minor version of 1 passes: 0x00010005 reads as 1.5.
  if (version >> 16 != kMajorVersion) {
    *problem = "its version " + std::to_string(version >> 16) + "." +
               std::to_string(version & 0xFFFF) + " is not one this check reads";
    return false;
  }
  return true;
}

class IndexReader {
 public:
  IndexReader(const std::string& index, const Header& header)
      : bytes_(index), in_(index, header.order), header_(header) {
    // The redirect table sits between the header and the offsets. With tableLength 10, offsets_ is
    // 28 + 40 = 68 and locations_ is 108. The 4ull keeps a large tableLength from wrapping 32
    // bits.
    offsets_ = kModuleImageHeaderBytes + 4ull * header.tableLength;
    locations_ = offsets_ + 4ull * header.tableLength;
    strings_ = locations_ + header.locationsSize;
  }

  ModuleImage Read(std::size_t most) {
    // strings_ plus stringsSize ends the index, so this one check puts the offsets, the locations
    // and the strings inside the bytes, and later checks need only compare against the table
    // sizes.
    if (!in_.Has(strings_, header_.stringsSize)) return Fail("its index is cut short");
    for (std::uint32_t i = 0; i < header_.tableLength; ++i) {
      // Zeroed for each location, so a kind the location omits reads as string offset 0.
      std::uint64_t values[kAttributeCount] = {};
      if (!Location(in_.U32At(offsets_ + 4ull * i), values)) return out_;
      // Most resources are classes; the rest (services, properties, the
      // image's own directories) are told apart by their extension in place.
      if (values[kExtension] >= header_.stringsSize || values[kModule] >= header_.stringsSize) {
        return Fail("a location names a string outside its table");
      }
      // The six bytes cover "class" and its NUL, so a longer extension that starts with "class"
      // does not match.
      if (!in_.Matches(strings_ + values[kExtension], "class", 6)) continue;
      std::size_t parent = 0, base = 0;
      // Proving both strings NUL-terminated inside the table is what lets StringAt read them later
      // without a bound.
      if (!Length(values[kParent], &parent) || !Length(values[kBase], &base)) {
        return Fail("a location names a string outside its table");
      }
      if (parent == 0) continue;  // module-info: no class of a package
      std::uint16_t module = 0;
      if (!ModuleAt(values[kModule], &module)) return out_;
      // Past the limit, each further class is still checked, so damage later in the index still
      // fails the read, but it is not kept.
      if (out_.classes.size() >= most) {
        out_.allKept = false;
        continue;
      }
      out_.classes.push_back({module, static_cast<std::uint32_t>(values[kParent]),
                              static_cast<std::uint32_t>(values[kBase])});
    }
    // Copied only on success; the kept classes' offsets index into this copy.
    out_.strings = in_.TextAt(strings_, header_.stringsSize);
    out_.valid = true;
    return out_;
  }

 private:
  ModuleImage Fail(const std::string& problem) {
    out_.valid = false;
    out_.problem = problem;
    out_.classes.clear();
    return out_;
  }

  // A location's attributes; false (failed) when it runs out of its table
  // or names a kind there is none of.
  bool Location(std::uint32_t offset, std::uint64_t* values) {
    // Computed in 64 bits so that locations_ plus a large offset cannot wrap.
    std::uint64_t at = locations_ + offset;
    std::uint64_t end = locations_ + header_.locationsSize;
    if (offset >= header_.locationsSize) {
      Fail("a resource's location lies outside the locations");
      return false;
    }
    // Each head byte packs the kind in its high five bits and a value length of 1 to 8 bytes in
    // its low three. For example, 0x48 gives kind 9, which is refused.
    while (at < end) {
      std::uint8_t head = in_.U8At(at);
      unsigned kind = head >> 3;
      if (kind == kEnd) return true;
      unsigned length = (head & 7u) + 1;
      if (kind >= kAttributeCount || !ByteReader::Fits(at + 1, length, end)) break;
      std::uint64_t value = 0;
      // Values are big-endian whatever the header's byte order. A repeated kind overwrites the
      // earlier value.
      for (unsigned k = 0; k < length; ++k) value = value << 8 | in_.U8At(at + 1 + k);
      values[kind] = value;
      at += 1 + length;
    }
    // Reached on a bad kind, on a value running past the locations, or on running out of the
    // locations without a kind 0.
    Fail("a resource's location is damaged");
    return false;
  }

  // The length of the string at offset, which must end inside the table.
  bool Length(std::uint64_t offset, std::size_t* length) const {
    if (offset >= header_.stringsSize) return false;
    const char* start = bytes_.data() + strings_ + offset;
    // The search stops at the table's end, which Read has already checked lies inside the bytes.
    const void* end = std::memchr(start, '\0', static_cast<std::size_t>(header_.stringsSize - offset));
    if (end == nullptr) return false;
    *length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
    return true;
  }

  bool Text(std::uint64_t offset, std::string* out) {
    if (offset >= header_.stringsSize) return false;
    return in_.TerminatedTextAt(strings_ + offset, strings_ + header_.stringsSize, out);
  }

  // The number of the module whose name lies at that offset of the
  // strings; false (failed) when it is no name, or there are more modules
  // than a real runtime has.
  bool ModuleAt(std::uint64_t offset, std::uint16_t* number) {
    // Many classes share one module's string offset, so this cache skips re-reading the text.
    // numbers_ gives one number to the same name found at different offsets.
    auto atOffset = byOffset_.find(offset);
    if (atOffset != byOffset_.end()) {
      *number = atOffset->second;
      return true;
    }
    std::string module;
    if (!Text(offset, &module) || module.empty()) {
      Fail("a class's location names no module");
      return false;
    }
    auto known = numbers_.find(module);
    if (known == numbers_.end()) {
      // Also keeps each number within the uint16_t that ModuleImageClass stores.
      if (out_.modules.size() >= kMostRuntimeModules) {
        Fail("it names more than " + std::to_string(kMostRuntimeModules) + " modules");
        return false;
      }
      known = numbers_.emplace(module, static_cast<std::uint16_t>(out_.modules.size())).first;
      out_.modules.push_back(module);
    }
    byOffset_.emplace(offset, known->second);
    *number = known->second;
    return true;
  }

  const std::string& bytes_;
  ByteReader in_;
  Header header_;
  std::uint64_t offsets_, locations_, strings_;
  std::unordered_map<std::string, std::uint16_t> numbers_;
  std::unordered_map<std::uint64_t, std::uint16_t> byOffset_;
  ModuleImage out_;
};

}  // namespace

std::uint64_t ModuleImageIndexBytes(const std::string& header, std::string* problem) {
  Header h;
  if (!ReadHeader(header, &h, problem)) return 0;
  // Header, then 8 bytes per table slot (redirect and offset), then the locations and the strings.
  // With tableLength 1, locations 20 and strings 40, that is 28 + 8 + 20 + 40 = 96.
  return kModuleImageHeaderBytes + 8ull * h.tableLength + h.locationsSize + h.stringsSize;
}

std::string ModuleImage::NameOf(const ModuleImageClass& c) const {
  std::string name(PackageOf(c));
  name += '/';
  name += SimpleNameOf(c);
  return name;
}

bool ModuleImage::Names(const ModuleImageClass& c, std::string_view name) const {
  std::string_view package = PackageOf(c), simple = SimpleNameOf(c);
  // The size test comes first, so name[package.size()] is always in range.
  return name.size() == package.size() + 1 + simple.size() &&
         name.compare(0, package.size(), package) == 0 && name[package.size()] == '/' &&
         name.compare(package.size() + 1, std::string_view::npos, simple) == 0;
}

ModuleImage ReadModuleImage(const std::string& index, std::size_t most) {
  Header header;
  ModuleImage image;
  if (!ReadHeader(index, &header, &image.problem)) return image;
  // A header failure leaves valid false with the reason already in image.problem.
  return IndexReader(index, header).Read(most);
}

}  // namespace brindoka
