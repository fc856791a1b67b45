// brindoka-check's report of a LaunchReport: as text for a person, or as
// JSON for scripts that collect it from many PCs (its shape is documented by
// check/report.schema.json and is a contract).
//
// Room report/: the report as text and JSON; uses rules/ and below.
#ifndef BRINDOKA_CHECK_REPORT_REPORT_H
#define BRINDOKA_CHECK_REPORT_REPORT_H

#include <string>

#include "check/rules/launch_check.h"

namespace brindoka {

void PrintText(const LaunchReport& report);
void PrintJson(const LaunchReport& report);

// The text's first line: whether the application will start.
std::string Verdict(const LaunchReport& report);
// The same as a value for scripts: starts, starts-with-warnings or
// does-not-start.
const char* VerdictValue(const LaunchReport& report);
// The line after it: how many findings of each severity, and their codes.
std::string Summary(const LaunchReport& report);

}  // namespace brindoka

#endif
