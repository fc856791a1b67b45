/*
 * Tests the class file reader, descriptor scanning, manifest reading, the platform package lookup
 * and zip entry reading. The class file comes from javac output and the archives are built in
 * memory. Every test starts from the same Main.class bytes, and the zip test reads an entry back
 * through a MemoryZipSource.
 */
#include "check/class_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "check/jar_manifest.h"
#include "check/main_class.h"
#include "check/zip_directory.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

// com.example.client.Main as javac built it for Java 8 (cmake/test_jars.cmake).
std::string MainClassBytes() {
  // A file that cannot be opened reads as an empty string, so the tests fail rather than pass
  // silently.
  std::ifstream in(std::string(BRINDOKA_TEST_JARS) + "/classes8/com/example/client/Main.class",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ClassFile, ReadsWhatJavacWrote) {
  ClassFile file = ReadClassFile(MainClassBytes());
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.majorVersion, 52);
  // Major version 52 is the class file version of Java 8.
  EXPECT_EQ(JavaReleaseOf(file.majorVersion), 8);
  EXPECT_EQ(file.name, "com/example/client/Main");
  EXPECT_EQ(file.superName, "java/lang/Object");
  EXPECT_TRUE(file.interfaces.empty());
  bool main = false;
  for (const ClassMethod& m : file.methods) {
    // The access must be exactly public and static, with no other flag set.
    main = main || (m.name == "main" && m.descriptor == "([Ljava/lang/String;)V" &&
                    m.access == (kAccessPublic | kAccessStatic));
  }
  EXPECT_TRUE(main);
}

// Every prefix of a class file, and one byte more, is refused, never read
// past its end.
TEST(ClassFile, EveryTruncationAndTrailingBytesAreRefused) {
  std::string bytes = MainClassBytes();
  // Every proper prefix is tried, from no bytes at all up to one byte short of the whole file.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ClassFile file = ReadClassFile(bytes.substr(0, length));
    EXPECT_FALSE(file.valid) << length;
    EXPECT_FALSE(file.problem.empty()) << length;
  }
  // One extra zero byte after the class must be reported as trailing data.
  EXPECT_NE(ReadClassFile(bytes + '\0').problem.find("after its end"), std::string::npos);
  std::string wrongTag = bytes;
  // Offset 10 follows the 4-byte magic, the two 2-byte versions and the 2-byte constant pool
  // count.
  wrongTag[10] = 2;  // the first constant pool entry's tag: none has 2
  EXPECT_NE(ReadClassFile(wrongTag).problem.find("unknown tag 2"), std::string::npos);
}

TEST(ClassFile, ClassesADescriptorNames) {
  struct Case {
    const char* descriptor;
    std::vector<std::string> classes;
  };
  const std::vector<Case> cases = {
      {"([Ljava/lang/String;)V", {"java/lang/String"}},
      {"(IJ[[Lcom/a/B;Z)Lcom/a/C;", {"com/a/B", "com/a/C"}},
      {"()V", {}},
      {"(Lbroken", {}},
  };
  // A descriptor cut short, such as "(Lbroken", yields no class names at all, not just the part
  // before the break.
  for (const Case& c : cases) EXPECT_EQ(ClassesInDescriptor(c.descriptor), c.classes) << c.descriptor;
}

TEST(JarManifest, ClassPathAndMultiReleaseAsTheRuntimeReadsThem) {
  struct Case {
    const char* text;
    std::vector<std::string> classPath;
    bool multiRelease;
  };
  const std::vector<Case> cases = {
      {"Manifest-Version: 1.0\r\nClass-Path: a.jar lib/b.jar\r\n", {"a.jar", "lib/b.jar"}, false},
      // Continuation lines start with one blank and join without it.
      {"Class-Path: a.jar lib/\n b.jar  c.jar\n", {"a.jar", "lib/b.jar", "c.jar"}, false},
      {"class-path: a.jar\rMULTI-RELEASE: TRUE\r", {"a.jar"}, true},
      {"Multi-Release: false\n", {}, false},
      // The last of a repeated attribute counts; another section's not at all.
      {"Class-Path: a.jar\nClass-Path: b.jar\n\nName: x\nClass-Path: c.jar\n", {"b.jar"}, false},
      {"Class-Path:a.jar\n", {}, false},  // no blank after the colon: no attribute
      {"", {}, false},
  };
  for (const Case& c : cases) {
    JarManifest manifest = ReadJarManifest(c.text);
    EXPECT_EQ(manifest.classPath, c.classPath) << c.text;
    EXPECT_EQ(manifest.multiRelease, c.multiRelease) << c.text;
  }
}

TEST(Platform, PackagesTheRuntimeHoldsByRelease) {
  struct Case {
    const char* name;
    int release;
    // holds is 1 or 0 for a known release, and -1 when the release is 0.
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

TEST(ZipEntryData, WholeEntriesAreReadAndDamageIsTold) {
  std::string data = MainClassBytes();
  for (bool deflate : {false, true}) {
    MemoryZipSource source(testing::Archive({{"a/Main.class", data, deflate}}));
    ZipDirectory directory = ReadZipDirectory(source);
    ASSERT_TRUE(directory.valid);
    // The 1 << 20 bound is far above this class's size, while 100 bytes is below it and so must
    // leave the entry incomplete.
    EntryData whole = ReadEntry(source, directory.entries[0], 1 << 20);
    EXPECT_TRUE(whole.complete) << whole.problem;
    EXPECT_EQ(whole.bytes, data);
    EXPECT_FALSE(ReadEntry(source, directory.entries[0], 100).complete);  // over the bound

    ZipEntry lying = directory.entries[0];
    // An entry that claims one byte more than its data holds must be refused, with a problem that
    // says "not the".
    lying.size += 1;
    EntryData shorter = ReadEntry(source, lying, 1 << 20);
    EXPECT_FALSE(shorter.complete);
    EXPECT_NE(shorter.problem.find("not the"), std::string::npos) << shorter.problem;
  }
  // Deflated data overwritten behind an intact directory.
  std::string archive = testing::Archive({{"a/Main.class", data, true}});
  MemoryZipSource intact(archive);
  ZipEntry entry = ReadZipDirectory(intact).entries[0];
  // The loop takes the local header as 30 bytes plus the 12-byte name, so it starts 4 bytes into
  // the deflated data and stops 4 bytes short of its end.
  for (std::size_t i = 30 + 12 + 4; i < 30 + 12 + entry.compressedSize - 4; ++i) archive[i] = '\xFF';
  MemoryZipSource damaged(archive);
  // The entry comes from the intact archive's directory, so only the damaged data can make the
  // read fail.
  EntryData read = ReadEntry(damaged, entry, 1 << 20);
  EXPECT_FALSE(read.complete);
}

}  // namespace
}  // namespace brindoka
