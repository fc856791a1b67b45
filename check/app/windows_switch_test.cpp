/*
 * Tests AsOption on a table of arguments. On Windows a slash word becomes a lowercase double-dash
 * option and /? becomes --help, while paths with another slash or backslash, a lone slash and
 * other arguments pass unchanged. Elsewhere every argument passes unchanged.
 */
#include "check/app/windows_switch.h"

#include <gtest/gtest.h>

namespace brindoka {
namespace {

TEST(WindowsSwitch, SlashWordsAreOptionsOnWindowsOnly) {
  struct Case {
    const char* argument;
    const char* onWindows;
  };
  const Case cases[] = {
      {"/json", "--json"},     {"/QUIET", "--quiet"},  {"/?", "--help"},
      {"/Explain", "--explain"}, {"/bogus", "--bogus"},  // then wrong usage, not a folder
      {"/apps/client", "/apps/client"}, {"/apps\\client", "/apps\\client"},
      {"--json", "--json"},    {"C:\\Apps", "C:\\Apps"}, {"/", "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsOption(c.argument, true), c.onWindows) << c.argument;
    EXPECT_EQ(AsOption(c.argument, false), c.argument) << c.argument;
  }
}

}  // namespace
}  // namespace brindoka
