/*
 * Tests of FindMainClass and PlatformHolds on scratch class paths. Each case builds its entries
 * with InspectEntry against a folder, wraps them in a ClassWorld, and checks what FindMainClass
 * reports. The cases cover which copy wins, which near names are offered, multi-release jars,
 * manifest Class-Path chains and encrypted jar entries.
 */
#include "check/java/main_class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/java/class_path_folder.h"
#include "tests/support/scratch_files.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::TestJar;

// PlatformHolds answers 1 when the runtime of that release holds the class and 0 when it does not.
// It answers -1 when release 0 cannot tell, as for javax.xml.bind, which release 8 holds and 11
// does not. javaxx/Main must not match as javax.
TEST(Platform, PackagesTheRuntimeHoldsByRelease) {
  struct Case {
    const char* name;
    int release;
    int holds;
  };
  const std::vector<Case> cases = {
      {"java/lang/Object", 8, 1},
      {"javax/swing/JFrame", 17, 1},
      {"javax/annotation/processing/Processor", 17, 1},
      {"javax/xml/bind/JAXBContext", 8, 1},
      {"javax/xml/bind/JAXBContext", 11, 0},
      {"javax/xml/bind/JAXBContext", 0, -1},
      {"javax/xml/parsers/SAXParser", 17, 1},
      {"javax/mail/Session", 8, 0},
      {"javax/servlet/Servlet", 17, 0},
      {"com/example/Main", 17, 0},
      {"javaxx/Main", 17, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlatformHolds(c.name, c.release), c.holds) << c.name << " on " << c.release;
  }
}

// The main class in a world of that class path and no runtime known.
MainClass FindWithoutRuntime(const std::string& name, const std::vector<ClassPathEntry>& entries,
                             const std::string& folder, int release) {
  // The empty third argument leaves no runtime known. A release of 0 means class file versions are
  // not judged, so no NeedsNewerJava stop can arise.
  ClassWorld world(entries, folder, "", release);
  return FindMainClass(name, &world);
}

std::vector<ClassPathEntry> Entries(const ClassPathFolder& folder,
                                    const std::vector<std::string>& paths) {
  std::vector<ClassPathEntry> entries;
  // Each path is inspected relative to the scratch folder, in order, so the vector's index is the
  // entry number main.entry reports.
  for (const std::string& path : paths) entries.push_back(InspectEntry(path, folder.dir.Path()));
  return entries;
}

// In the first case zero.jar lacks the class, so entry 1 wins and app17.jar's copy gives version
// 17 even though lib\app8.jar follows. A missing jar is passed over. In the wildcard case, empty\*
// yields nothing and lib\* reports the jar inside it as the location.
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
    // Release 0 here lets the Java 17 copy load without a version stop.
    MainClass main = FindWithoutRuntime("com.example.client.Main", Entries(folder, c.paths),
                                   folder.dir.Path(), 0);
    ASSERT_TRUE(main.found) << c.location;
    EXPECT_EQ(main.entry, c.entry) << c.location;
    EXPECT_EQ(main.location, c.location);
    EXPECT_EQ(main.javaVersion, c.version) << c.location;
  }
  // An empty entry is the folder the launcher starts in.
  MainClass main = FindWithoutRuntime("com.example.client.Main", Entries(folder, {""}),
                                 folder.dir.File("classes8"), 0);
  EXPECT_TRUE(main.found);
}

TEST(MainClass, NotFoundNamesTheNearestCandidates) {
  ClassPathFolder folder;
  std::vector<ClassPathEntry> entries = Entries(folder, {"lib\\*", "app17.jar"});
  MainClass other = FindWithoutRuntime("com.example.Main", entries, folder.dir.Path(), 0);
  EXPECT_FALSE(other.found);
  EXPECT_TRUE(other.searched);
  // The candidates keep the order NearNames gives, each followed by its place as shown, with
  // OTHER.JAR in its own letter case.
  EXPECT_EQ(other.candidates,
            (std::vector<std::string>{"com.example.other.Main (in lib\\OTHER.JAR)",
                                      "com.example.client.Main (in lib\\app8.jar)",
                                      "com.example.client.Main (in app17.jar)"}));
  // Jar entries are case-sensitive, even on Windows.
  MainClass lower = FindWithoutRuntime("com.example.client.main", entries, folder.dir.Path(), 0);
  EXPECT_FALSE(lower.found);
  EXPECT_NE(lower.candidates.size(), 0u);
}

