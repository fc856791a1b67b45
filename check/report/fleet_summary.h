// A fleet at a glance: the JSON reports that brindoka-check --json wrote on
// many PCs, collected in one folder (one file a PC, as the administrator's
// guide shows), read back and counted: per verdict and per finding code,
// how many PCs and which, the oldest and the newest report, and the files
// that could not be read and why.
//
// The folder is a share anyone may write to, the reports come from several
// versions of the tool, and some are cut short or no JSON at all: every file
// is read with a bound (base/limits.h), a file that is no report is named
// with its reason, never a failure of the whole. A PC that reported more
// than once counts once, with its newest report.
//
// Listing the folder and counting is fleet_summary.cpp's; reading one
// report, fleet_report.cpp's; printing the summary, fleet_print.cpp's.
#ifndef BRINDOKA_CHECK_REPORT_FLEET_SUMMARY_H
#define BRINDOKA_CHECK_REPORT_FLEET_SUMMARY_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace brindoka {

struct FleetReport {
  std::string file;      // its name in the folder
  std::string computer;  // as it names itself; the file's name when it does not
  std::string checkedAt;  // as written; empty when it says none
  long long secondsUtc = 0;  // checkedAt as seconds since 1970 in UTC, when it reads
  bool timed = false;
  std::string toolVersion;
  std::string verdict;    // starts, starts-with-warnings, does-not-start, cannot-tell
  std::map<std::string, std::string> codes;  // code -> severity
};

struct FleetCount {
  std::vector<std::string> computers;  // sorted
};

struct FleetSummary {
  std::string folder;
  std::size_t files = 0;  // files looked at
  std::vector<FleetReport> reports;  // the newest of each PC, by computer
  std::size_t olderReports = 0;  // left out: a newer one of the same PC is there
  std::vector<std::pair<std::string, std::string>> notRead;  // file, why
  std::vector<std::string> toolVersions;  // sorted, each once
  std::map<std::string, FleetCount> verdicts;
  // Codes, errors first, then warnings, info and codes this tool does not
  // know; by code within each.
  std::vector<std::pair<std::string, FleetCount>> codes;
  std::map<std::string, std::string> severityOf;  // code -> severity
  const FleetReport* oldest = nullptr;
  const FleetReport* newest = nullptr;
  std::string skipped;  // what a bound left out; empty for nothing
};

// Reads every file directly in the folder; false when the folder is not
// there (then nothing is read).
bool SummarizeFleet(const std::string& folder, FleetSummary* summary);

// One report's bytes, read as a report (UTF-8, with or without its mark,
// or UTF-16 as PowerShell's > writes it); false, with why, when they are
// none.
bool ReadFleetReport(const std::string& bytes, FleetReport* report, std::string* why);

// "2026-12-12T09:41:07+01:00" as seconds since 1970 in UTC; false when it
// is not of that form.
bool SecondsUtc(const std::string& isoTime, long long* seconds);

void PrintFleetText(const FleetSummary& summary);
void PrintFleetJson(const FleetSummary& summary);

}  // namespace brindoka

#endif
