// The header of a Windows program (the PE format): whether javaw.exe is a
// 32- or a 64-bit program. Read from the first kProgramHeadBytes of the
// file; a program is input from anywhere (the settings name it), so the
// header's offset is checked against the bytes before it is followed, and
// anything that is not a Windows program's header is "unknown".
#ifndef BRINDOKA_CHECK_FORMATS_PROGRAM_HEADER_H
#define BRINDOKA_CHECK_FORMATS_PROGRAM_HEADER_H

#include <string>

namespace brindoka {

// 32 or 64 from the machine the header names; 0 for anything else.
int ProgramBits(const std::string& head);

}  // namespace brindoka

#endif
