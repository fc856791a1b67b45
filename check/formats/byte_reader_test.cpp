#include "check/formats/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace brindoka {
namespace {

constexpr std::uint64_t kMost64 = std::numeric_limits<std::uint64_t>::max();

// Offsets and lengths whose sum wraps in 32 or in 64 bits are out of range,
// whatever size_t is.
TEST(ByteReader, AnOffsetAndALengthNeverWrap) {
  struct Case {
    std::uint64_t offset, count, size;
    bool fits;
  };
  const Case cases[] = {
      {0, 0, 0, true},
      {0, 10, 10, true},
      {10, 0, 10, true},
      {11, 0, 10, false},
      {4, 7, 10, false},
      {0xFFFFFFF0u, 0x20, 4096, false},         // wraps a 32-bit sum to 0x10
      {0x20, 0xFFFFFFF0u, 4096, false},
      {0xFFFFFFFFu, 1, 0xFFFFFFFFu, false},
      {kMost64 - 1, 8, 4096, false},            // wraps a 64-bit sum
      {8, kMost64 - 1, 4096, false},
      {kMost64, kMost64, kMost64, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteReader::Fits(c.offset, c.count, c.size), c.fits)
        << c.offset << " + " << c.count << " in " << c.size;
  }
}

TEST(ByteReader, ReadsBothOrdersAndStaysFailedAfterAShortRead) {
  const std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
  ByteReader little(bytes);
  EXPECT_EQ(little.U16(), 0x0201u);
  EXPECT_EQ(little.U32(), 0x06050403u);
  EXPECT_EQ(little.U16At(7), 0x0908u);
  EXPECT_FALSE(little.Failed());
  EXPECT_EQ(little.U32(), 0u);  // three bytes are left
  EXPECT_TRUE(little.Failed());
  EXPECT_EQ(little.U8(), 0u);   // failed, it gives nothing more
  EXPECT_EQ(little.U16At(0), 0u);
  EXPECT_EQ(little.Text(1), "");

  ByteReader big(bytes, ByteReader::Order::Big);
  EXPECT_EQ(big.U16(), 0x0102u);
  EXPECT_EQ(big.U64At(1), 0x0203040506070809u);
  EXPECT_TRUE(big.Skip(7));
  EXPECT_TRUE(big.AtEnd());
  EXPECT_FALSE(big.Skip(1));
  EXPECT_TRUE(big.Failed());
}

TEST(ByteReader, FieldsAndTextsFarOutsideTheBytesAreRefused) {
  const std::string bytes("MZ\0\0text\0more", 13);
  ByteReader in(bytes);
  EXPECT_TRUE(in.Matches(0, "MZ", 2));
  EXPECT_FALSE(in.Matches(0xFFFFFFFEu, "MZ", 2));
  std::string text;
  EXPECT_TRUE(in.TerminatedTextAt(4, bytes.size(), &text));
  EXPECT_EQ(text, "text");
  EXPECT_FALSE(in.TerminatedTextAt(9, bytes.size(), &text));  // runs to the end unterminated
  EXPECT_FALSE(in.TerminatedTextAt(kMost64 - 2, kMost64, &text));
  EXPECT_FALSE(in.Failed());  // looking is no read
  EXPECT_EQ(in.TextAt(kMost64 - 2, 4), "");
  EXPECT_EQ(in.U32At(0xFFFFFFFEu), 0u);
  EXPECT_FALSE(in.Seek(bytes.size() + 1));
  EXPECT_TRUE(in.Failed());
}

}  // namespace
}  // namespace brindoka
