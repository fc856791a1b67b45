#include "check/formats/jar_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindoka {
namespace {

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

// A line longer than 511 bytes, line end not counted, in any section: the
// runtime reads none of the manifest.
TEST(JarManifest, ALineOverTheRuntimesLimitRefusesIt) {
  struct Case {
    std::string text;
    std::size_t longLine;
  };
  const std::string at511 = "X: " + std::string(508, 'a');
  const Case cases[] = {
      {"Class-Path: a.jar\r\n" + at511 + "\r\n", 0},
      {"Class-Path: a.jar\n" + at511 + "a\n", 2},
      {"Class-Path: a.jar\r" + at511 + "a\r", 2},
      {at511 + "a", 1},  // the last line, without its end
      {"Class-Path: a.jar\r\n\r\nName: b\r\n" + at511 + "a\r\n", 4},
  };
  for (const Case& c : cases) {
    JarManifest manifest = ReadJarManifest(c.text);
    EXPECT_EQ(manifest.longLine, c.longLine) << c.text.substr(0, 20);
    if (c.longLine != 0) EXPECT_TRUE(manifest.classPath.empty());
  }
}

}  // namespace
}  // namespace brindoka
