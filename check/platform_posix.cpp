// brindoka-check's platform helpers on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/check_platform.h"
#include "check/class_path.h"
#include "check/dry_run.h"
#include "check/paths.h"

// Passed to posix_spawn, so the child inherits this process's environment.
extern char** environ;

namespace brindoka {

bool IsFolder(const std::string& path) {
  struct stat status;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Changes the current folder of the whole process.
bool EnterFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

bool PathExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

std::uint64_t FileSize(const std::string& path) {
  struct stat status;
  // A failed stat gives 0, the same as an empty file.
  return stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overloads end the listing at the first error instead of throwing. is_directory
  // follows links, and only folder names are kept, sorted.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // The buffer doubles from 4096 until getcwd fits. Once it is past 1 MiB and getcwd still fails
  // for any reason, the result is ".".
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Names are used unchanged here; there is no code-page step.
std::string NarrowFileName(const std::string& name) { return name; }

// A shortcut is small: a larger file is no shortcut, and only its start is read.
ShellLink ReadShortcut(const std::string& path) { return ParseShellLink(FileStart(path, 1u << 20)); }

bool IsMappedDrive(const std::string&) { return false; }

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  // access tests execute permission for the real user and group IDs.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath resolves links, . and ..; if it fails, the path is returned unchanged.
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

}  // namespace

FoundProgram FindProgram(const std::string& program, const std::string& folder) {
  if (program.empty()) return {};
  // Any slash or backslash means the name is used as written through LocalPath and never searched
  // for.
  if (program.find_first_of("/\\") != std::string::npos) {
    // Names matched as Windows matches them, so that jre\BIN\javaw is
    // found here as it is there.
    std::string path = LocalPath(program, folder);
    if (!IsExecutableFile(path)) return {};
    return {Resolved(path), "as written"};
  }
  const char* variable = std::getenv("PATH");
  // An unset PATH falls back to "/bin:/usr/bin".
  std::string search = variable != nullptr ? variable : "/bin:/usr/bin";
  for (std::size_t from = 0;;) {
    std::size_t colon = search.find(':', from);
    std::string entry = search.substr(from, colon == std::string::npos ? colon : colon - from);
    // An empty entry stands for the launcher's folder. For example, PATH /a::/b tries /a, then
    // folder, then /b.
    std::string candidate = (entry.empty() ? folder : entry) + "/" + program;
    if (IsExecutableFile(candidate)) {
      return {Resolved(candidate), "on PATH, in " + (entry.empty() ? "." : entry)};
    }
    if (colon == std::string::npos) return {};
    from = colon + 1;
  }
}

bool RunsElevated() { return geteuid() == 0; }

// This system's runtimes are not a Windows PC's: none is offered.
std::vector<std::string> InstalledJavaw() { return {}; }

namespace {

// Reads the pipe until the program closes it or the deadline passes;
// output beyond the bound is read and dropped, so the program never blocks
// on a full pipe.
bool Collect(int pipe, std::chrono::steady_clock::time_point deadline, std::string* output) {
  char buffer[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    // The wait left is measured again on every pass, so interrupted or partial reads cannot
    // stretch the overall limit.
    if (left <= 0) return false;
    pollfd ready{pipe, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return polled == 0 ? false : true;
    ssize_t got = read(pipe, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    std::size_t room = kMostDryRunOutput - std::min(output->size(), kMostDryRunOutput);
    output->append(buffer, std::min(room, static_cast<std::size_t>(got)));
  }
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string&) {
  ProcessResult result;
  int ends[2];
  // O_CLOEXEC keeps the read end out of the child. The dup2 actions give the child descriptors 1
  // and 2 without that flag.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    result.problem = "no pipe";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Input comes from /dev/null, so a program that waits for input reads end of file at once.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  // Its own process group, so that ending it at the time limit ends what
  // it started too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent's write end is closed so that end of file arrives once the child and its
  // descendants have closed theirs.
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    result.problem = std::strerror(error);
    return result;
  }
  result.started = true;
  auto deadline = start + std::chrono::seconds(kDryRunSeconds);
  // ended is true only when the output closed before the deadline.
  bool ended = Collect(ends[0], deadline, &result.output);
  close(ends[0]);
  // Its output closed; it may still take a moment to end.
  int status = 0;
  // Polls with WNOHANG every 2 ms until the child is reaped or the deadline passes.
  while (ended && waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) ended = false;
    else usleep(2000);
  }
  if (!ended) {
    // A group ID of 0 made the child's group ID equal to pid, so -pid signals the whole group.
    kill(-pid, SIGKILL);
    result.timedOut = true;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Death by a signal is reported as 128 plus the signal number; for example, SIGKILL (9) gives
  // 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.milliseconds = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start).count());
  return result;
}

std::string ComputerName() {
  char name[256] = {};
  // Passing one byte less than the buffer keeps a terminator in place even if the name is cut
  // short.
  return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

std::string LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out = text;
  // %z writes the offset as +hhmm, so a colon goes before the last two digits; for example, -0530
  // becomes -05:30.
  out.insert(out.size() - 2, ":");  // +0100 -> +01:00
  return out;
}

}  // namespace brindoka
