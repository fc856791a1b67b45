/*
 * Tests ReadZipDirectory and ReadEntryStart on archives built byte by byte in memory. Archive
 * writes each member's record and data, then the central directory and the end record, optionally
 * in their zip64 forms, and Deflated makes the raw deflate data for compressed members. The tests
 * read names and the first bytes of entries in both forms, find the end record behind a comment,
 * and look at an archive with a name of the longest length. A parameterised suite damages
 * archives, each case expecting a fragment of the problem text, and one test inflates only the
 * start of a large zero-filled member within a time limit.
 */
#include "check/zip_directory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace brindoka {
namespace {

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void Put16(std::string* out, std::uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8 & 0xFF));
}
// The low half goes first, as Put16 does with bytes.
void Put32(std::string* out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::string* out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

std::string Deflated(const std::string& data) {
  z_stream stream{};
  // Negative window bits make a raw deflate stream, without the zlib header and trailer, as zip
  // members hold it.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound makes the buffer large enough for one Z_FINISH call to finish, so the string is
  // then cut to total_out.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

struct Member {
  std::string name;
  std::string data;
  // Compressed with Deflated when set, stored as is otherwise.
  bool deflate = false;
};

// A small archive as jar tools write it; zip64 puts the end records and the
// sizes in their zip64 forms.
std::string Archive(const std::vector<Member>& members, bool zip64 = false) {
  std::string out, directory;
  for (const Member& m : members) {
    std::string stored = m.deflate ? Deflated(m.data) : m.data;
    // Each member's own record starts here; the directory record points back to it.
    std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    Put32(&out, 0x04034b50);
    Put16(&out, 20); Put16(&out, 0); Put16(&out, m.deflate ? 8 : 0);
    // The time, date and CRC fields are written as zeros.
    Put32(&out, 0); Put32(&out, 0);
    Put32(&out, static_cast<std::uint32_t>(stored.size()));
    Put32(&out, static_cast<std::uint32_t>(m.data.size()));
    Put16(&out, static_cast<std::uint32_t>(m.name.size())); Put16(&out, 0);
    out += m.name + stored;

    // The zip64 extra block: tag 1, 24 bytes, then the uncompressed size, compressed size and
    // offset, which stand for the 0xFFFFFFFF placeholders written in the directory record.
    std::string extra;
    if (zip64) {
      Put16(&extra, 0x0001); Put16(&extra, 24);
      Put64(&extra, m.data.size()); Put64(&extra, stored.size()); Put64(&extra, offset);
    }
    Put32(&directory, 0x02014b50);
    Put16(&directory, 45); Put16(&directory, 20); Put16(&directory, 0);
    Put16(&directory, m.deflate ? 8 : 0);
    Put32(&directory, 0); Put32(&directory, 0);
    Put32(&directory, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(stored.size()));
    Put32(&directory, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(m.data.size()));
    Put16(&directory, static_cast<std::uint32_t>(m.name.size()));
    Put16(&directory, static_cast<std::uint32_t>(extra.size()));
    // Comment length, disk, internal and external attributes are all zero.
    Put16(&directory, 0); Put16(&directory, 0); Put16(&directory, 0); Put32(&directory, 0);
    Put32(&directory, zip64 ? 0xFFFFFFFF : offset);
    directory += m.name + extra;
  }
  // Taken before the directory is appended, for the end records to point at.
  std::uint64_t directoryAt = out.size();
  out += directory;
  if (zip64) {
    std::uint64_t recordAt = out.size();
    // The zip64 end record, then its locator pointing at recordAt; the classic record that follows
    // holds only placeholders, so a reader must go through these.
    Put32(&out, 0x06064b50); Put64(&out, 44); Put16(&out, 45); Put16(&out, 45);
    Put32(&out, 0); Put32(&out, 0);
    Put64(&out, members.size()); Put64(&out, members.size());
    Put64(&out, directory.size()); Put64(&out, directoryAt);
    Put32(&out, 0x07064b50); Put32(&out, 0); Put64(&out, recordAt); Put32(&out, 1);
  }
  Put32(&out, 0x06054b50);
  Put16(&out, 0); Put16(&out, 0);
  Put16(&out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(members.size()));
  Put16(&out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(members.size()));
  Put32(&out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directory.size()));
  Put32(&out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directoryAt));
  // The comment length is the last two bytes of the archive, the field FindsTheEndBehindAComment
  // changes.
  Put16(&out, 0);
  return out;
}

const std::string kClassHeader("\xCA\xFE\xBA\xBE\x00\x00\x00\x34", 8);  // Java 8

// Two deflated members and one stored, so ReadEntryStart is tried both ways; Main.class is 508
// bytes before deflating.
std::vector<Member> Members() {
  return {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n", true},
          {"com/example/Main.class", kClassHeader + std::string(500, 'x'), true},
          {"com/example/Stored.class", kClassHeader, false}};
}

