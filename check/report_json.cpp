#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "check/report.h"

namespace brindoka {
namespace {

using nlohmann::json;

// The settings file's bytes in JSON, losslessly: each byte from 0x80 up as
// the character of the same number (U+0080 to U+00FF), whatever the file's
// code page, so the output is always valid and the bytes can be had back.
std::string Bytes(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A path from the system: UTF-8 as it stands when it is UTF-8, otherwise
// byte for byte as above.
std::string Path(const std::string& path) {
  try {
    (void)json(path).dump();
    return path;
  } catch (const json::type_error&) {
    return Bytes(path);
  }
}

const char* SeverityName(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

}  // namespace

void PrintJson(const LaunchReport& report) {
  json out;
  out["settingsFile"] = Path(report.settingsPath);
  out["found"] = report.found;
  out["folder"] = Path(report.folder);
  out["settings"] = json::array();
  for (const SettingReport& s : report.settings) {
    out["settings"].push_back(
        {{"key", s.key}, {"value", Bytes(s.value)}, {"line", s.line}, {"default", s.line == 0}});
  }
  out["program"] = Bytes(report.program);
  out["parameters"] = Bytes(report.parameters);
  out["arguments"] = json::array();
  for (const JavaArgument& a : report.arguments) {
    out["arguments"].push_back({{"text", Bytes(a.text)}, {"wildcard", a.wildcard}});
  }
  // A few findings of each code, and how many there were of each.
  out["findings"] = json::array();
  for (const Finding& f : report.findings.Kept()) {
    out["findings"].push_back({{"code", f.code},
                               {"severity", SeverityName(f.severity)},
                               {"line", f.line},
                               {"message", Bytes(f.message)},
                               {"fix", Bytes(f.fix)}});
  }
  out["findingCounts"] = json::object();
  for (const auto& [code, count] : report.findings.Counts()) out["findingCounts"][code] = count;
  out["verdict"] = Verdict(report);
  out["status"] = report.ExitStatus();
  std::printf("%s\n", out.dump(2).c_str());
}

}  // namespace brindoka
