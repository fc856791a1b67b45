#include "check/report/fleet_summary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "check/base/limits.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

using nlohmann::json;

// The verdicts in the order an administrator looks at them, worst first.
const char* const kVerdictOrder[] = {"does-not-start", "cannot-tell", "starts-with-warnings",
                                     "starts"};

int VerdictRank(const std::string& verdict) {
  for (int i = 0; i < 4; ++i) {
    if (verdict == kVerdictOrder[i]) return i;
  }
  return 4;
}

int SeverityRank(const std::string& severity) {
  if (severity == "error") return 0;
  if (severity == "warning") return 1;
  if (severity == "info") return 2;
  return 3;
}

void AppendUtf8(std::string* out, unsigned long c) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | c >> 6);
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | c >> 12);
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | c >> 18);
    *out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 (after its byte order mark) as UTF-8; a lone surrogate becomes
// U+FFFD.
std::string FromUtf16(const std::string& bytes, bool little) {
  std::string out;
  auto unit = [&](std::size_t at) {
    unsigned a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
    return little ? (b << 8 | a) : (a << 8 | b);
  };
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    unsigned long c = unit(at);
    if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
        unit(at + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AppendUtf8(&out, c);
  }
  return out;
}

std::string TextOf(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) return FromUtf16(bytes, true);
  if (bytes.compare(0, 2, "\xFE\xFF") == 0) return FromUtf16(bytes, false);
  return bytes;
}

std::string StringAt(const json& object, const char* key) {
  auto at = object.find(key);
  return at != object.end() && at->is_string() ? at->get<std::string>() : "";
}

std::string SeverityOf(const std::string& code, const std::string& reported) {
  Code known;
  if (CodeNamed(code, &known)) return SeverityName(KindOf(known).severity);
  return reported.empty() ? "unknown" : reported;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Whether a report is newer than another of the same PC.
bool Newer(const FleetReport& a, const FleetReport& b) {
  if (a.timed != b.timed) return a.timed;
  if (a.timed && a.secondsUtc != b.secondsUtc) return a.secondsUtc > b.secondsUtc;
  return a.file > b.file;
}

void Tally(FleetSummary* summary) {
  std::map<std::string, FleetCount> codes;
  for (const FleetReport& r : summary->reports) {
    summary->verdicts[r.verdict].computers.push_back(r.computer);
    for (const auto& [code, severity] : r.codes) {
      codes[code].computers.push_back(r.computer);
      summary->severityOf[code] = severity;
    }
    if (std::find(summary->toolVersions.begin(), summary->toolVersions.end(), r.toolVersion) ==
            summary->toolVersions.end() && !r.toolVersion.empty()) {
      summary->toolVersions.push_back(r.toolVersion);
    }
    if (r.timed && (summary->oldest == nullptr || r.secondsUtc < summary->oldest->secondsUtc)) {
      summary->oldest = &r;
    }
    if (r.timed && (summary->newest == nullptr || r.secondsUtc > summary->newest->secondsUtc)) {
      summary->newest = &r;
    }
  }
  std::sort(summary->toolVersions.begin(), summary->toolVersions.end());
  for (auto& [code, count] : codes) summary->codes.push_back({code, std::move(count)});
  std::stable_sort(summary->codes.begin(), summary->codes.end(), [&](const auto& a, const auto& b) {
    return SeverityRank(summary->severityOf[a.first]) < SeverityRank(summary->severityOf[b.first]);
  });
}

}  // namespace

bool SecondsUtc(const std::string& text, long long* seconds) {
  int y, mo, d, h, mi, s;
  char sign = 0;
  int oh = 0, om = 0;
  if (text.size() < 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h,
                                      &mi, &s) != 6) {
    return false;
  }
  std::string zone = text.substr(19);
  if (zone != "Z" && !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') &&
                       std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &oh, &om) == 3)) {
    return false;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || oh > 23 || om > 59) {
    return false;
  }
  // Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
  long long year = y - (mo <= 2);
  long long era = (year >= 0 ? year : year - 399) / 400;
  long long yoe = year - era * 400;
  long long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long days = era * 146097 + doe - 719468;
  long long offset = (oh * 60 + om) * 60 * (sign == '-' ? -1 : 1);
  *seconds = days * 86400 + h * 3600 + mi * 60 + s - offset;
  return true;
}

