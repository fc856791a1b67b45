// brindoka-check's report of a LaunchReport: as text for a person, or as
// JSON for scripts that collect it from many PCs (its shape is documented by
// check/report.schema.json and is a contract).
#ifndef BRINDOKA_CHECK_REPORT_H
#define BRINDOKA_CHECK_REPORT_H

#include <string>

#include "check/launch_check.h"

namespace brindoka {

void PrintText(const LaunchReport& report);
void PrintJson(const LaunchReport& report);

// The one line that ends the text: whether the application will start.
std::string Verdict(const LaunchReport& report);

}  // namespace brindoka

#endif
