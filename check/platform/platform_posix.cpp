// brindoka-check's platform helpers on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nettle/sha1.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "check/base/limits.h"
#include "check/base/paths.h"
#include "check/platform/platform.h"
#include "ini/text_piece_reader.h"

// Declared here so that RunProgram can hand this process's own environment to posix_spawn, which
// is how the child inherits it.
extern char** environ;

namespace brindoka {
namespace {

namespace fs = std::filesystem;

// stat follows symbolic links, so a link is never seen here. Anything that is neither a regular
// file nor a directory, such as a FIFO, device or socket, becomes Other.
PathKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return PathKind::File;
  if (S_ISDIR(mode)) return PathKind::Folder;
  return PathKind::Other;
}

// A name as Windows matches it in a folder: trailing blanks and dots
// dropped, ASCII letters without regard to case. The exact name wins.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  std::string wanted = name;
  // "." and ".." are kept whole because trimming dots would empty them. Any other name loses its
  // trailing blanks and dots, so "Jre. " becomes "Jre".
  if (wanted != "." && wanted != "..") {
    while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '.')) wanted.pop_back();
  }
  // An existing exact name is returned without listing the folder, and an empty name is returned
  // as it is.
  if (wanted.empty() || PathExists(folder + "/" + wanted)) return wanted;
  // ListFolder is sorted by bytes, so when several entries match, the first in that order wins.
  // With no match, the trimmed name is returned, so the path still says where the file would be.
  for (const FolderItem& item : ListFolder(folder)) {
    if (SameName(item.name, wanted)) return item.name;
  }
  return wanted;
}

// "C:..." counts by its colon, and a share counts by a doubled slash of either kind, so both
// "D:\apps" and "//server/x" are refused.
bool IsDriveOrShare(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0 ||
         path.compare(0, 2, "//") == 0;
}

}  // namespace

// Any failure of stat, whether a missing file, no permission or a dangling link, gives None.
PathKind KindOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? KindOfMode(status.st_mode) : PathKind::None;
}

std::uint64_t FileSize(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// The iteration stops at the first error and keeps the entries already gathered. Each kind comes
// from its own stat of folder/name, so links are followed as KindOf follows them.
std::vector<FolderItem> ListFolder(const std::string& folder) {
  std::vector<FolderItem> items;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    items.push_back({name, KindOf(folder + "/" + name)});
  }
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
  return items;
}

// walked counts every entry visited, folders included, so `most` limits the work rather than the
// number of results. For example, with most 3, a subfolder and two files use up the whole budget.
// The first error ends the walk.
std::vector<std::string> FilesBelow(const std::string& folder, std::size_t most) {
  std::vector<std::string> files;
  std::error_code error;
  std::size_t walked = 0;
  for (fs::recursive_directory_iterator it(folder, error), end;
       !error && it != end && ++walked <= most; it.increment(error)) {
    if (it->is_regular_file(error)) {
      files.push_back(it->path().lexically_relative(folder).generic_string());
    }
  }
  return files;
}

// realpath resolves links and leaves no trailing '/' except on "/" itself.
std::string AbsoluteFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (!IsFolder(folder) || realpath(folder.c_str(), resolved) == nullptr) return "";
  return resolved;
}

std::string NormalPath(const std::string& path) {
  std::error_code error;
  // The path is made absolute from the process's current folder, and lexically_normal never
  // touches the disk, so links stay unresolved. A trailing '/' can survive.
  std::string normal = fs::absolute(path, error).lexically_normal().string();
  return error ? path : normal;
}

std::string LocalPath(const std::string& path, const std::string& folder) {
  // Windows takes "." and ".." by the name alone, whether the folder
  // before them is there or not.
  std::string local = path.empty() || (path[0] != '/' && path[0] != '\\')
                          ? NormalPath(folder) : "";
  // This drops the '/' that NormalPath may leave, so that each join adds exactly one separator.
  // The size check keeps "/" as it is.
  if (local.size() > 1 && local.back() == '/') local.pop_back();
  // The loop runs up to path.size() inclusive so that the name after the last separator is taken.
  // Empty names from doubled separators are skipped.
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t separator = path.find_first_of("/\\", from);
    std::size_t end = separator == std::string::npos ? path.size() : separator;
    std::string name = path.substr(from, end - from);
    if (name == "..") {
      // ".." drops the last name without looking at the disk: "/a" becomes "", the root, and ".."
      // at "" stays at "".
      local = local.substr(0, local.find_last_of('/'));
    } else if (!name.empty() && name != ".") {
      // Trace: "jre\BIN\javaw.exe" from "/opt/app" gives "/opt/app/jre", then "/opt/app/jre/bin"
      // when only "bin" exists, then javaw.exe matched the same way.
      local += "/" + MatchInFolder(local.empty() ? "/" : local, name);
    }
    if (separator == std::string::npos) break;
    from = separator + 1;
  }
  return local.empty() ? "/" : local;
}