// The copies a multi-release jar keeps for other releases are no classes of
// their own, and never offered as a near name.
TEST(MainClass, VersionedCopiesAreNoClassesOfTheirOwn) {
  ScratchDirectory dir;
  std::string main = FileBytes(TestJar(testing::kMainClassFile));
  dir.Write("mr.jar", testing::Archive({{"META-INF/MANIFEST.MF", "Multi-Release: true\r\n", false},
                                        {"com/example/client/Main.class", main, true},
                                        {"META-INF/versions/9/com/example/client/Main.class", main,
                                         true}}));
  std::vector<ClassPathEntry> entries = {InspectEntry("mr.jar", dir.Path())};
  // Only the unversioned copy counts as a class, so the entry holds 1 although the jar has two
  // Main.class members.
  EXPECT_EQ(entries[0].classes, 1u);
  MainClass near = FindWithoutRuntime("com.example.Main", entries, dir.Path(), 17);
  EXPECT_FALSE(near.found);
  // The copy under META-INF/versions/9 is not offered, leaving one candidate.
  EXPECT_EQ(near.candidates, std::vector<std::string>{"com.example.client.Main (in mr.jar)"});
  MainClass found = FindWithoutRuntime("com.example.client.Main", entries, dir.Path(), 17);
  EXPECT_TRUE(found.found);
  EXPECT_FALSE(found.stop.has_value()) << found.stop->className;
}

// A manifest's Class-Path is followed from jar to jar, each once, so a
// cycle ends; its folders end in '/'; a name that is not there is skipped
// and said.
TEST(MainClass, ManifestClassPathsAreFollowedOnceEach) {
  ScratchDirectory dir;
  std::string main = FileBytes(TestJar(testing::kMainClassFile));
  auto manifest = [](const std::string& classPath) {
    return testing::Member{"META-INF/MANIFEST.MF", "Class-Path: " + classPath + "\r\n", false};
  };
  std::filesystem::create_directories(dir.File("lib/classes/com/example/client"));
  // a.jar names lib/b.jar, and b.jar names ../a.jar back. The second visit to a.jar is dropped, so
  // the walk ends, and b.jar's classes/ folder supplies Main.
  dir.Write("a.jar", testing::Archive({manifest("lib/b.jar lib/gone.jar")}));
  dir.Write("lib/b.jar", testing::Archive({manifest("../a.jar classes/")}));
  dir.Write("lib/classes/com/example/client/Main.class", main);
  std::vector<ClassPathEntry> entries = {InspectEntry("a.jar", dir.Path())};
  MainClass found = FindWithoutRuntime("com.example.client.Main", entries, dir.Path(), 17);
  EXPECT_TRUE(found.found);
  // The location joins the place with the jar whose Class-Path added it.
  EXPECT_EQ(found.location, "lib\\classes\\ (named by lib\\b.jar)");
  EXPECT_EQ(found.skipped,
            std::vector<std::string>{"a.jar names lib\\gone.jar in its Class-Path, which is not there"});
}

// An entry flagged encrypted is one the runtime cannot read: the class is
// taken from the next place that holds it, or is nowhere.
TEST(MainClass, EncryptedEntriesAreNotThere) {
  ScratchDirectory dir;
  std::string main = FileBytes(TestJar(testing::kMainClassFile));
  std::string jar = testing::Archive({{"com/example/client/Main.class", main, true}});
  // Offset 8 of a zip central directory header is the general-purpose flag, and bit 0 there marks
  // the member encrypted. The archive has one member, so the first header found is its own.
  jar[jar.find("PK\x01\x02") + 8] |= 1;  // its central directory entry's flag
  dir.Write("locked.jar", jar);
  std::vector<ClassPathEntry> alone = {InspectEntry("locked.jar", dir.Path())};
  // The encrypted member is not counted, so the jar holds no class.
  EXPECT_EQ(alone[0].classes, 0u);
  EXPECT_FALSE(FindWithoutRuntime("com.example.client.Main", alone, dir.Path(), 17).found);
  std::filesystem::copy_file(TestJar("app8.jar"), dir.File("app8.jar"));
  std::vector<ClassPathEntry> both = {alone[0], InspectEntry("app8.jar", dir.Path())};
  MainClass found = FindWithoutRuntime("com.example.client.Main", both, dir.Path(), 17);
  // With the locked jar first, the class comes from the next place that holds it.
  EXPECT_EQ(found.location, "app8.jar");
}

}  // namespace
}  // namespace brindoka
