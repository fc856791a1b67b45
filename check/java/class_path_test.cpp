#include "check/java/class_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "check/java/class_path_folder.h"
#include "check/platform/platform.h"
#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

struct EntryCase {
  const char* path;
  EntryKind kind;
  std::size_t classes;
  std::vector<std::string> jars;
  const char* problem;
};

TEST(ClassPath, TellsWhatEachEntryIs) {
  ClassPathFolder folder;
  const std::vector<EntryCase> cases = {
      {"", EntryKind::Empty, 0, {}, ""},
      {"classes8", EntryKind::Folder, 0, {}, ""},
      {"lib\\app8.jar", EntryKind::Archive, 1, {}, ""},
      {"lib/OTHER.JAR", EntryKind::Archive, 2, {}, ""},
      {"lib\\*", EntryKind::Wildcard, 0, {"OTHER.JAR", "app8.jar"}, ""},
      {"empty/*", EntryKind::Wildcard, 0, {}, ""},
      {"zero.jar", EntryKind::NotAnArchive, 0, {}, "zero bytes"},
      {"truncated.jar", EntryKind::NotAnArchive, 0, {}, "truncated"},
      {"lib\\notes.txt", EntryKind::NotAnArchive, 0, {}, "not a zip archive"},
      {"lib\\missing.jar", EntryKind::Missing, 0, {}, ""},
      // A bare * is every jar of the folder the launcher starts in.
      {"*", EntryKind::Wildcard, 0, {"app17.jar", "truncated.jar", "zero.jar"}, ""},
      {"empty\\..\\lib\\app8.jar", EntryKind::Archive, 1, {}, ""},
  };
  for (const EntryCase& c : cases) {
    ClassPathEntry entry = InspectEntry(c.path, folder.dir.Path());
    EXPECT_EQ(entry.kind, c.kind) << c.path;
    EXPECT_EQ(entry.classes, c.classes) << c.path;
    EXPECT_EQ(entry.jars, c.jars) << c.path;
    EXPECT_NE(entry.problem.find(c.problem), std::string::npos) << c.path << ": " << entry.problem;
  }
}

// A file of over 2 GiB (sparse, so it costs no disk): only its end is read.
TEST(ClassPath, AHugeFileIsLookedAtInAMoment) {
  if (kOnWindows) GTEST_SKIP() << "no sparse files here";
  ScratchDirectory dir;
  std::string path = dir.Write("huge.jar", "");
  fs::resize_file(path, (std::uintmax_t{1} << 31) + 4096);
  auto start = std::chrono::steady_clock::now();
  ClassPathEntry entry = InspectEntry("huge.jar", dir.Path());
  EXPECT_EQ(entry.kind, EntryKind::NotAnArchive);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Names are matched as Windows matches them: trailing blanks and dots
// dropped, letter case ignored; so the verdict here is Windows' verdict.
TEST(ClassPath, NamesAreMatchedAsWindowsMatchesThem) {
  if (kOnWindows) GTEST_SKIP() << "Windows matches them itself";
  ClassPathFolder folder;
  for (const char* path : {"lib\\app8.jar   ", "LIB\\App8.JAR", "lib/app8.jar..", "Lib\\*"}) {
    ClassPathEntry entry = InspectEntry(path, folder.dir.Path());
    EXPECT_TRUE(entry.kind == EntryKind::Archive || entry.kind == EntryKind::Wildcard) << path;
  }
  EXPECT_EQ(InspectEntry("lib\\app9.jar", folder.dir.Path()).kind, EntryKind::Missing);
}

// A path from the parent of the folder the launcher starts in.
TEST(ClassPath, ParentRelativeEntries) {
  if (kOnWindows) GTEST_SKIP() << "Windows takes .. itself";
  ClassPathFolder folder;
  EXPECT_EQ(InspectEntry("..\\lib\\app8.jar", folder.dir.File("empty")).kind, EntryKind::Archive);
  EXPECT_EQ(InspectEntry("..\\lib\\gone.jar", folder.dir.File("empty")).kind, EntryKind::Missing);
}

TEST(ClassPath, DrivesAndSharesAreNotCheckedHere) {
  if (kOnWindows) GTEST_SKIP() << "on Windows they are checked";
  EXPECT_EQ(InspectEntry("H:\\lib\\a.jar", ".").kind, EntryKind::NotChecked);
  EXPECT_EQ(InspectEntry("\\\\server\\share\\a.jar", ".").kind, EntryKind::NotChecked);
}

// On Windows a share that cannot be reached is told apart from a missing file.
TEST(ClassPath, AnUnreachableShareIsNotAMissingFile) {
  if (!kOnWindows) GTEST_SKIP() << "natively a share is not looked at";
  ClassPathEntry entry = InspectEntry("\\\\nosuchserver\\share\\lib\\a.jar", ".");
  EXPECT_EQ(entry.kind, EntryKind::Unreachable);
  EXPECT_EQ(entry.problem, "\\\\nosuchserver\\share\\");
}

}  // namespace
}  // namespace brindoka