bool CanLookAt(const std::string& windowsPath) { return !IsDriveOrShare(windowsPath); }

std::string FileStart(const std::string& path, std::size_t most) {
  // The type is checked before fopen, because opening a FIFO would block.
  if (!IsRegularFile(path)) return "";  // a FIFO would block
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "";
  std::string bytes(most, '\0');
  // A short read shrinks the string to the bytes actually read, and most = 0 gives "".
  bytes.resize(std::fread(&bytes[0], 1, most, file));
  std::fclose(file);
  return bytes;
}

WholeFile ReadWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  int file = OpenForSharedReading(path.c_str());
  // A lack of memory at open is told apart from other failures, because the caller reports it as
  // its own result.
  if (file == kNoFile) return errno == ENOMEM ? WholeFile::OutOfMemory : WholeFile::NotRead;
  struct Closer {
    int file;
    ~Closer() { CloseSharedFile(file); }
  } closer{file};
  char chunk[kReadChunkSize];
  while (std::size_t got = ReadFileBytes(file, chunk, sizeof chunk)) bytes->append(chunk, got);
  return WholeFile::Read;
}

// The descriptor is read with pread, at its own offset each time, so that
// threads may read one open jar at once.
OpenFile::OpenFile(const std::string& path) {
  // The type is checked before open, so that opening a FIFO cannot block.
  if (!IsRegularFile(path)) return;
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  struct stat status;
  // The descriptor itself is checked again, because the path may have changed between stat and
  // open.
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return;
  }
  // handle_ is untyped, so the descriptor is kept on the heap. nullptr means the file is not open.
  handle_ = new int(file);
  size_ = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

OpenFile::~OpenFile() {
  if (handle_ == nullptr) return;
  close(*static_cast<int*>(handle_));
  delete static_cast<int*>(handle_);
}

