#include "check/rules/check_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check/findings/finding_catalog.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_jars.h"

namespace brindoka {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

const char kSettings[] =
    "[Config]\nclient=lib\\app.jar\nmainclass=com.example.client.Main\nrouter=r\nconf=c\n";

// Two application folders: one whose main class is there, one whose jar is
// missing.
class TwoFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.File("good/lib"));
    fs::create_directories(dir.File("broken/lib"));
    fs::copy_file(testing::TestJar("app8.jar"), dir.File("good/lib/app.jar"));
    dir.Write("good/Brindoka.Ini", kSettings);
    dir.Write("broken/Brindoka.Ini", kSettings);
  }
  ScratchDirectory dir;
};

// The check never moves the process: one process checks folder after
// folder, each report its own, and its own folder stays where it was.
TEST_F(TwoFolders, OneProcessChecksEachInTurn) {
  fs::path before = fs::current_path();
  for (int round = 0; round < 2; ++round) {
    LaunchReport good = CheckTarget(dir.File("good"), true);
    LaunchReport broken = CheckTarget(dir.File("broken/Brindoka.Ini"), true);
    EXPECT_EQ(fs::current_path(), before);

    EXPECT_TRUE(good.found);
    EXPECT_TRUE(good.mainClass.found) << good.mainClass.location;
    EXPECT_EQ(good.findings.Count(Severity::Error), 0u);
    EXPECT_EQ(fs::path(good.folder), fs::canonical(dir.File("good")));
    EXPECT_EQ(fs::path(good.settingsPath), fs::canonical(dir.File("good/Brindoka.Ini")));

    EXPECT_TRUE(broken.found);
    EXPECT_EQ(broken.findings.Count(Code::ClassPathEntryMissing), 1u);
    EXPECT_EQ(broken.findings.Count(Code::MainClassNotFound), 1u);
    EXPECT_EQ(fs::path(broken.folder), fs::canonical(dir.File("broken")));
  }
}

// A folder that is not there, then one that is: the second is not read
// from where the first was looked for.
TEST_F(TwoFolders, AMissingFolderLeavesTheNextCheckAlone) {
  LaunchReport missing = CheckTarget(dir.File("gone"), true);
  EXPECT_EQ(missing.findings.Count(Code::FolderMissing), 1u);
  LaunchReport good = CheckTarget(dir.File("good"), true);
  EXPECT_EQ(good.findings.Count(Severity::Error), 0u);
}

}  // namespace
}  // namespace brindoka
