// What brindoka-check is pointed at, checked as the launcher would meet it:
// a folder (the one the launcher starts in), a settings file anywhere (a
// drive's root included: the launcher started in that folder reads it), or
// a shortcut (what it starts, and the folder its "Start in" names). A folder
// that is not there is said to be missing, with the folders near its name;
// a file that is a program, or far too large for settings, is said to be
// one and not read as settings.
#ifndef BRINDOKA_CHECK_RULES_CHECK_TARGET_H
#define BRINDOKA_CHECK_RULES_CHECK_TARGET_H

#include <string>

#include "check/rules/launch_check.h"

namespace brindoka {

// Checks the launch in the folder the launcher would start in, without
// moving into it: one process can check any number of targets.
LaunchReport CheckTarget(const std::string& target, bool folderOnly = false);

}  // namespace brindoka

#endif
