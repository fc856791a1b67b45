/*
 * Classifies one class-path entry as the Java runtime would meet it. InspectEntry settles empty,
 * unlookable, wildcard, missing, unreachable and folder entries from the path alone. Any other
 * existing file goes to InspectFile, which reads only the zip central directory, counts its
 * classes and keeps that directory on the entry. EntryKindName, WasLookedAt and DescribeEntry turn
 * a kind or an entry into report text.
 */
#include "check/java/class_path.h"

#include "check/base/paths.h"
#include "check/base/text.h"
#include "check/formats/zip_directory.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

bool EndsWithJar(const std::string& name) {
  // Only the all-lower and all-upper spellings count, so "lib/OTHER.JAR" is a jar and "a.Jar" is
  // not. Something must also come before the extension.
  return name.size() > 4 && (name.compare(name.size() - 4, 4, ".jar") == 0 ||
                             name.compare(name.size() - 4, 4, ".JAR") == 0);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const char* EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::Empty: return "empty";
    case EntryKind::Folder: return "folder";
    case EntryKind::Archive: return "jar";
    case EntryKind::Wildcard: return "wildcard";
    case EntryKind::Missing: return "missing";
    case EntryKind::NotAnArchive: return "not-a-jar";
    case EntryKind::NotChecked: return "not-checked";
    case EntryKind::Unreachable: return "unreachable";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

bool WasLookedAt(EntryKind kind) {
  return kind != EntryKind::NotChecked && kind != EntryKind::Unreachable;
}

std::string DescribeEntry(const ClassPathEntry& e) {
  switch (e.kind) {
    case EntryKind::Empty: return "(empty: Java reads it as the current folder)";
    case EntryKind::Folder: return e.path + ": a folder";
    case EntryKind::Archive:
      return e.path + ": a jar holding " + WithThousands(e.classes) +
             (e.classes == 1 ? " class" : " classes");
    case EntryKind::Wildcard: {
      std::string jars;
      for (const std::string& jar : e.jars) jars += (jars.empty() ? "" : ", ") + jar;
      return e.path + ": every .jar in its folder, in no set order: " +
             (jars.empty() ? std::string("none") : jars);
    }
    case EntryKind::Missing: return e.path + ": not there";
    case EntryKind::NotAnArchive: return e.path + ": no readable jar (" + e.problem + ")";
    case EntryKind::NotChecked: return e.path + ": a drive or network path, not checked here";
    case EntryKind::Unreachable: return e.path + ": on " + e.problem + ", which cannot be reached";
  }
  return e.path;
}

std::vector<std::string> JarsOf(const std::string& folder) {
  std::vector<std::string> jars;
  for (const FolderItem& item : ListFolder(folder)) {
    // Anything ListFolder reports as Other is left out; other kinds whose names end in .jar,
    // folders among them, are taken.
    if (EndsWithJar(item.name) && item.kind != PathKind::Other) jars.push_back(item.name);
  }
  return jars;
}

namespace {

void InspectFile(const std::string& local, ClassPathEntry* entry) {
  FileZipSource source(local);
  // Held in a shared_ptr so the entry can keep the directory for the class search instead of the
  // file being read again.
  auto read = std::make_shared<const ZipDirectory>(ReadZipDirectory(source));
  const ZipDirectory& directory = *read;
  if (!directory.valid) {
    entry->kind = EntryKind::NotAnArchive;
    // A file that cannot be opened and a malformed one are both NotAnArchive; only the problem
    // text tells them apart.
    entry->problem = source.IsOpen() ? directory.problem : "it cannot be opened";
    return;
  }
  entry->kind = EntryKind::Archive;
  entry->directory = read;
  // Copies for other releases in a multi-release jar are no classes of
  // their own.
  for (const ZipEntry& member : directory.entries) {
    // 18 is the length of "META-INF/versions/".
    bool versioned = member.name.compare(0, 18, "META-INF/versions/") == 0;
    bool encrypted = (member.flags & kEncryptedFlag) != 0;  // the runtime cannot read it
    entry->classes += EndsWith(member.name, ".class") && !versioned && !encrypted ? 1 : 0;
  }
}

// \\server\share of a UNC path, with its closing separator; empty for
// any other path.
std::string ShareOf(const std::string& path) {
  // Either separator style is accepted. A path shorter than three characters, or one not opening
  // with two separators, is no share.
  if (path.size() < 3 || (path.compare(0, 2, "\\\\") != 0 && path.compare(0, 2, "//") != 0)) {
    return "";
  }
  std::size_t server = path.find_first_of("/\\", 2);
  if (server == std::string::npos) return "";
  std::size_t share = path.find_first_of("/\\", server + 1);
  // For \\server\share\lib\a.jar this gives \\server\share\. With nothing after the share, the
  // whole path gets the closing backslash.
  return (share == std::string::npos ? path : path.substr(0, share)) + "\\";
}

}  // namespace

ClassPathEntry InspectEntry(const std::string& path, const std::string& folder) {
  ClassPathEntry entry;
  entry.path = path;
  // An empty entry keeps the default kind, Empty.
  if (path.empty()) return entry;  // the current folder
  if (!CanLookAt(path)) {
    entry.kind = EntryKind::NotChecked;
    return entry;
  }
  std::string local = LocalPath(path, folder);
  // The wildcard test runs before KindOf, so a wildcard is never reported Missing. Its last
  // character is dropped from local to leave the folder the star stands in.
  if (path == "*" || EndsWith(path, "/*") || EndsWith(path, "\\*")) {
    entry.kind = EntryKind::Wildcard;
    entry.jars = JarsOf(local.substr(0, local.size() - 1));
    return entry;
  }
  switch (KindOf(local)) {
    case PathKind::None: {
      // A file on a share that cannot be reached is not known to be missing.
      std::string share = ShareOf(path);
      // A share that can be reached but lacks the file is Missing. Only when the share folder
      // itself is not found is the entry Unreachable, with the share as its problem.
      bool unreachable = !share.empty() && !IsFolder(share);
      entry.kind = unreachable ? EntryKind::Unreachable : EntryKind::Missing;
      if (unreachable) entry.problem = share;
      break;
    }
    case PathKind::Folder:
      entry.kind = EntryKind::Folder;
      break;
    default:
      // Anything that exists and is not a folder is opened as a zip, whatever its extension, so a
      // text file becomes NotAnArchive.
      InspectFile(local, &entry);
      break;
  }
  return entry;
}

}  // namespace brindoka
