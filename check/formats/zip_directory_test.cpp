#include "check/formats/zip_directory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_jars.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

using testing::Archive;
using testing::Member;
using testing::Put16;
using testing::Put32;

const std::string kClassHeader("\xCA\xFE\xBA\xBE\x00\x00\x00\x34", 8);  // Java 8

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
    EXPECT_EQ(ReadEntryStart(source, directory.entries[1], 8), kClassHeader) << zip64;
    EXPECT_EQ(ReadEntryStart(source, directory.entries[2], 8), kClassHeader) << zip64;
  }
}

// Bytes before the archive whose offsets were not moved (a self-extracting
// stub): the runtime counts the offsets from where the archive begins. A
// zip64 end record is found only where its locator says, so there the
// archive is no readable jar, for the runtime as here.
TEST(ZipDirectory, ReadsPastBytesBeforeTheArchive) {
  const std::string stub = "MZ" + std::string(1022, '\0');
  MemoryZipSource source(stub + Archive(Members()));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  ASSERT_EQ(directory.entries.size(), 3u);
  EXPECT_EQ(ReadEntryStart(source, directory.entries[1], 8), kClassHeader);
  EntryData stored = ReadEntry(source, directory.entries[2], 1 << 20);
  EXPECT_TRUE(stored.complete) << stored.problem;
  MemoryZipSource zip64(stub + Archive(Members(), true));
  EXPECT_FALSE(ReadZipDirectory(zip64).valid);
}

TEST(ZipDirectory, FindsTheEndBehindAComment) {
  std::string bytes = Archive(Members());
  bytes[bytes.size() - 2] = 5;
  MemoryZipSource source(bytes + "notes");
  EXPECT_TRUE(ReadZipDirectory(source).valid);
}

// A comment may hold the end record's signature itself: the record is the
// one whose directory is really there, as the runtime's reader finds it.
TEST(ZipDirectory, FindsTheEndBehindACommentThatHoldsItsSignature) {
  std::string bytes = Archive(Members());
  std::string comment = std::string("PK\x05\x06", 4) + std::string(18, '\0') + "by the build";
  bytes[bytes.size() - 2] = static_cast<char>(comment.size());
  MemoryZipSource source(bytes + comment);
  ZipDirectory directory = ReadZipDirectory(source);
  EXPECT_TRUE(directory.valid) << directory.problem;
  EXPECT_EQ(directory.entries.size(), 3u);
}

// Comments on entries are stepped over.
TEST(ZipDirectory, EntryCommentsAreSteppedOver) {
  std::string bytes = Archive(Members());
  std::size_t entry = bytes.find("PK\x01\x02");
  std::size_t nameLength = static_cast<unsigned char>(bytes[entry + 28]);
  bytes[entry + 32] = 5;  // comment length
  bytes.insert(entry + 46 + nameLength, "notes");
  std::size_t end = bytes.size() - 22;
  std::uint32_t size = static_cast<unsigned char>(bytes[end + 12]) |
                       static_cast<unsigned char>(bytes[end + 13]) << 8;
  std::string field;
  Put16(&field, size + 5);
  bytes.replace(end + 12, 2, field);
  MemoryZipSource source(bytes);
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  EXPECT_EQ(directory.entries[1].name, "com/example/Main.class");
}

// 65,536 entries need the zip64 end record for their count.
TEST(ZipDirectory, MoreEntriesThanTheShortCountHolds) {
  std::vector<Member> members;
  for (int i = 0; i < 65536; ++i) members.push_back({"c" + std::to_string(i) + ".class", "", false});
  MemoryZipSource source(Archive(members, true));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  EXPECT_EQ(directory.entries.size(), 65536u);
}

// A stored entry shorter than the bytes asked for gives what it holds, not
// the next entry's header.
TEST(ZipDirectory, AShortStoredEntryGivesOnlyItsOwnBytes) {
  MemoryZipSource source(Archive({{"a/Short.class", std::string("\xCA\xFE", 2), false},
                                  {"b/Next.class", kClassHeader, false}}));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid);
  EXPECT_EQ(ReadEntryStart(source, directory.entries[0], 8), std::string("\xCA\xFE", 2));
}

// Info-ZIP's zip writes local extra fields unlike the central ones.
TEST(ZipDirectory, ReadsAJarWrittenByInfoZip) {
  FileZipSource source(std::string(BRINDOKA_TEST_JARS) + "/infozip.jar");
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  for (const ZipEntry& entry : directory.entries) {
    if (entry.name != "com/example/client/Main.class") continue;
    EntryData data = ReadEntry(source, entry, 1 << 20);
    ASSERT_TRUE(data.complete) << data.problem;
    EXPECT_EQ(data.bytes.compare(0, 4, "\xCA\xFE\xBA\xBE"), 0);
    return;
  }
  ADD_FAILURE() << "no Main.class in the jar";
}

struct Damage {
  const char* name;
  std::string bytes;
  const char* problem;
};

