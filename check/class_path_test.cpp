#include "check/class_path.h"
#include "check/main_class.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// Jars built for the tests by javac and jar (cmake/test_jars.cmake).
std::string TestJar(const std::string& name) { return std::string(BRINDOKA_TEST_JARS) + "/" + name; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder the launcher would start in, with jars, classes and damaged files.
class ClassPathFolder {
 public:
  ClassPathFolder() {
    fs::create_directories(dir.File("lib"));
    fs::create_directories(dir.File("empty"));
    fs::copy_file(TestJar("app8.jar"), dir.File("lib/app8.jar"));
    fs::copy_file(TestJar("other.jar"), dir.File("lib/OTHER.JAR"));
    fs::copy_file(TestJar("app17.jar"), dir.File("app17.jar"));
    fs::copy(TestJar("classes8"), dir.File("classes8"), fs::copy_options::recursive);
    dir.Write("lib/notes.txt", "not a jar");
    dir.Write("zero.jar", "");
    std::string jar = Bytes(TestJar("app8.jar"));
    dir.Write("truncated.jar", jar.substr(0, jar.size() - 30));
  }
  ScratchDirectory dir;
};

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

#ifndef _WIN32
// A file of over 2 GiB (sparse, so it costs no disk): only its end is read.
TEST(ClassPath, AHugeFileIsLookedAtInAMoment) {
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
  ClassPathFolder folder;
  for (const char* path : {"lib\\app8.jar   ", "LIB\\App8.JAR", "lib/app8.jar..", "Lib\\*"}) {
    ClassPathEntry entry = InspectEntry(path, folder.dir.Path());
    EXPECT_TRUE(entry.kind == EntryKind::Archive || entry.kind == EntryKind::Wildcard) << path;
  }
  EXPECT_EQ(InspectEntry("lib\\app9.jar", folder.dir.Path()).kind, EntryKind::Missing);
}

// A path from the parent of the folder the launcher starts in.
TEST(ClassPath, ParentRelativeEntries) {
  ClassPathFolder folder;
  EXPECT_EQ(InspectEntry("..\\lib\\app8.jar", folder.dir.File("empty")).kind, EntryKind::Archive);
  EXPECT_EQ(InspectEntry("..\\lib\\gone.jar", folder.dir.File("empty")).kind, EntryKind::Missing);
}

TEST(ClassPath, DrivesAndSharesAreNotCheckedHere) {
  EXPECT_EQ(InspectEntry("H:\\lib\\a.jar", ".").kind, EntryKind::NotChecked);
  EXPECT_EQ(InspectEntry("\\\\server\\share\\a.jar", ".").kind, EntryKind::NotChecked);
}
#endif

#ifdef _WIN32
// On Windows a share that cannot be reached is told apart from a missing file.
TEST(ClassPath, AnUnreachableShareIsNotAMissingFile) {
  ClassPathEntry entry = InspectEntry("\\\\nosuchserver\\share\\lib\\a.jar", ".");
  EXPECT_EQ(entry.kind, EntryKind::Unreachable);
  EXPECT_EQ(entry.problem, "\\\\nosuchserver\\share\\");
}
#endif

std::vector<ClassPathEntry> Entries(const ClassPathFolder& folder,
                                    const std::vector<std::string>& paths) {
  std::vector<ClassPathEntry> entries;
  for (const std::string& path : paths) entries.push_back(InspectEntry(path, folder.dir.Path()));
  return entries;
}

TEST(MainClass, TheFirstEntryThatHoldsItWinsAndItsVersionIsRead) {
  ClassPathFolder folder;
  struct Case {
    std::vector<std::string> paths;
    std::size_t entry;
    const char* location;
    int version;
  };
  const std::vector<Case> cases = {
      {{"zero.jar", "app17.jar", "lib\\app8.jar"}, 1, "app17.jar", 17},
      {{"lib\\app8.jar", "app17.jar"}, 0, "lib\\app8.jar", 8},
      {{"lib\\missing.jar", "classes8"}, 1, "classes8", 8},
      {{"empty\\*", "lib\\*"}, 1, "lib\\app8.jar", 8},
  };
  for (const Case& c : cases) {
    MainClass main = FindMainClass("com.example.client.Main", Entries(folder, c.paths),
                                   folder.dir.Path(), 0);
    ASSERT_TRUE(main.found) << c.location;
    EXPECT_EQ(main.entry, c.entry) << c.location;
    EXPECT_EQ(main.location, c.location);
    EXPECT_EQ(main.javaVersion, c.version) << c.location;
  }
  // An empty entry is the folder the launcher starts in.
  MainClass main = FindMainClass("com.example.client.Main", Entries(folder, {""}),
                                 folder.dir.File("classes8"), 0);
  EXPECT_TRUE(main.found);
}

TEST(MainClass, NotFoundNamesTheNearestCandidates) {
  ClassPathFolder folder;
  std::vector<ClassPathEntry> entries = Entries(folder, {"lib\\*", "app17.jar"});
  MainClass other = FindMainClass("com.example.Main", entries, folder.dir.Path(), 0);
  EXPECT_FALSE(other.found);
  EXPECT_TRUE(other.searched);
  EXPECT_EQ(other.candidates,
            (std::vector<std::string>{"com.example.other.Main (in lib\\OTHER.JAR)",
                                      "com.example.client.Main (in lib\\app8.jar)",
                                      "com.example.client.Main (in app17.jar)"}));
  // Jar entries are case-sensitive, even on Windows.
  MainClass lower = FindMainClass("com.example.client.main", entries, folder.dir.Path(), 0);
  EXPECT_FALSE(lower.found);
  EXPECT_NE(lower.candidates.size(), 0u);
}

// The copies a multi-release jar keeps for other releases are no classes of
// their own, and never offered as a near name.
TEST(MainClass, VersionedCopiesAreNoClassesOfTheirOwn) {
  ScratchDirectory dir;
  std::string main = Bytes(TestJar("classes8/com/example/client/Main.class"));
  dir.Write("mr.jar", testing::Archive({{"META-INF/MANIFEST.MF", "Multi-Release: true\r\n", false},
                                        {"com/example/client/Main.class", main, true},
                                        {"META-INF/versions/9/com/example/client/Main.class", main,
                                         true}}));
  std::vector<ClassPathEntry> entries = {InspectEntry("mr.jar", dir.Path())};
  EXPECT_EQ(entries[0].classes, 1u);
  MainClass near = FindMainClass("com.example.Main", entries, dir.Path(), 17);
  EXPECT_FALSE(near.found);
  EXPECT_EQ(near.candidates, std::vector<std::string>{"com.example.client.Main (in mr.jar)"});
  MainClass found = FindMainClass("com.example.client.Main", entries, dir.Path(), 17);
  EXPECT_TRUE(found.found);
  EXPECT_FALSE(found.problem.has_value()) << found.problem->message;
}

// A manifest's Class-Path is followed from jar to jar, each once, so a
// cycle ends; its folders end in '/'; a name that is not there is skipped
// and said.
TEST(MainClass, ManifestClassPathsAreFollowedOnceEach) {
  ScratchDirectory dir;
  std::string main = Bytes(TestJar("classes8/com/example/client/Main.class"));
  auto manifest = [](const std::string& classPath) {
    return testing::Member{"META-INF/MANIFEST.MF", "Class-Path: " + classPath + "\r\n", false};
  };
  std::filesystem::create_directories(dir.File("lib/classes/com/example/client"));
  dir.Write("a.jar", testing::Archive({manifest("lib/b.jar lib/gone.jar")}));
  dir.Write("lib/b.jar", testing::Archive({manifest("../a.jar classes/")}));
  dir.Write("lib/classes/com/example/client/Main.class", main);
  std::vector<ClassPathEntry> entries = {InspectEntry("a.jar", dir.Path())};
  MainClass found = FindMainClass("com.example.client.Main", entries, dir.Path(), 17);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.location, "lib\\classes\\ (named by lib\\b.jar)");
  EXPECT_EQ(found.skipped,
            std::vector<std::string>{"a.jar names lib\\gone.jar in its Class-Path, which is not there"});
}

}  // namespace
}  // namespace brindoka
