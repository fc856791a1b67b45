// brindoka-check's seam to the platform: how it gets its arguments and moves
// into the folder it checks. The Windows side takes both through the wide
// API, so folders whose names lie outside the ANSI code page are reached,
// and the settings file is then read by its bare name, as the launcher
// started in that folder reads it.
#ifndef BRINDOKA_CHECK_CHECK_PLATFORM_H
#define BRINDOKA_CHECK_CHECK_PLATFORM_H

#include <cstdint>
#include <string>
#include <vector>

#include "check/shell_link.h"

namespace brindoka {

#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
#else
constexpr char kFolderSeparator = '/';
#endif

// The check's run on its arguments (UTF-8 on Windows, as given elsewhere),
// without the program name. Returns the exit status.
int RunCheck(const std::vector<std::string>& arguments);

// Whether path names a folder.
bool IsFolder(const std::string& path);

// Whether anything is there by that name; the names of the folders in a
// folder, sorted; a file's size (0 when it cannot be known).
bool PathExists(const std::string& path);
std::vector<std::string> FolderNames(const std::string& folder);
std::uint64_t FileSize(const std::string& path);

// Makes path the current folder; false when it cannot.
bool EnterFolder(const std::string& path);

// The current folder, absolute (UTF-8 on Windows).
std::string CurrentFolder();

// The local date and time as ISO 8601 with the offset from UTC,
// 2026-12-12T15:40:00+01:00.
std::string LocalTimeNow();

// The computer's name (UTF-8), so that a report collected from many PCs
// says which one it came from.
std::string ComputerName();

// Where the launcher's start would find the program it names, started in
// folder, and how; path empty when nowhere. Windows asks the
// shell's own search (its App Paths registry key, then the search path);
// POSIX searches PATH as the stand-in's posix_spawnp does, symbolic links
// followed. A value with a folder is taken as it stands. Never starts it.
struct FoundProgram {
  std::string path;
  std::string how;
};
FoundProgram FindProgram(const std::string& program, const std::string& folder);

// The javaw.exe of every Java runtime installed here, as far as the
// runtime vendors' registry keys (SOFTWARE\JavaSoft, Eclipse Adoptium,
// Azul Zulu, BellSoft Liberica, Microsoft; the machine's and the user's,
// 64- and 32-bit views) and the usual folders (Program Files\Java and its
// peers) tell; each once, sorted. Empty elsewhere than on Windows.
std::vector<std::string> InstalledJavaw();

// A shortcut's target, arguments and "Start in" (UTF-8). Windows asks the
// shell (IShellLinkA); elsewhere the file is read as the published
// shell-link format.
ShellLink ReadShortcut(const std::string& path);

// Whether the path's drive letter is a mapped network drive; false where
// that cannot be known.
bool IsMappedDrive(const std::string& path);

// A file name in the current folder as the C runtime's narrow functions take
// it (on Windows the ANSI code page); empty when it cannot be given so.
std::string NarrowFileName(const std::string& name);

}  // namespace brindoka

#endif
