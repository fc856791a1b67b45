#include "check/app/console_window.h"

#include <gtest/gtest.h>

namespace brindoka {
namespace {

// Double-clicked, the tool is alone on a console of its own: it waits. From a
// command prompt (two processes) or redirected, it never does.
TEST(ConsoleWindow, WaitsOnlyWhenTheWindowIsItsOwn) {
  EXPECT_TRUE(WaitsBeforeClosing(1, true));
  EXPECT_FALSE(WaitsBeforeClosing(2, true));
  EXPECT_FALSE(WaitsBeforeClosing(3, true));
  EXPECT_FALSE(WaitsBeforeClosing(1, false));
  EXPECT_FALSE(WaitsBeforeClosing(0, false));  // no console at all
}

}  // namespace
}  // namespace brindoka