bool ReadFleetReport(const std::string& bytes, FleetReport* report, std::string* why) {
  std::string text = TextOf(bytes);
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::parse_error& e) {
    bool anyJson = text.find_first_of("{[") != std::string::npos &&
                   text.find_first_not_of(" \t\r\n") == text.find_first_of("{[");
    *why = anyJson ? "its JSON is cut short or damaged at byte " + std::to_string(e.byte)
                   : "it is no JSON";
    return false;
  } catch (const json::exception&) {  // a number no double holds, say
    *why = "its JSON holds a value no reader takes (a number out of range)";
    return false;
  }
  auto tool = parsed.is_object() ? parsed.find("tool") : parsed.end();
  if (!parsed.is_object() || tool == parsed.end() || !tool->is_object() ||
      StringAt(*tool, "name") != "brindoka-check" || StringAt(parsed, "verdict").empty()) {
    *why = "it is JSON, but no report of brindoka-check";
    return false;
  }
  report->toolVersion = StringAt(*tool, "version");
  report->verdict = StringAt(parsed, "verdict");
  report->checkedAt = StringAt(parsed, "checkedAt");
  report->timed = SecondsUtc(report->checkedAt, &report->secondsUtc);
  std::string computer = StringAt(parsed, "computer");
  if (!computer.empty()) report->computer = computer;
  std::map<std::string, std::string> reported;  // code -> severity as the report says
  auto findings = parsed.find("findings");
  if (findings != parsed.end() && findings->is_array()) {
    for (const json& f : *findings) {
      if (f.is_object()) reported[StringAt(f, "code")] = StringAt(f, "severity");
    }
  }
  auto counts = parsed.find("findingCounts");
  if (counts != parsed.end() && counts->is_object()) {
    for (const auto& item : counts->items()) {
      report->codes[item.key()] = SeverityOf(item.key(), reported[item.key()]);
    }
  }
  return true;
}

bool SummarizeFleet(const std::string& folder, FleetSummary* summary) {
  summary->folder = folder;
  if (KindOf(folder) != PathKind::Folder) return false;
  std::vector<FolderItem> items = ListFolder(folder);
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
  std::map<std::string, FleetReport> byComputer;
  for (const FolderItem& item : items) {
    if (item.kind != PathKind::File) continue;
    if (++summary->files > kMostFleetFiles) {
      summary->skipped = "the files beyond the first " + std::to_string(kMostFleetFiles);
      --summary->files;
      break;
    }
    std::string bytes = FileStart(folder + kFolderSeparator + item.name, kMostFleetReportBytes + 1);
    FleetReport report;
    report.file = item.name;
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

namespace {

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

std::string Pcs(std::size_t count) { return std::to_string(count) + (count == 1 ? " PC" : " PCs"); }

std::vector<std::string> VerdictsInOrder(const FleetSummary& summary) {
  std::vector<std::string> order;
  for (const auto& [verdict, count] : summary.verdicts) order.push_back(verdict);
  std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    return VerdictRank(a) < VerdictRank(b);
  });
  return order;
}

json Moment(const FleetReport* report) {
  if (report == nullptr) return nullptr;
  return {{"checkedAt", report->checkedAt}, {"computer", report->computer}, {"file", report->file}};
}

}  // namespace

void PrintFleetText(const FleetSummary& s) {
  std::string versions;
  for (const std::string& v : s.toolVersions) versions += (versions.empty() ? "" : ", ") + v;
  std::printf("Fleet summary of %s: %s in %zu files%s\n", s.folder.c_str(),
              Pcs(s.reports.size()).c_str(), s.files,
              versions.empty() ? "" : (" (brindoka-check " + versions + ")").c_str());
  for (const auto& [what, report] : {std::make_pair("Oldest", s.oldest), std::make_pair("Newest", s.newest)}) {
    if (report != nullptr) {
      std::printf("%s report: %s, %s (%s)\n", what, report->checkedAt.c_str(),
                  report->computer.c_str(), report->file.c_str());
    }
  }
  if (s.olderReports == 1) std::printf("1 older report of a PC that reported again is left out.\n");
  if (s.olderReports > 1) {
    std::printf("%zu older reports of PCs that reported again are left out.\n", s.olderReports);
  }
  std::printf("\nBy verdict:\n");
  for (const std::string& verdict : VerdictsInOrder(s)) {
    const FleetCount& count = s.verdicts.at(verdict);
    std::printf("  %-22s %8s: %s\n", verdict.c_str(), Pcs(count.computers.size()).c_str(),
                Names(count.computers).c_str());
  }
  if (!s.codes.empty()) std::printf("\nBy finding code, errors first:\n");
  for (const auto& [code, count] : s.codes) {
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
  out["skipped"] = s.skipped.empty() ? json(nullptr) : json(s.skipped);
  std::printf("%s\n", out.dump(2, ' ', false, json::error_handler_t::replace).c_str());
}

}  // namespace brindoka
