/*
 * Parses a Windows shortcut from its bytes with one ByteReader. ParseShellLink checks the fixed
 * header, reads its flags and steps over the item list. It then passes the same reader to
 * ReadLinkInfo and ReadCountedString, in the order the flagged sections lie in the file. Each
 * helper advances that reader, so a section skipped or read out of order would shift every later
 * one. Wide strings pass through Utf8FromUtf16 and AppendUtf8 to become UTF-8. A bound that fails
 * gives an Invalid link with a problem text, never a partial one.
 */
#include "check/formats/shell_link.h"

#include <cstdint>

#include "check/formats/byte_reader.h"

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

// Encodes one code point in one to four bytes, chosen by its range; for example, U+00E9 becomes
// 0xC3 0xA9 (0xC0 | 3, then 0x80 | 0x29).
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
std::string Utf8FromUtf16(ByteReader in, std::size_t units) {
  std::string out;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t unit = in.U16();
    // A high surrogate pairs only when another unit follows. The low unit is peeked at, not
    // consumed, so an unpaired high unit leaves the next unit to be read on its own. For example,
    // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      std::uint32_t low = in.U16At(in.At());
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), &out);
        in.Skip(2);
        ++i;
        continue;
      }
    }
    AppendUtf8(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit, &out);
  }
  return out;
}

// The target from the LinkInfo structure: a local path, or a network share
// and the rest of the path. Its offsets are relative to where it starts;
// each text must end inside it.
bool ReadLinkInfo(ByteReader& in, std::string* target) {
  std::uint64_t at = in.At();
  std::uint64_t size = in.U32At(at);
  // The structure must reach at least offset 28, where its last offset field ends, and must lie
  // wholly inside the bytes; end then bounds every text below.
  if (size < 28 || !in.Has(at, size)) return false;
  std::uint64_t end = at + size;
  std::uint32_t flags = in.U32At(at + 8);
  std::string base, suffix;
  if (flags & kVolumeAndLocalPath) {
    if (!in.TerminatedTextAt(at + in.U32At(at + 16), end, &base)) return false;
  } else if (flags & kNetworkAndSuffix) {
    std::uint64_t network = at + in.U32At(at + 20);
    // The network block needs 20 bytes so that its name offset at +8 is read inside it.
    if (network > end || end - network < 20) return false;
    if (!in.TerminatedTextAt(network + in.U32At(network + 8), end, &base)) return false;
    base += "\\";
  }
  std::uint64_t suffixAt = at + in.U32At(at + 24);
  // The suffix is optional: an offset at or past end leaves it empty.
  if (suffixAt < end) in.TerminatedTextAt(suffixAt, end, &suffix);
  *target = base + suffix;
  // Seeking to end steps over any fields not read, so the strings section starts where the file
  // puts it.
  return !in.Failed() && in.Seek(end);
}

// One counted string of the StringData section.
bool ReadCountedString(ByteReader& in, bool unicode, std::string* out) {
  std::size_t count = in.U16();
  std::size_t length = unicode ? 2 * count : count;
  // count is in characters, and a wide string takes two bytes for each.
  if (in.Failed() || in.Left() < length) return false;
  std::string units = unicode ? in.TextAt(in.At(), length) : std::string();
  *out = unicode ? Utf8FromUtf16(ByteReader(units), count) : in.Text(count);
  // The wide string was read at in.At(), so it is stepped over here; the ANSI one is not skipped a
  // second time.
  in.Skip(unicode ? length : 0);
  // Some writers count a terminating NUL as well.
  while (!out->empty() && out->back() == '\0') out->pop_back();
  return !in.Failed();
}

ShellLink Invalid(const std::string& problem) {
  ShellLink link;
  link.problem = problem;
  return link;
}

}  // namespace

ShellLink ParseShellLink(const std::string& bytes) {
  ByteReader in(bytes);
  static const char kClsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
  // The size field must equal 0x4C and the identifier at offset 4 must match; anything else is
  // refused before any flag is read.
  if (!in.Has(0, kHeaderSize) || in.U32At(0) != kHeaderSize || !in.Matches(4, kClsid, 16)) {
    return Invalid("it is no Windows shortcut (its header is not a shell link's)");
  }
  std::uint32_t flags = in.U32At(20);
  in.Seek(kHeaderSize);
  if (flags & kHasTargetIdList) {
    std::uint16_t size = in.U16();
    if (in.Failed()) return Invalid("it ends inside its item list");
    in.Skip(size);  // a list that runs past the end fails what follows
  }
  ShellLink link;
  if (flags & kHasLinkInfo) {
    if (!ReadLinkInfo(in, &link.target)) return Invalid("its link information is damaged");
  }
  bool unicode = (flags & kIsUnicode) != 0;
  std::string name, relative;
  // The strings lie in this fixed order, each present only when its bit is set. The name is read
  // only to step past it.
  for (auto [flag, out] : {std::pair<std::uint32_t, std::string*>{kHasName, &name},
                           {kHasRelativePath, &relative},
                           {kHasWorkingDir, &link.workingDirectory},
                           {kHasArguments, &link.arguments}}) {
    if ((flags & flag) && !ReadCountedString(in, unicode, out)) {
      return Invalid("its strings are damaged");
    }
  }
  // Without a LinkInfo path, the relative path becomes the target, as for a shortcut flagged
  // HasRelativePath only.
  if (link.target.empty()) link.target = relative;
  link.valid = true;
  return link;
}

}  // namespace brindoka
