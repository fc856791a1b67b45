#include "check/java/java_runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
}

TEST(JavaRuntime, FeatureReleaseOfEachVersionForm) {
  EXPECT_EQ(FeatureRelease("1.8.0_381"), 8);
  EXPECT_EQ(FeatureRelease("17.0.2"), 17);
  EXPECT_EQ(FeatureRelease("21"), 21);
  EXPECT_EQ(FeatureRelease(""), 0);
}

}  // namespace
}  // namespace brindoka
