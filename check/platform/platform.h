// brindoka-check's one seam to the operating system: every call the check
// makes to it (files, folders, listings, processes and their limits,
// elevation, the registry, shortcuts, the computer's name and clock) is
// declared here and made in platform_posix.cpp or platform_windows.cpp.
// Nothing above this header names a system: no _WIN32, no <windows.h>, no
// std::filesystem, stat or fopen. Room platform/: it may use base/ and the
// settings library's file reading (ini/), nothing else of the check.
//
// Paths are UTF-8 on Windows (the wide API is used throughout, so folders
// whose names lie outside the ANSI code page are reached) and bytes as
// given elsewhere. A value from the settings file is a path as Windows
// takes it, in the ANSI code page: LocalPath makes it a path here.
//
// The check never changes the process's current folder: every relative
// path it follows is taken from a folder it is given, so one process can
// check any number of folders.
#ifndef BRINDOKA_CHECK_PLATFORM_PLATFORM_H
#define BRINDOKA_CHECK_PLATFORM_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brindoka {

// Facts of the system the check runs on.
#ifdef _WIN32
constexpr bool kOnWindows = true;
constexpr char kFolderSeparator = '\\';
constexpr const char* kConsoleJava = "java.exe";  // the console launcher beside javaw
#else
constexpr bool kOnWindows = false;
constexpr char kFolderSeparator = '/';
constexpr const char* kConsoleJava = "java";
#endif

// ---- Files and folders ----

enum class PathKind { None, File, Folder, Other };  // Other: a FIFO, a device...

// What is there by that name (symbolic links followed).
PathKind KindOf(const std::string& path);
inline bool PathExists(const std::string& path) { return KindOf(path) != PathKind::None; }
inline bool IsFolder(const std::string& path) { return KindOf(path) == PathKind::Folder; }
inline bool IsRegularFile(const std::string& path) { return KindOf(path) == PathKind::File; }

// A file's size; 0 when it cannot be known.
std::uint64_t FileSize(const std::string& path);

// The names in a folder with what each is, sorted by name; "." and ".."
// left out; empty when it cannot be listed.
struct FolderItem {
  std::string name;
  PathKind kind;
};
std::vector<FolderItem> ListFolder(const std::string& folder);
// The names of the folders in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderItem& item : ListFolder(folder)) {
    if (item.kind == PathKind::Folder) names.push_back(item.name);
  }
  return names;
}

// The files below a folder, at any depth, as paths relative to it with '/';
// at most `most` names are looked at (a class folder can be huge).
std::vector<std::string> FilesBelow(const std::string& folder, std::size_t most);

// A folder as an absolute path, the way the system names it once entered
// (POSIX: symbolic links resolved; Windows: the full path); no separator at
// its end but at a drive's root. Empty when it is no folder.
std::string AbsoluteFolder(const std::string& folder);

// A path made absolute and normal ("a/./b/../c" -> "/x/a/c"), to tell two
// names of one place apart from two places; the path itself when it cannot.
std::string NormalPath(const std::string& path);

// A path as Windows takes it (either separator; relative ones from folder),
// made a path here. Natively each name is matched as Windows matches it in
// a folder (letter case ignored, trailing blanks and dots dropped, "." and
// ".." taken by name), so that a folder checked here gives the verdict it
// gives on Windows. On Windows the path's ANSI bytes become UTF-8.
std::string LocalPath(const std::string& windowsPath, const std::string& folder);

// Whether a path as Windows takes it can be looked at here: natively a
// drive letter or a network share cannot.
bool CanLookAt(const std::string& windowsPath);

// At most `most` bytes from the start of a regular file; empty when it
// cannot be read.
std::string FileStart(const std::string& path, std::size_t most);

// The whole of a settings file, opened as the launcher opens it (read-only,
// shared with every other process, never waiting; only a regular file).
enum class WholeFile { Read, NotRead, OutOfMemory };
WholeFile ReadWholeFile(const std::string& path, std::string* bytes);

// A file opened for reading at any offset, for the archives the check
// reads; closed with the object.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool IsOpen() const { return handle_ != nullptr; }
  std::uint64_t Size() const { return size_; }
  // size bytes at offset; false when they are not all there. Each read
  // names its own offset, so threads may read one file at once.
  bool ReadAt(std::uint64_t offset, void* into, std::size_t size) const;

 private:
  void* handle_ = nullptr;
  std::uint64_t size_ = 0;
};

// The digest of bytes by an algorithm as a jar's manifest names it
// ("SHA-256", "SHA-384", "SHA-512", "SHA-1"): POSIX by Nettle, Windows by
// its own CNG (bcrypt). False for an algorithm not known here.
bool Digest(const std::string& algorithm, const std::string& bytes, std::string* digest);

// ---- Programs ----

// Where the launcher's start, in folder, would find the program it names,
// and how; path empty when nowhere. `path` is as the report shows it (on
// Windows relative to the folder, .\jre\bin\javaw.exe, where it was found
// through it), `local` where it is here. Windows asks the shell's own
// search (its App Paths key, the folder, the system folders and PATH);
// POSIX searches PATH as the launcher's stand-in does, symbolic links
// followed. A value with a folder is taken as it stands. Never starts it.
struct FoundProgram {
  std::string path;
  std::string local;
  std::string how;
};
FoundProgram FindProgram(const std::string& program, const std::string& folder);

// The javaw.exe of every Java runtime installed here, as far as the
// runtime vendors' registry keys (SOFTWARE\JavaSoft, Eclipse Adoptium,
// Azul Zulu, BellSoft Liberica, Microsoft; the machine's and the user's,
// 64- and 32-bit views) and the usual folders (Program Files\Java and its
// peers) tell; each once, sorted. Empty elsewhere than on Windows.
std::vector<std::string> InstalledJavaw();

// What one run of a program gave.
struct ProcessResult {
  bool started = false;
  std::string problem;  // why it could not be started
  int exitStatus = 0;
  bool timedOut = false;  // it was ended at the time limit
  std::string output;     // standard output and error, at most kMostDryRunOutput bytes
  long milliseconds = 0;
};

// Starts a program in folder with standard input from nowhere and the
// environment inherited, collects its output and waits at most
// kDryRunSeconds (base/limits.h). Windows starts `program` (a path here)
// with the whole command line (ANSI), as the shell hands one over; POSIX
// the program with its arguments.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& commandLine, const std::string& folder);

// Whether the check runs with administrator rights: an elevated token on
// Windows, root elsewhere.
bool RunsElevated();

// ---- Shortcuts, drives, the computer ----

// A shortcut as the Windows shell itself reads it (IShellLinkA). Only
// Windows has a shell to ask (kShellReadsShortcuts); elsewhere the file is
// read as the published format, above this seam.
#ifdef _WIN32
constexpr bool kShellReadsShortcuts = true;
#else
constexpr bool kShellReadsShortcuts = false;
#endif
struct ShellShortcut {
  bool read = false;
  std::string target, arguments, startIn;  // UTF-8
};
ShellShortcut ReadShortcutByShell(const std::string& path);

// Whether the path's drive letter is a mapped network drive; false where
// that cannot be known.
bool IsMappedDrive(const std::string& path);

// The computer's name (UTF-8), so that a report collected from many PCs
// says which one it came from.
std::string ComputerName();

// The local date and time as ISO 8601 with the offset from UTC,
// 2026-12-12T15:40:00+01:00.
std::string LocalTimeNow();

}  // namespace brindoka

#endif
