// brindoka-check's platform helpers on POSIX systems.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/check_platform.h"
#include "check/paths.h"

namespace brindoka {

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool EnterFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string NarrowFileName(const std::string& name) { return name; }

// A shortcut is small: a larger file is no shortcut, and only its start is read.
ShellLink ReadShortcut(const std::string& path) { return ParseShellLink(FileStart(path, 1u << 20)); }

bool IsMappedDrive(const std::string&) { return false; }

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

}  // namespace

FoundProgram FindProgram(const std::string& program, const std::string& folder) {
  if (program.empty()) return {};
  if (program.find_first_of("/\\") != std::string::npos) {
    std::string path = program;
    for (char& c : path) c = c == '\\' ? '/' : c;
    if (path[0] != '/') path = folder + "/" + path;
    if (!IsExecutableFile(path)) return {};
    return {Resolved(path), "as written"};
  }
  const char* variable = std::getenv("PATH");
  std::string search = variable != nullptr ? variable : "/bin:/usr/bin";
  for (std::size_t from = 0;;) {
    std::size_t colon = search.find(':', from);
    std::string entry = search.substr(from, colon == std::string::npos ? colon : colon - from);
    std::string candidate = (entry.empty() ? folder : entry) + "/" + program;
    if (IsExecutableFile(candidate)) {
      return {Resolved(candidate), "on PATH, in " + (entry.empty() ? "." : entry)};
    }
    if (colon == std::string::npos) return {};
    from = colon + 1;
  }
}

std::string LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out = text;
  out.insert(out.size() - 2, ":");  // +0100 -> +01:00
  return out;
}

}  // namespace brindoka
