/*
 * Reads a Windows shortcut's bytes into a ShellLink holding its target, working directory and
 * arguments, or into one holding only a problem text when the bytes do not hold up. ParseShellLink
 * checks the fixed-size header, then walks the optional parts in the order the header's flags
 * announce them: the item list is skipped by its length, the link information gives the target,
 * and the counted strings follow one after another. All of them advance one shared offset. Reads
 * go through Reader, whose Has check keeps offsets inside the bytes, and UTF-16 strings are turned
 * into UTF-8.
 */
#include "check/shell_link.h"

#include <cstdint>

#include "check/little_endian.h"

namespace brindoka {
namespace {

constexpr std::size_t kHeaderSize = 0x4C;
constexpr std::uint32_t kHasTargetIdList = 0x1;
constexpr std::uint32_t kHasLinkInfo = 0x2;
constexpr std::uint32_t kHasName = 0x4;
constexpr std::uint32_t kHasRelativePath = 0x8;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kVolumeAndLocalPath = 0x1;
constexpr std::uint32_t kNetworkAndSuffix = 0x2;

// Bounds-checked little-endian reads over the bytes.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool Has(std::size_t at, std::size_t count) const {
    // Tests at against the size before subtracting, so at + count is never computed and cannot
    // wrap: with 10 bytes, Has(8, 4) compares 4 with 2 and fails.
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  // Neither read checks bounds; callers call Has first for the bytes they read.
  std::uint32_t U16(std::size_t at) const { return LittleU16(Data(at)); }
  std::uint32_t U32(std::size_t at) const { return LittleU32(Data(at)); }
  // A NUL-terminated ANSI string within [at, end); false when unterminated.
  bool AnsiString(std::size_t at, std::size_t end, std::string* out) const {
    // Bounded by end and by the bytes both, so an end past the bytes stops at the last byte;
    // without a NUL it returns false and leaves out as it was.
    for (std::size_t i = at; i < end && i < bytes_.size(); ++i) {
      if (bytes_[i] == '\0') {
        *out = bytes_.substr(at, i - at);
        return true;
      }
    }
    return false;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  const unsigned char* Data(std::size_t at) const {
    return reinterpret_cast<const unsigned char*>(bytes_.data()) + at;
  }

  // A reference, so a Reader must not outlive the string it was made from.
  const std::string& bytes_;
};

// Writes one to four bytes by the code point's range: U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::uint32_t point, std::string* out) {
  if (point < 0x80) {
    *out += static_cast<char>(point);
  } else if (point < 0x800) {
    *out += static_cast<char>(0xC0 | point >> 6);
    *out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    *out += static_cast<char>(0xE0 | point >> 12);
    *out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | point >> 18);
    *out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    *out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// UTF-16LE as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(const Reader& in, std::size_t at, std::size_t units) {
  std::string out;
  // Callers check that 2 * units bytes exist from at, since U16 itself does not.
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t unit = in.U16(at + 2 * i);
    // A high surrogate pairs only with a unit still inside the count; D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      std::uint32_t low = in.U16(at + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), &out);
        ++i;
        continue;
      }
    }
    // Any surrogate left over here is unpaired.
    AppendUtf8(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit, &out);
  }
  return out;
}

// The target from the LinkInfo structure: a local path, or a network share
// and the rest of the path.
bool ReadLinkInfo(const Reader& in, std::size_t at, std::size_t* next, std::string* target) {
  // The 28 bytes hold every field read below, the last at offset 24.
  if (!in.Has(at, 28)) return false;
  std::size_t size = in.U32(at);
  // end bounds every string read from here on, so none runs into the next part.
  if (size < 28 || !in.Has(at, size)) return false;
  std::size_t end = at + size;
  std::uint32_t flags = in.U32(at + 8);
  std::string base, suffix;
  if (flags & kVolumeAndLocalPath) {
    if (!in.AnsiString(at + in.U32(at + 16), end, &base)) return false;
  } else if (flags & kNetworkAndSuffix) {
    // The network structure must lie inside both the bytes and this structure before its name
    // offset at +8 is read.
    std::size_t network = at + in.U32(at + 20);
    if (!in.Has(network, 20) || network + 20 > end) return false;
    if (!in.AnsiString(network + in.U32(network + 8), end, &base)) return false;
    base += "\\";
  }
  std::size_t suffixAt = at + in.U32(at + 24);
  // The suffix is optional: a failed read leaves it empty. With neither flag set the target is the
  // suffix alone.
  if (suffixAt < end) in.AnsiString(suffixAt, end, &suffix);
  *target = base + suffix;
  *next = end;
  return true;
}

// One counted string of the StringData section.
bool ReadCountedString(const Reader& in, bool unicode, std::size_t* at, std::string* out) {
  if (!in.Has(*at, 2)) return false;
  std::size_t count = in.U16(*at);
  // The count is in UTF-16 units when unicode, in bytes otherwise: a count of 5 checks 10 bytes
  // and moves at by 12.
  std::size_t length = unicode ? 2 * count : count;
  if (!in.Has(*at + 2, length)) return false;
  *out = unicode ? Utf8FromUtf16(in, *at + 2, count) : in.Bytes().substr(*at + 2, count);
  // Some writers count a terminating NUL as well.
  while (!out->empty() && out->back() == '\0') out->pop_back();
  *at += 2 + length;
  return true;
}

ShellLink Invalid(const std::string& problem) {
  ShellLink link;
  link.problem = problem;
  return link;
}

}  // namespace

ShellLink ParseShellLink(const std::string& bytes) {
  Reader in(bytes);
  // The header must be present, start with its own size, and match kClsid in the 16 bytes from
  // offset 4.
  static const char kClsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
  if (!in.Has(0, kHeaderSize) || in.U32(0) != kHeaderSize ||
      bytes.compare(4, 16, std::string(kClsid, 16)) != 0) {
    return Invalid("it is no Windows shortcut (its header is not a shell link's)");
  }
  std::uint32_t flags = in.U32(20);
  std::size_t at = kHeaderSize;
  if (flags & kHasTargetIdList) {
    if (!in.Has(at, 2)) return Invalid("it ends inside its item list");
    // Skipped by its 2-byte length alone; later reads check where that lands.
    at += 2 + in.U16(at);
  }
  ShellLink link;
  if (flags & kHasLinkInfo) {
    if (!ReadLinkInfo(in, at, &at, &link.target)) return Invalid("its link information is damaged");
  }
  bool unicode = (flags & kIsUnicode) != 0;
  std::string name, relative;
  // The list's order is the order the strings stand in the file, each starting where the last
  // ended.
  for (auto [flag, out] : {std::pair<std::uint32_t, std::string*>{kHasName, &name},
                           {kHasRelativePath, &relative},
                           {kHasWorkingDir, &link.workingDirectory},
                           {kHasArguments, &link.arguments}}) {
    if ((flags & flag) && !ReadCountedString(in, unicode, &at, out)) {
      return Invalid("its strings are damaged");
    }
  }
  // The relative path stands in when the link information gave no target.
  if (link.target.empty()) link.target = relative;
  link.valid = true;
  return link;
}

}  // namespace brindoka
