#include "check/report/report.h"

#include <gtest/gtest.h>

#include <string>

#include "check/rules/launch_check.h"
#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

using testing::ScratchDirectory;

LaunchReport Checked(const std::string& settings) {
  ScratchDirectory dir;
  return CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path());
}

std::string Text(const LaunchReport& report) {
  ::testing::internal::CaptureStdout();
  PrintText(report);
  return ::testing::internal::GetCapturedStdout();
}

std::string Json(const LaunchReport& report) {
  ::testing::internal::CaptureStdout();
  PrintJson(report);
  return ::testing::internal::GetCapturedStdout();
}

// "[Config]", then client set `times` times: one read, the rest repeats.
std::string Repeated(std::size_t times) {
  std::string settings = "[Config]\nmainclass=M\n";
  for (std::size_t i = 0; i < times; ++i) settings += "client=a.jar\n";
  return settings;
}

// Three repeats are shown; the rest are counted, with the next lines named
// and the count in thousands.
TEST(ReportText, CountedRepeatsNameTheirLines) {
  struct Case {
    std::size_t repeats;
    const char* says;  // null: no count at all
  };
  const Case cases[] = {
      {3, nullptr},
      {4, "and 1 more like it, on line 7\n"},
      {6, "and 3 more like it, on lines 7, 8 and 9\n"},
      {1005, "and 1,002 more like it, on lines 7, 8, 9 and 999 more\n"},
  };
  for (const Case& c : cases) {
    std::string text = Text(Checked(Repeated(c.repeats + 1)));
    EXPECT_EQ(text.find("and 0 more"), std::string::npos);
    if (c.says == nullptr) {
      EXPECT_EQ(text.find("more like it"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
  }
}

// The verdict first, counting errors and warnings; the summary names the
// codes; each finding shows its code.
TEST(ReportText, VerdictAndSummaryFirst) {
  std::string text = Text(Checked("[Config]\nclient=a.jar\nclient=b.jar\nrouter= r \n"));
  std::size_t verdict = text.find("Verdict: the application will not start (2 errors, 2 warnings).\n");
  EXPECT_NE(verdict, std::string::npos) << text;
  EXPECT_LT(verdict, text.find("Step by step:"));
  EXPECT_NE(text.find("2 errors (main-class-empty, program-not-found); 2 warnings "
                      "(class-path-entry-missing, repeated-key)"),
            std::string::npos) << text;
  EXPECT_NE(text.find("line 3: warning repeated-key:"), std::string::npos) << text;
  // Blanks around a value are counted, so nothing hides.
  EXPECT_NE(text.find("\" r \" (1 blank(s) before, 1 after)"), std::string::npos) << text;
}

// Bytes of the file from 0x80 up, and a folder whose name is no UTF-8,
// give valid JSON that keeps every byte.
TEST(ReportJson, BytesBeyondAsciiAreKept) {
  LaunchReport report = Checked("[Config]\nrouter=Jos\xE9\nmainclass=M\n");
  report.folder = "/tmp/caf\xE9";
  std::string json = Json(report);
  EXPECT_NE(json.find("\"value\": \"Jos\xC3\xA9\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"folder\": \"/tmp/caf\xC3\xA9\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"verdict\": \"does-not-start\""), std::string::npos);
}

}  // namespace
}  // namespace brindoka