class DamagedZip : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedZip, IsNotValidAndSaysWhy) {
  MemoryZipSource source(GetParam().bytes);
  ZipDirectory directory = ReadZipDirectory(source);
  EXPECT_FALSE(directory.valid);
  EXPECT_NE(directory.problem.find(GetParam().problem), std::string::npos) << directory.problem;
}

std::string WithEnd(std::uint16_t count, std::uint32_t size, std::uint32_t offset) {
  std::string bytes = Archive(Members());
  std::string end;
  Put16(&end, count); Put16(&end, count); Put32(&end, size); Put32(&end, offset);
  bytes.replace(bytes.size() - 22 + 8, 12, end);
  return bytes;
}

const std::string kWhole = Archive(Members());

INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedZip,
    ::testing::Values(
        Damage{"Empty", "", "zero bytes"},
        Damage{"Text", "this is not a jar\n", "no end-of-central-directory"},
        Damage{"Truncated", kWhole.substr(0, kWhole.size() / 2), "no end-of-central-directory"},
        Damage{"HeadCut", kWhole.substr(40), "outside the file"},
        Damage{"PlaceLies", WithEnd(3, 100, 0), "damaged at entry 1"},
        Damage{"SizeLies", WithEnd(3, 0x7FFFFFF0, 0), "outside the file"},
        Damage{"OffsetLies", WithEnd(3, 100, 0xFFFFFF00), "outside the file"},
        Damage{"BytesLeftOver", WithEnd(3, 10, 0), "ends inside entry 1"},
        Damage{"Zip64WithoutItsRecord", WithEnd(3, 0xFFFFFFFF, 0), "outside the file"}),
    [](const auto& info) { return info.param.name; });

// The entries are those the directory's bytes hold, whatever the end
// record counts, as the Java runtime reads them (measured with OpenJDK 17:
// a jar whose count says 0, 1, 8 or 65,535 of its 5 entries runs its main
// class); a directory of no bytes holds none.
TEST(ZipDirectory, EntriesAreCountedInTheDirectory) {
  std::uint32_t offset = static_cast<std::uint32_t>(kWhole.find("PK\x01\x02"));
  std::uint32_t size = static_cast<std::uint32_t>(kWhole.size() - 22 - offset);
  for (std::uint16_t count : {0, 1, 3, 4, 60000, 0xFFFF}) {
    MemoryZipSource source(WithEnd(count, size, offset));
    ZipDirectory directory = ReadZipDirectory(source);
    ASSERT_TRUE(directory.valid) << count << ": " << directory.problem;
    EXPECT_EQ(directory.entries.size(), 3u) << count;
  }
  MemoryZipSource none(WithEnd(4, 0, 0));
  ZipDirectory empty = ReadZipDirectory(none);
  EXPECT_TRUE(empty.valid) << empty.problem;
  EXPECT_TRUE(empty.entries.empty());
}

TEST(ZipDirectory, TakesTheLongestNameAFieldHolds) {
  std::string name(65535, 'n');
  MemoryZipSource source(Archive({{name, "x"}}));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid) << directory.problem;
  EXPECT_EQ(directory.entries[0].name, name);
}

// 64 MB of zeros deflate to about 64 KB; only the first bytes
// asked for are inflated.
TEST(ZipDirectory, InflatesNoMoreThanAskedOfABomb) {
  MemoryZipSource source(Archive({{"Bomb.class", std::string(64u << 20, '\0'), true}}));
  ZipDirectory directory = ReadZipDirectory(source);
  ASSERT_TRUE(directory.valid);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadEntryStart(source, directory.entries[0], 8), std::string(8, '\0'));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(ZipEntryData, WholeEntriesAreReadAndDamageIsTold) {
  std::string data = testing::FileBytes(testing::TestJar(testing::kMainClassFile));
  for (bool deflate : {false, true}) {
    MemoryZipSource source(testing::Archive({{"a/Main.class", data, deflate}}));
    ZipDirectory directory = ReadZipDirectory(source);
    ASSERT_TRUE(directory.valid);
    EntryData whole = ReadEntry(source, directory.entries[0], 1 << 20);
    EXPECT_TRUE(whole.complete) << whole.problem;
    EXPECT_EQ(whole.bytes, data);
    EXPECT_FALSE(ReadEntry(source, directory.entries[0], 100).complete);  // over the bound

    ZipEntry lying = directory.entries[0];
    lying.size += 1;
    EntryData shorter = ReadEntry(source, lying, 1 << 20);
    EXPECT_FALSE(shorter.complete);
    EXPECT_NE(shorter.problem.find("not the"), std::string::npos) << shorter.problem;
  }
  // Deflated data overwritten behind an intact directory.
  std::string archive = testing::Archive({{"a/Main.class", data, true}});
  MemoryZipSource intact(archive);
  ZipEntry entry = ReadZipDirectory(intact).entries[0];
  for (std::size_t i = 30 + 12 + 4; i < 30 + 12 + entry.compressedSize - 4; ++i) archive[i] = '\xFF';
  MemoryZipSource damaged(archive);
  EntryData read = ReadEntry(damaged, entry, 1 << 20);
  EXPECT_FALSE(read.complete);
}

}  // namespace
}  // namespace brindoka
