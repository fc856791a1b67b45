#include "check/formats/program_header.h"

#include <cstdint>

#include "check/formats/byte_reader.h"

namespace brindoka {
namespace {

constexpr std::uint64_t kDosHeaderSize = 0x40;
constexpr std::uint64_t kPeOffsetField = 0x3C;  // where the DOS header keeps the PE header's offset

}  // namespace

int ProgramBits(const std::string& head) {
  ByteReader in(head);
  if (head.size() < kDosHeaderSize || !in.Matches(0, "MZ", 2)) return 0;
  // A damaged or hostile file may put the offset anywhere, up to 4 GiB.
  std::uint64_t pe = in.U32At(kPeOffsetField);
  if (!in.Matches(pe, "PE\0\0", 4)) return 0;
  switch (in.U16At(pe + 4)) {
    case 0x014C: return 32;               // i386
    case 0x8664: case 0xAA64: return 64;  // x64, ARM64
    default: return 0;
  }
}

}  // namespace brindoka
