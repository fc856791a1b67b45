// A fleet's summary as an administrator reads it, and as data.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "check/base/limits.h"
#include "check/report/fleet_summary.h"

namespace brindoka {
namespace {

using nlohmann::json;

// The verdicts in the order an administrator looks at them, worst first.
const char* const kVerdictOrder[] = {"does-not-start", "cannot-tell", "starts-with-warnings",
                                     "starts"};

// Position of a verdict in kVerdictOrder, 0 for "does-not-start" up to 3 for "starts"; any other
// text, such as a verdict written by a later tool version, gets 4 and so sorts after all four.
int VerdictRank(const std::string& verdict) {
  for (int i = 0; i < 4; ++i) {
    if (verdict == kVerdictOrder[i]) return i;
  }
  return 4;
}

// Joins names with ", ", at most kMostFleetNamesShown of them; with that bound at 3, say, five
// names print as "a, b, c and 2 more".
std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kMostFleetNamesShown; ++i) {
    out += (i == 0 ? "" : ", ") + names[i];
  }
  if (names.size() > kMostFleetNamesShown) {
    out += " and " + std::to_string(names.size() - kMostFleetNamesShown) + " more";
  }
  return out;
}

// Singular only for exactly one: 1 gives "1 PC", and 0 gives "0 PCs".
std::string Pcs(std::size_t count) { return std::to_string(count) + (count == 1 ? " PC" : " PCs"); }

// Takes the verdicts in the map's name order, then stable-sorts them by rank, so unknown verdicts
// keep their name order after the four known ones.
std::vector<std::string> VerdictsInOrder(const FleetSummary& summary) {
  std::vector<std::string> order;
  for (const auto& [verdict, count] : summary.verdicts) order.push_back(verdict);
  std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    return VerdictRank(a) < VerdictRank(b);
  });
  return order;
}

// A null pointer becomes JSON null rather than an object; Tally leaves it null when no kept report
// had a readable time.
json Moment(const FleetReport* report) {
  if (report == nullptr) return nullptr;
  return {{"checkedAt", report->checkedAt}, {"computer", report->computer}, {"file", report->file}};
}

}  // namespace

void PrintFleetText(const FleetSummary& s) {
  std::string versions;
  for (const std::string& v : s.toolVersions) versions += (versions.empty() ? "" : ", ") + v;
  // The parenthesised list, e.g. "(brindoka-check 1.0.0, 1.1.0)", is left out when no report named
  // its tool version.
  std::printf("Fleet summary of %s: %s in %zu files%s\n", s.folder.c_str(),
              Pcs(s.reports.size()).c_str(), s.files,
              versions.empty() ? "" : (" (brindoka-check " + versions + ")").c_str());
  for (const auto& [what, report] : {std::make_pair("Oldest", s.oldest), std::make_pair("Newest", s.newest)}) {
    if (report != nullptr) {
      std::printf("%s report: %s, %s (%s)\n", what, report->checkedAt.c_str(),
                  report->computer.c_str(), report->file.c_str());
    }
  }
  // Singular and plural are worded apart; nothing prints when no PC reported twice.
  if (s.olderReports == 1) std::printf("1 older report of a PC that reported again is left out.\n");
  if (s.olderReports > 1) {
    std::printf("%zu older reports of PCs that reported again are left out.\n", s.olderReports);
  }
  std::printf("\nBy verdict:\n");
  for (const std::string& verdict : VerdictsInOrder(s)) {
    // at() cannot miss here, since VerdictsInOrder takes its names from this same map.
    const FleetCount& count = s.verdicts.at(verdict);
    std::printf("  %-22s %8s: %s\n", verdict.c_str(), Pcs(count.computers.size()).c_str(),
                Names(count.computers).c_str());
  }
  if (!s.codes.empty()) std::printf("\nBy finding code, errors first:\n");
  for (const auto& [code, count] : s.codes) {
    // Tally records a severity for every code it puts in codes, so at() finds each one.
    std::printf("  %-8s %-34s %8s: %s\n", s.severityOf.at(code).c_str(), code.c_str(),
                Pcs(count.computers.size()).c_str(), Names(count.computers).c_str());
  }
  if (!s.notRead.empty()) std::printf("\nNot read (%zu files):\n", s.notRead.size());
  for (const auto& [file, why] : s.notRead) std::printf("  %s: %s\n", file.c_str(), why.c_str());
  if (!s.skipped.empty()) std::printf("\nNot looked at: %s\n", s.skipped.c_str());
}

void PrintFleetJson(const FleetSummary& s) {
  json out;
  out["folder"] = s.folder;
  out["files"] = s.files;
  out["pcs"] = s.reports.size();
  out["olderReports"] = s.olderReports;
  out["toolVersions"] = s.toolVersions;
  out["oldest"] = Moment(s.oldest);
  out["newest"] = Moment(s.newest);
  out["verdicts"] = json::array();
  for (const std::string& verdict : VerdictsInOrder(s)) {
    const FleetCount& count = s.verdicts.at(verdict);
    out["verdicts"].push_back(
        {{"verdict", verdict}, {"pcs", count.computers.size()}, {"computers", count.computers}});
  }
  out["codes"] = json::array();
  for (const auto& [code, count] : s.codes) {
    out["codes"].push_back({{"code", code},
                            {"severity", s.severityOf.at(code)},
                            {"pcs", count.computers.size()},
                            {"computers", count.computers}});
  }
  out["notRead"] = json::array();
  for (const auto& [file, why] : s.notRead) out["notRead"].push_back({{"file", file}, {"problem", why}});
  // An empty skipped becomes JSON null, so scripts test for null rather than for an empty string.
  out["skipped"] = s.skipped.empty() ? json(nullptr) : json(s.skipped);
  // Indented by two spaces; the replace handler writes U+FFFD for bytes that are not valid UTF-8,
  // as file or computer names may hold, where dump would otherwise throw.
  std::printf("%s\n", out.dump(2, ' ', false, json::error_handler_t::replace).c_str());
}

}  // namespace brindoka
