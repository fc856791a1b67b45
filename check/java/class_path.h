// The class path as the Java runtime will see it: each of the six entries
// looked at in order (empty, folder, jar, wildcard, missing, unreadable).
// A new kind of entry is declared here and described in class_path.cpp;
// class_search.cpp says how the runtime searches it, and the class-path
// rules what is wrong with it.
// Only central directories are read, so a class path of many thousands of
// classes is looked at in a moment. Where the main class is found in it:
// main_class.h.
//
// Room java/: the Java runtime's own rules (arguments, class path, class
// search, main class, the runtime); uses formats/, findings/ and below.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_PATH_H
#define BRINDOKA_CHECK_JAVA_CLASS_PATH_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "check/formats/zip_directory.h"

namespace brindoka {

enum class EntryKind {
  Empty,         // Java reads it as the current folder
  Folder,
  Archive,       // a jar or zip whose central directory reads cleanly
  Wildcard,      // dir\* or dir/*: every .jar directly in dir
  Missing,
  NotAnArchive,  // a file that is no readable zip: Java skips it
  NotChecked,    // a drive or UNC path that cannot be looked at here
  Unreachable,   // on a network share that cannot be reached from here
};

struct ClassPathEntry {
  std::string setting;  // the key it came from
  std::size_t line = 0;
  std::string path;     // as the Java runtime receives it
  EntryKind kind = EntryKind::Empty;
  std::size_t classes = 0;         // Archive: its .class entries
  std::vector<std::string> jars;   // Wildcard: the jars it stands for, sorted
  std::string problem;             // NotAnArchive: why; Unreachable: the share
  // Archive: its central directory as read, which the class search takes
  // rather than reading it again.
  std::shared_ptr<const ZipDirectory> directory = nullptr;
};

// What a kind of entry is called in the JSON report, and whether the check
// could look at it (a drive or share it could not reach may hold a class).
const char* EntryKindName(EntryKind kind);
bool WasLookedAt(EntryKind kind);

// The entry as the text report describes it: "lib\a.jar: a jar holding 3
// classes".
std::string DescribeEntry(const ClassPathEntry& entry);

// The names ending in .jar directly in a folder here, sorted, as a wildcard
// takes them: a folder so named is taken too (as a folder of classes).
// Paths here come from LocalPath (platform/platform.h).
std::vector<std::string> JarsOf(const std::string& local);

// Looks at one entry, relative paths taken from folder.
ClassPathEntry InspectEntry(const std::string& path, const std::string& folder);

}  // namespace brindoka

#endif
