// The class path and the main class as the Java runtime will see them: each
// of the six entries looked at in order (empty, folder, jar, wildcard,
// missing, unreadable), then the main class looked for entry by entry, the
// first that holds it winning, and its class file's version read. Only
// central directories and the one class header are read, so a class path of
// many thousands of classes is checked in a moment.
#ifndef BRINDOKA_CHECK_CLASS_PATH_H
#define BRINDOKA_CHECK_CLASS_PATH_H

#include <cstddef>
#include <string>
#include <vector>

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
};

// Looks at one entry, relative paths taken from folder.
ClassPathEntry InspectEntry(const std::string& path, const std::string& folder);

struct MainClass {
  std::string name;         // as given, a.b.C
  bool searched = false;    // false when an entry could not be looked at
  bool found = false;
  std::size_t entry = 0;    // the class-path entry that holds it
  std::string location;     // the jar or folder it was found in
  int javaVersion = 0;      // the Java release it was compiled for; 0 unknown
  std::vector<std::string> candidates;  // near names when it was not found
};

MainClass FindMainClass(const std::string& name, const std::vector<ClassPathEntry>& entries,
                        const std::string& folder);

}  // namespace brindoka

#endif
