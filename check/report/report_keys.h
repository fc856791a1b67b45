// The names of the JSON report's members that a fleet's reports are read
// back by: written once, for the writer (report_json.cpp) and the reader of
// a fleet's reports (fleet_report.cpp) alike. Scripts rely on them too
// (report.schema.json).
#ifndef BRINDOKA_CHECK_REPORT_REPORT_KEYS_H
#define BRINDOKA_CHECK_REPORT_REPORT_KEYS_H

namespace brindoka::report_keys {

constexpr char kTool[] = "tool";
constexpr char kToolName[] = "name";
constexpr char kToolVersion[] = "version";
constexpr char kCheckedAt[] = "checkedAt";
constexpr char kComputer[] = "computer";
constexpr char kVerdict[] = "verdict";
constexpr char kFindings[] = "findings";
constexpr char kCode[] = "code";
constexpr char kSeverity[] = "severity";
constexpr char kFindingCounts[] = "findingCounts";

}  // namespace brindoka::report_keys

#endif
