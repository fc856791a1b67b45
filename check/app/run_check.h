// brindoka-check's run on its arguments, shared by its entry on each
// system (entry_posix.cpp, entry_windows.cpp).
//
// Room app/: the program itself, its options and its entry on each
// system; uses every room.
#ifndef BRINDOKA_CHECK_APP_RUN_CHECK_H
#define BRINDOKA_CHECK_APP_RUN_CHECK_H

#include <string>
#include <vector>

namespace brindoka {

// The check's run on its arguments (UTF-8 on Windows, as given elsewhere),
// without the program name. Returns the exit status.
int RunCheck(const std::vector<std::string>& arguments);

}  // namespace brindoka

#endif
