#include "check/formats/shell_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace brindoka {
namespace {

// A shortcut made through the shell's own IShellLinkA and IPersistFile
// (under Wine): Z:\tmp\fe\app\Brindoka.exe, arguments "-x y", started in
// Z:\tmp\fe\app.
std::string RealShortcut() {
  std::ifstream in(std::string(BRINDOKA_TESTDATA) + "/launcher.lnk", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShellLink, ReadsTargetArgumentsAndStartIn) {
  ShellLink link = ParseShellLink(RealShortcut());
  ASSERT_TRUE(link.valid) << link.problem;
  EXPECT_EQ(link.target, "Z:\\tmp\\fe\\app\\Brindoka.exe");
  EXPECT_EQ(link.arguments, "-x y");
  EXPECT_EQ(link.workingDirectory, "Z:\\tmp\\fe\\app");
}

TEST(ShellLink, RefusesWhatIsNotOneAndNeverReadsPastTheEnd) {
  EXPECT_FALSE(ParseShellLink("").valid);
  EXPECT_FALSE(ParseShellLink("[Config]\nclient=a.jar\n").valid);
  std::string link = RealShortcut();
  // Cut anywhere, it is refused or read within what is there.
  for (std::size_t size = 0; size < link.size(); ++size) {
    ShellLink cut = ParseShellLink(link.substr(0, size));
    if (cut.valid) {
      EXPECT_LE(cut.workingDirectory.size(), size);
    }
  }
}

// The header's size field must be 0x4C; a shortcut may hold no more than a
// path relative to itself.
TEST(ShellLink, HeaderSizeAndRelativePathOnly) {
  std::string link = RealShortcut();
  link[0] = 0x4D;
  EXPECT_FALSE(ParseShellLink(link).valid);

  std::string relative = RealShortcut().substr(0, 0x4C);
  relative[20] = 0x08;  // HasRelativePath only, ANSI strings
  relative[21] = relative[22] = relative[23] = 0;
  std::string path = "..\\app\\Brindoka.exe";
  relative += std::string(1, static_cast<char>(path.size())) + std::string(1, '\0') + path;
  ShellLink parsed = ParseShellLink(relative);
  ASSERT_TRUE(parsed.valid) << parsed.problem;
  EXPECT_EQ(parsed.target, path);
  EXPECT_EQ(parsed.workingDirectory, "");
}

}  // namespace
}  // namespace brindoka
