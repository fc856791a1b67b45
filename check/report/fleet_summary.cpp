/*
 * Builds a FleetSummary from a folder: SummarizeFleet lists its files in name order and reads each
 * within the size and count bounds through ReadFleetReport. It keeps one report per computer, then
 * Tally counts verdicts, codes, versions and times over the kept reports. oldest and newest point
 * into summary->reports, so that vector must not change after Tally.
 */
#include "check/report/fleet_summary.h"

#include <algorithm>
#include <cctype>

#include "check/base/limits.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

// Unknown or missing severities rank last, after info.
int SeverityRank(const std::string& severity) {
  if (severity == "error") return 0;
  if (severity == "warning") return 1;
  if (severity == "info") return 2;
  return 3;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Whether a report is newer than another of the same PC.
bool Newer(const FleetReport& a, const FleetReport& b) {
  // A report with a readable time beats one without; between two timed ones the later instant
  // wins; otherwise the larger file name does, so the choice does not depend on reading order.
  if (a.timed != b.timed) return a.timed;
  if (a.timed && a.secondsUtc != b.secondsUtc) return a.secondsUtc > b.secondsUtc;
  return a.file > b.file;
}

void Tally(FleetSummary* summary) {
  std::map<std::string, FleetCount> codes;
  for (const FleetReport& r : summary->reports) {
    // Reports come in the order of their upper-cased computer key, so every computers list comes
    // out in that order.
    summary->verdicts[r.verdict].computers.push_back(r.computer);
    for (const auto& [code, severity] : r.codes) {
      codes[code].computers.push_back(r.computer);
      summary->severityOf[code] = severity;
    }
    if (std::find(summary->toolVersions.begin(), summary->toolVersions.end(), r.toolVersion) ==
            summary->toolVersions.end() && !r.toolVersion.empty()) {
      summary->toolVersions.push_back(r.toolVersion);
    }
    // Strict comparisons keep the first of equal times.
    if (r.timed && (summary->oldest == nullptr || r.secondsUtc < summary->oldest->secondsUtc)) {
      summary->oldest = &r;
    }
    if (r.timed && (summary->newest == nullptr || r.secondsUtc > summary->newest->secondsUtc)) {
      summary->newest = &r;
    }
  }
  std::sort(summary->toolVersions.begin(), summary->toolVersions.end());
  for (auto& [code, count] : codes) summary->codes.push_back({code, std::move(count)});
  // Stable, so codes of equal severity keep the map's name order.
  std::stable_sort(summary->codes.begin(), summary->codes.end(), [&](const auto& a, const auto& b) {
    return SeverityRank(summary->severityOf[a.first]) < SeverityRank(summary->severityOf[b.first]);
  });
}

}  // namespace

bool SummarizeFleet(const std::string& folder, FleetSummary* summary) {
  summary->folder = folder;
  if (KindOf(folder) != PathKind::Folder) return false;
  std::vector<FolderItem> items = ListFolder(folder);
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
  std::map<std::string, FleetReport> byComputer;
  for (const FolderItem& item : items) {
    if (item.kind != PathKind::File) continue;
    // Counts the file first, then undoes the count for the first one past the bound, so files
    // stays at kMostFleetFiles.
    if (++summary->files > kMostFleetFiles) {
      summary->skipped = "the files beyond the first " + std::to_string(kMostFleetFiles);
      --summary->files;
      break;
    }
    // Asks for one byte more than the bound, so a file larger than the bound shows up as a longer
    // result.
    std::string bytes = FileStart(folder + kFolderSeparator + item.name, kMostFleetReportBytes + 1);
    FleetReport report;
    report.file = item.name;
    // The name without its last extension, "PC-1.json" giving "PC-1"; a name with no dot is kept
    // whole.
    report.computer = item.name.substr(0, item.name.find_last_of('.'));
    std::string why;
    if (bytes.size() > kMostFleetReportBytes) {
      why = "it is larger than " + std::to_string(kMostFleetReportBytes >> 20) + " MiB, far more "
            "than a report";
    } else if (bytes.empty()) {
      why = "it is empty or cannot be read";
    }
    if (!why.empty() || !ReadFleetReport(bytes, &report, &why)) {
      summary->notRead.push_back({item.name, why});
      continue;
    }
    // Keyed in upper case, so "PC-1" and "pc-1" count as one PC; each report beyond a PC's first
    // adds one to olderReports, whichever report is kept.
    auto [at, fresh] = byComputer.try_emplace(Upper(report.computer), report);
    if (!fresh) {
      ++summary->olderReports;
      if (Newer(report, at->second)) at->second = std::move(report);
    }
  }
  for (auto& [key, report] : byComputer) summary->reports.push_back(std::move(report));
  Tally(summary);
  return true;
}

}  // namespace brindoka
