// One report of a fleet read back: its bytes as text (UTF-8, or UTF-16 as
// PowerShell writes it), its JSON, and the members a summary counts.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>

#include "check/findings/finding_catalog.h"
#include "check/report/fleet_summary.h"
#include "check/report/report_keys.h"

namespace brindoka {
namespace {

using nlohmann::json;

// Encodes one code point in one to four bytes, chosen by its size: U+00E9 is below 0x800 and
// becomes 0xC3 0xA9. It takes values as given, so FromUtf16 replaces lone surrogates before
// calling it.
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
  // Reads the two bytes at at as one 16-bit unit, low byte first when little.
  auto unit = [&](std::size_t at) {
    unsigned a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
    return little ? (b << 8 | a) : (a << 8 | b);
  };
  // Starts past the 2-byte mark; an odd last byte has no partner and is dropped.
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    unsigned long c = unit(at);
    // A high surrogate followed by a low one joins into one code point and consumes both units:
    // 0xD800 then 0xDC00 give 0x10000.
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

// Picks the decoding by byte order mark: a UTF-8 mark is cut off, a UTF-16 mark of either order is
// converted, and bytes with no mark are taken as UTF-8 unchanged.
std::string TextOf(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) return FromUtf16(bytes, true);
  if (bytes.compare(0, 2, "\xFE\xFF") == 0) return FromUtf16(bytes, false);
  return bytes;
}

// Empty when the key is missing or its value is not a string, so a field of the wrong type reads
// as absent.
std::string StringAt(const json& object, const char* key) {
  auto at = object.find(key);
  return at != object.end() && at->is_string() ? at->get<std::string>() : "";
}

// The catalog's severity wins for codes this tool knows; for others it uses the one the report
// wrote, or "unknown" when the report gave none.
std::string SeverityOf(const std::string& code, const std::string& reported) {
  Code known;
  if (CodeNamed(code, &known)) return SeverityName(KindOf(known).severity);
  return reported.empty() ? "unknown" : reported;
}

}  // namespace

bool SecondsUtc(const std::string& text, long long* seconds) {
  int y, mo, d, h, mi, s;
  char sign = 0;
  int oh = 0, om = 0;
  // Needs the 19 characters of date and time plus a zone; "1970-01-01T00:00:00Z", at 20
  // characters, is the shortest accepted.
  if (text.size() < 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h,
                                      &mi, &s) != 6) {
    return false;
  }
  // The zone is all text after the seconds and must be exactly "Z" or "+hh:mm"/"-hh:mm", so
  // fractional seconds fail here.
  std::string zone = text.substr(19);
  if (zone != "Z" && !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') &&
                       std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &oh, &om) == 3)) {
    return false;
  }
  // The day is checked only against 31, not per month; seconds may be 60 for a leap second.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || oh > 23 || om > 59) {
    return false;
  }
  // Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
  long long year = y - (mo <= 2);
  // Traced for 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, and days comes out 0.
  long long era = (year >= 0 ? year : year - 399) / 400;
  long long yoe = year - era * 400;
  long long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long days = era * 146097 + doe - 719468;
  // The offset is subtracted: 09:41:07+01:00 becomes 08:41:07 UTC.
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
    // Tells text whose first non-whitespace character is { or [, so broken JSON, from text that
    // never looked like JSON.
    bool anyJson = text.find_first_of("{[") != std::string::npos &&
                   text.find_first_not_of(" \t\r\n") == text.find_first_of("{[");
    *why = anyJson ? "its JSON is cut short or damaged at byte " + std::to_string(e.byte)
                   : "it is no JSON";
    return false;
  } catch (const json::exception&) {  // a number no double holds, say
    *why = "its JSON holds a value no reader takes (a number out of range)";
    return false;
  }
  auto tool = parsed.is_object() ? parsed.find(report_keys::kTool) : parsed.end();
  // A report must be an object holding a tool object named brindoka-check and a non-empty verdict;
  // anything else is rejected whole.
  if (!parsed.is_object() || tool == parsed.end() || !tool->is_object() ||
      StringAt(*tool, report_keys::kToolName) != "brindoka-check" || StringAt(parsed, report_keys::kVerdict).empty()) {
    *why = "it is JSON, but no report of brindoka-check";
    return false;
  }
  report->toolVersion = StringAt(*tool, report_keys::kToolVersion);
  report->verdict = StringAt(parsed, report_keys::kVerdict);
  report->checkedAt = StringAt(parsed, report_keys::kCheckedAt);
  // On a missing or malformed checkedAt, timed is false and secondsUtc keeps its earlier value.
  report->timed = SecondsUtc(report->checkedAt, &report->secondsUtc);
  std::string computer = StringAt(parsed, report_keys::kComputer);
  // Overwritten only when the report names a computer, so otherwise the file-based name the caller
  // set stays.
  if (!computer.empty()) report->computer = computer;
  // Used only for codes the catalog lacks; a code listed twice keeps its last severity.
  std::map<std::string, std::string> reported;  // code -> severity as the report says
  auto findings = parsed.find(report_keys::kFindings);
  if (findings != parsed.end() && findings->is_array()) {
    for (const json& f : *findings) {
      if (f.is_object()) reported[StringAt(f, report_keys::kCode)] = StringAt(f, report_keys::kSeverity);
    }
  }
  auto counts = parsed.find(report_keys::kFindingCounts);
  if (counts != parsed.end() && counts->is_object()) {
    // Codes come from findingCounts keys alone. reported[...] adds an empty entry for a code with
    // no finding, which SeverityOf turns into "unknown".
    for (const auto& item : counts->items()) {
      report->codes[item.key()] = SeverityOf(item.key(), reported[item.key()]);
    }
  }
  return true;
}

}  // namespace brindoka
