// Feeds arbitrary bytes to brindoka-check's reader of a fleet's reports
// (--summary), as a report and as a time, and checks that what it gives
// back came from them: a refusal with its reason, a read report with a
// verdict, codes each with a severity, and a time only in its form.
#include <cstdint>
#include <string>

#include "check/report/fleet_summary.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  brindoka::FleetReport report;
  std::string why;
  bool read = brindoka::ReadFleetReport(bytes, &report, &why);
  Require(read == why.empty(), "a reason comes with a refusal only");
  Require(!read || !report.verdict.empty(), "a report read has its verdict");
  for (const auto& [code, severity] : report.codes) {
    Require(!severity.empty(), "every code has a severity");
    Require(code.size() <= size * 6, "codes come from the bytes");
  }
  long long seconds = 0;
  if (brindoka::SecondsUtc(bytes, &seconds)) {
    Require(size >= 20 && bytes[10] == 'T', "a time is read only in its form");
  }
  return 0;
}
