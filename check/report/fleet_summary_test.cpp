/*
 * Tests the fleet reading: SecondsUtc on accepted and rejected times, ReadFleetReport on encodings
 * and kinds of broken input, and SummarizeFleet on a scratch folder that mixes repeated, damaged
 * and foreign files. Report builds a report whose findings always list code-of-a-later-version as
 * a warning, so a code the catalog does not know takes its severity from there.
 */
#include "check/report/fleet_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

std::string Report(const std::string& computer, const std::string& at, const std::string& verdict,
                   const std::string& counts, const std::string& version = "1.0.0") {
  return "{\"tool\": {\"name\": \"brindoka-check\", \"version\": \"" + version +
         "\"}, \"computer\": \"" + computer + "\", \"checkedAt\": \"" + at +
         "\", \"verdict\": \"" + verdict + "\", \"findingCounts\": {" + counts +
         "}, \"findings\": [{\"code\": \"code-of-a-later-version\", \"severity\": \"warning\"}]}";
}

// The three 2026 cases are one instant in three zones, all 08:41:07 UTC; a space instead of T
// fails the scan, month 13 fails the range check and an empty text fails the length check.
TEST(FleetSummary, TimesAsInstants) {
  struct Case {
    const char* text;
    bool reads;
    long long seconds;
  };
  const std::vector<Case> cases = {
      {"1970-01-01T00:00:00Z", true, 0},
      {"2026-12-12T09:41:07+01:00", true, 1797064867},
      {"2026-12-12T08:41:07+00:00", true, 1797064867},
      {"2026-12-12T03:11:07-05:30", true, 1797064867},
      {"2024-02-29T00:00:00Z", true, 1709164800},
      {"2026-12-12 09:41:07", false, 0},
      {"2026-13-12T09:41:07Z", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    long long seconds = 0;
    EXPECT_EQ(SecondsUtc(c.text, &seconds), c.reads) << c.text;
    if (c.reads) EXPECT_EQ(seconds, c.seconds) << c.text;
  }
}

// What a file holds, read as a report, or why it is none.
TEST(FleetSummary, EachFileReadOrSaidWhyNot) {
  std::string good = Report("PC-1", "2026-12-12T09:41:07+01:00", "starts", "");
  std::string utf16 = "\xFF\xFE";
  // Each ASCII character followed by a zero byte is its little-endian UTF-16 unit, behind the FF
  // FE mark.
  for (char c : good) utf16 += std::string{c, '\0'};
  struct Case {
    std::string bytes;
    const char* why;  // empty: read
  };
  // Half the report still starts with {, so it counts as damaged JSON rather than no JSON.
  const std::vector<Case> cases = {
      {good, ""},
      {"\xEF\xBB\xBF" + good, ""},
      {utf16, ""},
      {good.substr(0, good.size() / 2), "cut short or damaged"},
      {"Verdict: the application will start.\r\n", "no JSON"},
      {"{\"verdict\": \"starts\"}", "no report of brindoka-check"},
      {"[1, 2]", "no report of brindoka-check"},
      {"-312e311", "out of range"},  // found by the fuzzer: no double holds it
  };
  for (const Case& c : cases) {
    FleetReport report;
    std::string why;
    bool read = ReadFleetReport(c.bytes, &report, &why);
    // A case should read exactly when its why is empty; otherwise that phrase must appear in the
    // reason given.
    EXPECT_EQ(read, std::string(c.why).empty()) << c.why << ": " << why;
    if (read) {
      EXPECT_EQ(report.computer, "PC-1");
      EXPECT_TRUE(report.timed);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(FleetSummary, CountsEachPcOnceByItsNewestReport) {
  testing::ScratchDirectory dir;
  dir.Write("PC-1.json", Report("PC-1", "2026-12-10T09:00:00+01:00", "does-not-start",
                                "\"main-class-not-found\": 1"));
  // The same PC as PC-1.json in other letter case, two days later and from version 1.1.0: it
  // replaces the first, so PC-1's main-class-not-found drops out and "starts" lists "pc-1" as this
  // report names it.
  dir.Write("PC-1-again.json", Report("pc-1", "2026-12-12T09:00:00+01:00", "starts", "", "1.1.0"));
  dir.Write("PC-2.json", Report("PC-2", "2026-12-11T09:00:00Z", "starts-with-warnings",
                                "\"class-missing-after-start\": 2, \"code-of-a-later-version\": 1"));
  dir.Write("PC-3.json", Report("PC-3", "2026-12-09T23:00:00-02:00", "does-not-start",
                                "\"main-class-not-found\": 1, \"class-missing-after-start\": 1"));
  // Cut to 40 bytes, so its JSON breaks and the file lands in notRead.
  dir.Write("PC-4.json", Report("PC-4", "2026-12-11T10:00:00Z", "starts", "").substr(0, 40));
  dir.Write("PC-5.txt", "Verdict: the application will start.\r\n");
  FleetSummary s;
  ASSERT_TRUE(SummarizeFleet(dir.Path(), &s));
  // All six files are looked at; PC-4 and PC-5 are not read and the two PC-1 files merge, leaving
  // three reports.
  EXPECT_EQ(s.files, 6u);
  EXPECT_EQ(s.reports.size(), 3u);
  EXPECT_EQ(s.olderReports, 1u);
  EXPECT_EQ(s.toolVersions, (std::vector<std::string>{"1.0.0", "1.1.0"}));
  EXPECT_EQ(s.verdicts["starts"].computers, std::vector<std::string>{"pc-1"});
  EXPECT_EQ(s.verdicts["does-not-start"].computers, std::vector<std::string>{"PC-3"});
  ASSERT_EQ(s.codes.size(), 3u);
  EXPECT_EQ(s.codes[0].first, "main-class-not-found");  // errors first
  EXPECT_EQ(s.codes[1].first, "class-missing-after-start");
  EXPECT_EQ(s.codes[1].second.computers, (std::vector<std::string>{"PC-2", "PC-3"}));
  EXPECT_EQ(s.codes[2].first, "code-of-a-later-version");
  EXPECT_EQ(s.severityOf["code-of-a-later-version"], "warning");  // as its report says
  ASSERT_NE(s.oldest, nullptr);
  EXPECT_EQ(s.oldest->computer, "PC-3");  // 2026-12-10T01:00Z, the earliest instant
  EXPECT_EQ(s.newest->file, "PC-1-again.json");
  ASSERT_EQ(s.notRead.size(), 2u);
  // notRead follows the folder's name order.
  EXPECT_EQ(s.notRead[0].first, "PC-4.json");
  EXPECT_EQ(s.notRead[1].first, "PC-5.txt");
  FleetSummary none;
  // A path that is not a folder gives false.
  EXPECT_FALSE(SummarizeFleet(dir.File("not-there"), &none));
}

}  // namespace
}  // namespace brindoka