TEST(ZipDirectory, ReadsNamesAndTheStartOfEachEntry) {
  for (bool zip64 : {false, true}) {
    MemoryZipSource source(Archive(Members(), zip64));
    ZipDirectory directory = ReadZipDirectory(source);
    ASSERT_TRUE(directory.valid) << directory.problem;
    ASSERT_EQ(directory.entries.size(), 3u);
    EXPECT_EQ(directory.entries[1].name, "com/example/Main.class");
    // Both entries must give the first 8 bytes of their data, inflated or not.
    EXPECT_EQ(ReadEntryStart(source, directory.entries[1], 8), kClassHeader) << zip64;
    EXPECT_EQ(ReadEntryStart(source, directory.entries[2], 8), kClassHeader) << zip64;
  }
}

TEST(ZipDirectory, FindsTheEndBehindAComment) {
  std::string bytes = Archive(Members());
  // The comment length's low byte set to 5, the length of "notes", so the end record is no longer
  // the last 22 bytes and must be searched for.
  bytes[bytes.size() - 2] = 5;
  MemoryZipSource source(bytes + "notes");
  EXPECT_TRUE(ReadZipDirectory(source).valid);
}

struct Damage {
  const char* name;
  std::string bytes;
  // A fragment the problem text must contain, not the whole text.
  const char* problem;
};

class DamagedZip : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedZip, IsNotValidAndSaysWhy) {
  MemoryZipSource source(GetParam().bytes);
  ZipDirectory directory = ReadZipDirectory(source);
  EXPECT_FALSE(directory.valid);
  EXPECT_NE(directory.problem.find(GetParam().problem), std::string::npos) << directory.problem;
}

// Rewrites the 12 bytes from offset 8 of the final 22-byte end record: both entry counts, the
// directory's size and its offset.
std::string WithEnd(std::uint16_t count, std::uint32_t size, std::uint32_t offset) {
  std::string bytes = Archive(Members());
  std::string end;
  Put16(&end, count); Put16(&end, count); Put32(&end, size); Put32(&end, offset);
  bytes.replace(bytes.size() - 22 + 8, 12, end);
  return bytes;
}

// The undamaged archive, sliced and rewritten by the cases below.
const std::string kWhole = Archive(Members());

INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedZip,
    ::testing::Values(
        Damage{"Empty", "", "zero bytes"},
        Damage{"Text", "this is not a jar\n", "no end-of-central-directory"},
        Damage{"Truncated", kWhole.substr(0, kWhole.size() / 2), "no end-of-central-directory"},
        Damage{"HeadCut", kWhole.substr(40), "outside the file"},
        Damage{"CountLies", WithEnd(60000, 100, 0), "counts more entries"},
        Damage{"SizeLies", WithEnd(3, 0x7FFFFFF0, 0), "outside the file"},
        Damage{"OffsetLies", WithEnd(3, 100, 0xFFFFFF00), "outside the file"},
        Damage{"CountOneTooMany", WithEnd(4, 0, 0), "counts more entries"}),
    [](const auto& info) { return info.param.name; });

// Four entries claimed where three stand, the directory's size and place
// true: the reading stops at the end of the directory, not beyond it.
TEST(ZipDirectory, CountBeyondTheEntriesThere) {
  // The first directory record, found by the signature Archive writes little-endian; the directory
  // runs from there to the 22-byte end record.
  std::uint32_t offset = static_cast<std::uint32_t>(kWhole.find("PK\x01\x02"));
  std::uint32_t size = static_cast<std::uint32_t>(kWhole.size() - 22 - offset);
  MemoryZipSource source(WithEnd(4, size, offset));
  ZipDirectory directory = ReadZipDirectory(source);
  EXPECT_FALSE(directory.valid);
  EXPECT_NE(directory.problem.find("entry 4"), std::string::npos) << directory.problem;
  // The same size and offset with the true count read as valid, so the failure above comes from
  // the count alone.
  MemoryZipSource honest(WithEnd(3, size, offset));
  EXPECT_TRUE(ReadZipDirectory(honest).valid);
}

TEST(ZipDirectory, TakesTheLongestNameAFieldHolds) {
  // 65535 is the largest length a 16-bit name field holds.
  std::string name(65535, 'n');
  MemoryZipSource source(Archive({{name, "x"}}));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  EXPECT_EQ(directory.entries[0].name, name);
}

// A gigabyte of zeros deflates to about a megabyte; only the first bytes
// asked for are inflated.
TEST(ZipDirectory, InflatesNoMoreThanAskedOfABomb) {
  // 64u << 20 zeros, 64 MiB here.
  MemoryZipSource source(Archive({{"Bomb.class", std::string(64u << 20, '\0'), true}}));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadEntryStart(source, directory.entries[0], 8), std::string(8, '\0'));
  // A full inflate of the member would take longer than this bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace brindoka
