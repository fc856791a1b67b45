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

}  // namespace
}  // namespace brindoka