bool OpenFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) const {
  // The check is written as a subtraction so that offset + size cannot overflow. For example, with
  // size_ 100, offset 90 and size 20, only 10 bytes are left, so the read is refused.
  if (handle_ == nullptr || offset > size_ || size > size_ - offset) return false;
  int file = *static_cast<const int*>(handle_);
  auto* out = static_cast<char*>(into);
  // Short reads and interrupted reads are retried. A result of 0, from a file that shrank, fails
  // the read.
  while (size > 0) {
    ssize_t got = pread(file, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

namespace {

// Adapts any Nettle hash's init, update and digest functions. It hashes the whole input in one
// update and returns the raw digest bytes, not hex.
template <typename Context, std::size_t Size>
std::string Hashed(void (*init)(Context*), void (*update)(Context*, std::size_t, const std::uint8_t*),
                   void (*finish)(Context*, std::size_t, std::uint8_t*), const std::string& bytes) {
  Context context;
  init(&context);
  update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[Size];
  finish(&context, Size, digest);
  return std::string(reinterpret_cast<const char*>(digest), Size);
}

}  // namespace

// "SHA1" is also accepted. For any other name the result is false and *digest is left untouched.
bool Digest(const std::string& algorithm, const std::string& bytes, std::string* digest) {
  if (algorithm == "SHA-256") {
    *digest = Hashed<sha256_ctx, SHA256_DIGEST_SIZE>(sha256_init, sha256_update, sha256_digest, bytes);
  } else if (algorithm == "SHA-384") {
    *digest = Hashed<sha384_ctx, SHA384_DIGEST_SIZE>(sha384_init, sha384_update, sha384_digest, bytes);
  } else if (algorithm == "SHA-512") {
    *digest = Hashed<sha512_ctx, SHA512_DIGEST_SIZE>(sha512_init, sha512_update, sha512_digest, bytes);
  } else if (algorithm == "SHA-1" || algorithm == "SHA1") {
    *digest = Hashed<sha1_ctx, SHA1_DIGEST_SIZE>(sha1_init, sha1_update, sha1_digest, bytes);
  } else {
    return false;
  }
  return true;
}

// There is no shell here: read stays false, so the caller parses the file itself.
ShellShortcut ReadShortcutByShell(const std::string&) { return {}; }

bool IsMappedDrive(const std::string&) { return false; }

namespace {

// access checks execute permission for the real user, and only regular files qualify.
bool IsExecutableFile(const std::string& path) {
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

// Falls back to the path as given when realpath fails.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

FoundProgram Found(const std::string& path, const std::string& how) {
  std::string resolved = Resolved(path);
  // path and local are the same resolved path here; there is no relative form as on Windows.
  return {resolved, resolved, how};
}

}  // namespace

FoundProgram FindProgram(const std::string& program, const std::string& folder) {
  if (program.empty()) return {};
  if (program.find_first_of("/\\") != std::string::npos) {
    // Names matched as Windows matches them, so that jre\BIN\javaw is
    // found here as it is there.
    std::string path = LocalPath(program, folder);
    if (!IsExecutableFile(path)) return {};
    return Found(path, "as written");
  }
  const char* variable = std::getenv("PATH");
  // When PATH is unset, the search uses "/bin:/usr/bin".
  std::string search = variable != nullptr ? variable : "/bin:/usr/bin";
  for (std::size_t from = 0;;) {
    std::size_t colon = search.find(':', from);
    std::string entry = search.substr(from, colon == std::string::npos ? colon : colon - from);
    // An empty PATH entry means the current folder, which is taken as the given folder, never the
    // process's own. For example, PATH "/usr/bin:" finds folder/java and reports "in .".
    std::string candidate = (entry.empty() ? folder : entry) + "/" + program;
    if (IsExecutableFile(candidate)) {
      return Found(candidate, "on PATH, in " + (entry.empty() ? "." : entry));
    }
    if (colon == std::string::npos) return {};
    from = colon + 1;
  }
}

// Elevated means an effective uid of 0.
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
    if (left <= 0) return false;
    pollfd ready{pipe, POLLIN, 0};
    // Waits only the milliseconds left before the deadline. Returns false at the deadline, and
    // true once the pipe has closed.
    int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    // A poll error other than EINTR is taken as the end of the output.
    if (polled <= 0) return polled == 0 ? false : true;
    ssize_t got = read(pipe, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    // The min keeps the subtraction from wrapping. Once the bound is reached, room is 0 and the
    // bytes are read but not kept.
    std::size_t room = kMostDryRunOutput - std::min(output->size(), kMostDryRunOutput);
    output->append(buffer, std::min(room, static_cast<std::size_t>(got)));
  }
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string&, const std::string& folder) {
  ProcessResult result;
  int ends[2];
  // Both ends are close-on-exec, so the child keeps only the copies made on descriptors 1 and 2.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    result.problem = "no pipe";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  // In the folder the launcher starts in; ours stays where it is.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Its own process group, so that ending it at the time limit ends what
  // it started too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 makes the child's pid its group id, so kill(-pid) reaches the child and everything it
  // started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // posix_spawn does no PATH search, so program must be a path, as FindProgram returns it.
  int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent closes its write end at once; otherwise Collect would never see end of file.
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    result.problem = std::strerror(error);
    return result;
  }
  result.started = true;
  auto deadline = start + std::chrono::seconds(kDryRunSeconds);
  bool ended = Collect(ends[0], deadline, &result.output);
  close(ends[0]);
  // Its output closed; it may still take a moment to end.
  int status = 0;
  // Polls every 2 ms until the child exits or the same deadline passes.
  while (ended && waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) ended = false;
    else usleep(2000);
  }
  if (!ended) {
    kill(-pid, SIGKILL);
    result.timedOut = true;
    // Reaps the killed child, retrying when interrupted.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // A child ended by a signal reports 128 plus the signal number, so SIGKILL gives 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.milliseconds = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start).count());
  return result;
}

std::string ComputerName() {
  char name[256] = {};
  // Passing one byte less than the buffer leaves a final zero in place, even when a long name is
  // cut short.
  return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

std::string LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out = text;
  // %z gives "+0100"; inserting ':' before its last two characters gives "+01:00".
  out.insert(out.size() - 2, ":");  // +0100 -> +01:00
  return out;
}

}  // namespace brindoka
