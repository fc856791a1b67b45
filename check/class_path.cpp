/*
 * Works out what each class-path entry names, as the Java runtime on Windows would see it.
 * InspectEntry turns the entry into a local path with LocalPath, then sorts it into a kind: a
 * wildcard lists its folder's jars through JarsOf, a folder is taken as it stands, and any other
 * file has its zip central directory read by InspectFile. On POSIX, LocalPath rebuilds the path
 * one name at a time, matching each name the way Windows would. Drive and UNC paths are only
 * reported there, never looked up.
 */
#include "check/class_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "check/check_platform.h"
#include "check/paths.h"
#include "check/zip_directory.h"

namespace brindoka {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// On POSIX a drive letter or a UNC prefix cannot be resolved, so InspectEntry marks such entries
// NotChecked before it builds any path.
bool IsDriveOrShare(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0 ||
         path.compare(0, 2, "//") == 0;
}
#endif

#ifndef _WIN32
// A name as Windows matches it in a folder: trailing blanks and dots
// dropped, ASCII letters without regard to case. The exact name wins.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  std::string wanted = name;
  if (wanted != "." && wanted != "..") {
    while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '.')) wanted.pop_back();
  }
  std::error_code error;
  if (wanted.empty() || fs::exists(folder + "/" + wanted, error)) return wanted;
  // The scan ends quietly on the first error and returns the first match in directory order.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (SameName(candidate, wanted)) return candidate;
  }
  // When nothing matches, the trimmed name is kept, so the later stat fails and the entry reads as
  // Missing.
  return wanted;
}
#endif

// Only ".jar" and ".JAR" match, and at least one character must come before them.
bool EndsWithJar(const std::string& name) {
  return name.size() > 4 && (name.compare(name.size() - 4, 4, ".jar") == 0 ||
                             name.compare(name.size() - 4, 4, ".JAR") == 0);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Returns bare file names, not paths, sorted bytewise, so "OTHER.JAR" comes before "app8.jar". A
// folder that cannot be read gives an empty list.
std::vector<std::string> JarsOf(const std::string& folder) {
  std::vector<std::string> jars;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EndsWithJar(name) && it->is_regular_file(error)) jars.push_back(name);
  }
  std::sort(jars.begin(), jars.end());
  return jars;
}

namespace {

// Only the central directory is read. An entry with no directory that reads cleanly gets the
// reader's reason, or "it cannot be opened" when the file never opened.
void InspectFile(const std::string& local, ClassPathEntry* entry) {
  FileZipSource source(local);
  ZipDirectory directory = ReadZipDirectory(source);
  if (!directory.valid) {
    entry->kind = EntryKind::NotAnArchive;
    entry->problem = source.IsOpen() ? directory.problem : "it cannot be opened";
    return;
  }
  entry->kind = EntryKind::Archive;
  // Copies for other releases in a multi-release jar are no classes of
  // their own.
  for (const ZipEntry& member : directory.entries) {
    // "META-INF/versions/" is 18 characters, so this compares the whole prefix.
    bool versioned = member.name.compare(0, 18, "META-INF/versions/") == 0;
    entry->classes += EndsWith(member.name, ".class") && !versioned ? 1 : 0;
  }
}

}  // namespace

std::string LocalPath(const std::string& path, const std::string& folder) {
#ifdef _WIN32
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' ||
                                    (path.size() >= 2 && path[1] == ':'));
  return absolute ? path : folder + "/" + path;
#else
  // Windows takes "." and ".." by the name alone, whether the folder
  // before them is there or not.
  std::string local = path.empty() || (path[0] != '/' && path[0] != '\\')
                          ? fs::absolute(folder).lexically_normal().string() : "";
  if (local.size() > 1 && local.back() == '/') local.pop_back();
  // Example: folder "/t", path "empty\..\lib\app8.jar" gives "/t/empty", then "/t" again, then
  // "/t/lib" and finally "/t/lib/app8.jar".
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t separator = path.find_first_of("/\\", from);
    std::size_t end = separator == std::string::npos ? path.size() : separator;
    std::string name = path.substr(from, end - from);
    if (name == "..") {
      // With no '/' left, such as ".." at the root, local becomes empty, and the code then treats
      // it as "/".
      local = local.substr(0, local.find_last_of('/'));
    } else if (!name.empty() && name != ".") {
      local += "/" + MatchInFolder(local.empty() ? "/" : local, name);
    }
    if (separator == std::string::npos) break;
    from = separator + 1;
  }
  return local.empty() ? "/" : local;
#endif
}

// \\server\share of a UNC path, with its closing separator; empty for
// any other path.
std::string ShareOf(const std::string& path) {
  // Example: "\\server\share\lib\a.jar" gives "\\server\share\". With no separator after the share
  // name, the whole path gets the closing "\".
  if (path.size() < 3 || (path.compare(0, 2, "\\\\") != 0 && path.compare(0, 2, "//") != 0)) {
    return "";
  }
  std::size_t server = path.find_first_of("/\\", 2);
  if (server == std::string::npos) return "";
  std::size_t share = path.find_first_of("/\\", server + 1);
  return (share == std::string::npos ? path : path.substr(0, share)) + "\\";
}

ClassPathEntry InspectEntry(const std::string& path, const std::string& folder) {
  ClassPathEntry entry;
  entry.path = path;
  if (path.empty()) return entry;  // the current folder
#ifndef _WIN32
  if (IsDriveOrShare(path)) {
    entry.kind = EntryKind::NotChecked;
    return entry;
  }
#endif
  std::string local = LocalPath(path, folder);
  // The trailing '*' is dropped from the local path, so "lib\*" lists "<folder>/lib/". This holds
  // on both platforms.
  if (path == "*" || EndsWith(path, "/*") || EndsWith(path, "\\*")) {
    entry.kind = EntryKind::Wildcard;
    entry.jars = JarsOf(local.substr(0, local.size() - 1));
    return entry;
  }
  struct stat status;
  // On POSIX, share paths have already returned as NotChecked, so ShareOf is empty here and a
  // failed stat always means Missing.
  if (stat(local.c_str(), &status) != 0) {
    // A file on a share that cannot be reached is not known to be missing.
    std::string share = ShareOf(path);
    bool unreachable = !share.empty() && !IsFolder(share);
    entry.kind = unreachable ? EntryKind::Unreachable : EntryKind::Missing;
    if (unreachable) entry.problem = share;
  } else if (S_ISDIR(status.st_mode)) {
    entry.kind = EntryKind::Folder;
  } else {
    InspectFile(local, &entry);
  }
  return entry;
}

}  // namespace brindoka
