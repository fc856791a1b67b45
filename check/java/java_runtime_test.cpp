#include "check/java/java_runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

using testing::ScratchDirectory;

// The runtime above a program's bin folder, whatever the folder's letter
// case; a release file without a final line feed; none at all.
TEST(JavaRuntime, ReadFromTheFolderAboveBin) {
  ScratchDirectory dir;
  std::filesystem::create_directories(dir.File("jre/BIN"));
  std::filesystem::create_directories(dir.File("bare/bin"));
  dir.Write("jre/release", "IMPLEMENTOR=\"Vendor\"\nJAVA_VERSION=\"11.0.2\"");
  JavaRuntime runtime = DescribeRuntime(dir.File("jre/BIN/javaw"), dir.File("jre/BIN/javaw"));
  EXPECT_EQ(runtime.version, "11.0.2");
  EXPECT_EQ(runtime.featureRelease, 11);
  EXPECT_EQ(runtime.vendor, "Vendor");
  JavaRuntime bare = DescribeRuntime(dir.File("bare/bin/javaw"), dir.File("bare/bin/javaw"));
  EXPECT_EQ(bare.version, "");
  EXPECT_EQ(bare.featureRelease, 0);
  EXPECT_NE(bare.home, "");
  EXPECT_EQ(bare.missingParts.size(), 2u);  // neither a VM nor the classes
}

// A whole runtime has a VM and its classes, in any of the layouts Java
// has had; a folder copied half lacks one.
TEST(JavaRuntime, WholeOrCopiedHalf) {
  struct Case {
    std::vector<const char*> parts;
    std::size_t missing;
  };
  const Case cases[] = {
      {{"bin/server/jvm.dll", "lib/modules"}, 0},
      {{"bin/client/jvm.dll", "lib/rt.jar"}, 0},          // a 32-bit Java 8 JRE
      {{"jre/bin/server/jvm.dll", "jre/lib/rt.jar"}, 0},  // a JDK 8
      {{"lib/server/libjvm.so", "lib/modules"}, 0},       // this system's own
      {{"bin/j9vm/jvm.dll", "lib/modules"}, 0},           // OpenJ9 (IBM Semeru)
      {{"jre/lib/amd64/server/libjvm.so", "jre/lib/rt.jar"}, 0},
      {{"lib/modules"}, 1},
      {{"bin/server/jvm.dll"}, 1},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("rt/bin"));
    for (const char* part : c.parts) {
      std::filesystem::create_directories(std::filesystem::path(dir.File(std::string("rt/") + part)).parent_path());
      dir.Write(std::string("rt/") + part, "");
    }
    JavaRuntime runtime = DescribeRuntime(dir.File("rt/bin/javaw"), dir.File("rt/bin/javaw"));
    EXPECT_EQ(runtime.missingParts.size(), c.missing) << c.parts[0];
  }
}

TEST(JavaRuntime, FeatureReleaseOfEachVersionForm) {
  const std::pair<const char*, int> cases[] = {
      {"1.8.0_381", 8}, {"17.0.2", 17}, {"21", 21}, {"21-ea", 21}, {"17+35", 17}, {"1.4.2", 4},
      {"", 0}, {"-7", 0}, {"9999999999", 0}, {"99999", 0}, {"17abc", 0}, {"abc", 0}, {"1.", 0},
  };
  for (const auto& [version, release] : cases) EXPECT_EQ(FeatureRelease(version), release) << version;
}

}  // namespace
}  // namespace brindoka
