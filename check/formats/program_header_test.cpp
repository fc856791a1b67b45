#include "check/formats/program_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace brindoka {
namespace {

// The first bytes of a program: an MZ header whose field at 0x3C holds the
// PE header's offset, and at that offset "PE\0\0" and the machine.
std::string Head(std::uint32_t peOffset, std::uint16_t machine, std::size_t size = 4096) {
  std::string head(size, '\0');
  head[0] = 'M';
  head[1] = 'Z';
  for (int i = 0; i < 4; ++i) head[0x3C + i] = static_cast<char>(peOffset >> (8 * i));
  if (std::uint64_t{peOffset} + 6 <= size) {
    head.replace(peOffset, 4, std::string("PE\0\0", 4));
    head[peOffset + 4] = static_cast<char>(machine & 0xFF);
    head[peOffset + 5] = static_cast<char>(machine >> 8);
  }
  return head;
}

TEST(ProgramHeader, BitsFromTheMachineItNames) {
  struct Case {
    const char* what;
    std::string head;
    int bits;
  };
  const Case cases[] = {
      {"i386", Head(0x80, 0x014C), 32},
      {"x64", Head(0x80, 0x8664), 64},
      {"ARM64", Head(0x80, 0xAA64), 64},
      {"another machine", Head(0x80, 0x01C4), 0},
      {"the header at the very end", Head(4090, 0x014C), 32},
      {"the header cut by the end", Head(4092, 0x014C), 0},
      // A damaged or hostile program: an offset near 4 GiB once wrapped the
      // bound in the 32-bit tool and ended it with "wrong usage".
      {"an offset near 4 GiB", Head(0xFFFFFFFCu, 0x014C), 0},
      {"an offset of 4 GiB less one", Head(0xFFFFFFFFu, 0x014C), 0},
      {"an offset past the head", Head(0x10000, 0x014C), 0},
      {"no MZ", std::string(4096, 'x'), 0},
      {"too short for a DOS header", std::string("MZ", 2), 0},
      {"nothing", std::string(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramBits(c.head), c.bits) << c.what;
}

}  // namespace
}  // namespace brindoka
