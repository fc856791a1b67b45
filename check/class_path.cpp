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
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (SameName(candidate, wanted)) return candidate;
  }
  return wanted;
}
#endif

// The entry as a path here, relative ones from folder. Natively each name
// is matched as Windows matches it, so that a class path checked here gives
// the verdict it gives on Windows.
std::string LocalPath(const std::string& path, const std::string& folder) {
#ifdef _WIN32
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' ||
                                    (path.size() >= 2 && path[1] == ':'));
  return absolute ? path : folder + "/" + path;
#else
  std::string local = path.empty() || (path[0] != '/' && path[0] != '\\') ? folder : "";
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t separator = path.find_first_of("/\\", from);
    std::size_t end = separator == std::string::npos ? path.size() : separator;
    std::string name = path.substr(from, end - from);
    if (!name.empty()) {
      local += "/" + MatchInFolder(local.empty() ? "/" : local, name);
    }
    if (separator == std::string::npos) break;
    from = separator + 1;
  }
  return local.empty() ? "/" : local;
#endif
}

bool EndsWithJar(const std::string& name) {
  return name.size() > 4 && (name.compare(name.size() - 4, 4, ".jar") == 0 ||
                             name.compare(name.size() - 4, 4, ".JAR") == 0);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> JarsIn(const std::string& folder) {
  std::vector<std::string> jars;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EndsWithJar(name) && it->is_regular_file(error)) jars.push_back(name);
  }
  std::sort(jars.begin(), jars.end());
  return jars;
}

void InspectFile(const std::string& local, ClassPathEntry* entry) {
  FileZipSource source(local);
  ZipDirectory directory = ReadZipDirectory(source);
  if (!directory.valid) {
    entry->kind = EntryKind::NotAnArchive;
    entry->problem = source.IsOpen() ? directory.problem : "it cannot be opened";
    return;
  }
  entry->kind = EntryKind::Archive;
  for (const ZipEntry& member : directory.entries) {
    entry->classes += EndsWith(member.name, ".class") ? 1 : 0;
  }
}

// The Java release a class file's header says it was compiled for; 0 when
// it is no class file.
int JavaVersionOf(const std::string& header) {
  if (header.size() < 8 || header.compare(0, 4, "\xCA\xFE\xBA\xBE") != 0) return 0;
  int major = static_cast<unsigned char>(header[6]) << 8 | static_cast<unsigned char>(header[7]);
  return major > 44 ? major - 44 : 0;
}

std::string SimpleName(const std::string& resource) {
  std::size_t slash = resource.find_last_of('/');
  return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

// Looks for the class in one archive; notes near names on the way.
bool FindInArchive(const std::string& local, const std::string& shown,
                   const std::string& resource, MainClass* main) {
  FileZipSource source(local);
  ZipDirectory directory = ReadZipDirectory(source);
  for (const ZipEntry& member : directory.entries) {
    if (member.name == resource) {
      main->javaVersion = JavaVersionOf(ReadEntryStart(source, member, 8));
      return true;
    }
    bool sameSimpleName = SimpleName(member.name) == SimpleName(resource);
    bool otherCase = SameName(member.name, resource);
    if ((sameSimpleName || otherCase) && main->candidates.size() < 10) {
      std::string candidate = member.name.substr(0, member.name.size() - 6);
      std::replace(candidate.begin(), candidate.end(), '/', '.');
      main->candidates.push_back(candidate + " (in " + shown + ")");
    }
  }
  return false;
}

bool FindInFolder(const std::string& local, const std::string& resource, MainClass* main) {
  std::string path = local + "/" + resource;
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  main->javaVersion = JavaVersionOf(FileStart(path, 8));
  return true;
}

}  // namespace

// \\server\share of a UNC path, with its closing separator; empty for
// any other path.
std::string ShareOf(const std::string& path) {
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
  if (path == "*" || EndsWith(path, "/*") || EndsWith(path, "\\*")) {
    entry.kind = EntryKind::Wildcard;
    entry.jars = JarsIn(local.substr(0, local.size() - 1));
    return entry;
  }
  struct stat status;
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

MainClass FindMainClass(const std::string& name, const std::vector<ClassPathEntry>& entries,
                        const std::string& folder) {
  MainClass main;
  main.name = name;
  std::string resource = name;
  std::replace(resource.begin(), resource.end(), '.', '/');
  resource += ".class";
  main.searched = true;
  for (std::size_t i = 0; i < entries.size() && !main.found; ++i) {
    const ClassPathEntry& entry = entries[i];
    std::string local = entry.path.empty() ? folder : LocalPath(entry.path, folder);
    std::string shown = entry.path.empty() ? "." : entry.path;
    switch (entry.kind) {
      case EntryKind::Empty:
      case EntryKind::Folder:
        main.found = FindInFolder(local, resource, &main);
        break;
      case EntryKind::Archive:
        main.found = FindInArchive(local, shown, resource, &main);
        break;
      case EntryKind::Wildcard:
        for (const std::string& jar : entry.jars) {
          std::string jarShown = shown.substr(0, shown.size() - 1) + jar;
          main.found = FindInArchive(local.substr(0, local.size() - 1) + jar, jarShown,
                                     resource, &main);
          if (main.found) {
            shown = jarShown;
            break;
          }
        }
        break;
      case EntryKind::NotChecked:
        main.searched = false;
        break;
      default:
        break;
    }
    if (main.found) {
      main.entry = i;
      main.location = shown;
    }
  }
  if (main.found) main.candidates.clear();
  return main;
}

}  // namespace brindoka
