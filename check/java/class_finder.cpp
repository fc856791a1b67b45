/*
 * Walks the folder once, at construction. Loose .class paths are kept as found, and every class in
 * each jar is indexed by internal name against the jars that hold it; Holders joins both sources
 * for one name. Folders carrying their own settings file are dropped before anything is indexed.
 * Files, jars and classes are each capped, and skipped_ holds the text of the last cap reached.
 */
#include "check/java/class_finder.h"

#include <algorithm>

#include "check/base/limits.h"
#include "check/base/paths.h"
#include "check/formats/zip_directory.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

bool IsClassEntry(const std::string& name) {
  // Classes under META-INF/, such as a multi-release jar's copies, are not offered as classes of
  // their own.
  return EndsWithName(name, ".class") && name.compare(0, 9, "META-INF/") != 0;
}

// The folders below that hold a settings file of their own ("apps/other/"),
// each with its closing slash.
std::vector<std::string> OtherApplications(const std::vector<std::string>& files,
                                           const std::string& settingsFileName) {
  std::vector<std::string> folders;
  if (settingsFileName.empty()) return folders;
  for (const std::string& file : files) {
    std::size_t slash = file.find_last_of('/');
    // A folder is marked only when the last part of a file's path matches the settings name. The
    // folder keeps its closing slash, so InAny matching "other/" does not also catch "other2/x".
    if (slash != std::string::npos && SameName(file.substr(slash + 1), settingsFileName)) {
      folders.push_back(file.substr(0, slash + 1));
    }
  }
  return folders;
}

bool InAny(const std::string& file, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
    return file.compare(0, folder.size(), folder) == 0;
  });
}

std::size_t Depth(const std::string& place) {
  // Counts backslashes, so it works only on names already given Windows separators:
  // "lib\deep\d.jar" is 2 deep and "z.jar" is 0.
  return static_cast<std::size_t>(std::count(place.begin(), place.end(), '\\'));
}

}  // namespace

ClassFinder::ClassFinder(const std::string& folder, const std::string& settingsFileName) {
  // Asking for one file past the cap tells a folder of exactly kMostFinderFiles files apart from a
  // larger one.
  std::vector<std::string> files = FilesBelow(folder, kMostFinderFiles + 1);
  if (files.size() > kMostFinderFiles) {
    files.resize(kMostFinderFiles);
    skipped_ = "the files beyond the first " + std::to_string(kMostFinderFiles);
  }
  std::vector<std::string> others = OtherApplications(files, settingsFileName);
  files.erase(std::remove_if(files.begin(), files.end(),
                             [&](const std::string& file) { return InAny(file, others); }),
              files.end());
  std::size_t jars = 0;
  for (const std::string& file : files) {
    if (IsClassEntry(file)) {
      looseClasses_.push_back(file);
      continue;
    }
    if (!EndsWithName(file, ".jar")) continue;
    // Jars past the cap are skipped, but the loop goes on, so loose classes later in the list are
    // still kept.
    if (++jars > kMostFinderJars) {
      skipped_ = "the jars beyond the first " + std::to_string(kMostFinderJars);
      continue;
    }
    FileZipSource source(folder + kFolderSeparator + file);
    ZipDirectory directory = ReadZipDirectory(source);
    for (const ZipEntry& entry : directory.entries) {
      if (!IsClassEntry(entry.name) || (entry.flags & kEncryptedFlag) != 0) continue;
      // Reaching the class cap ends the whole walk at once, so no further loose classes or jars
      // are taken.
      if (++classes_ > kMostFinderClasses) {
        skipped_ = "the classes beyond the first " + std::to_string(kMostFinderClasses);
        return;
      }
      // Dropping the 6 characters of ".class" gives the internal name: "a/b/C.class" becomes
      // "a/b/C".
      std::vector<std::string>& holders = inJars_[entry.name.substr(0, entry.name.size() - 6)];
      // Comparing with the last holder is enough because all entries of one jar are added in a
      // row. A jar that lists a name twice is therefore recorded once.
      if (holders.empty() || holders.back() != WithBackslashes(file)) {
        holders.push_back(WithBackslashes(file));
      }
    }
  }
}

std::vector<std::string> ClassFinder::Holders(const std::string& internalName) const {
  std::vector<std::string> holders;
  auto inJars = inJars_.find(internalName);
  if (inJars != inJars_.end()) holders = inJars->second;
  // A loose class file at a package's path: its class folder is what lies
  // before that path.
  std::string path = internalName + ".class";
  // A file equal to the path sits in the folder itself and is offered as ".". Otherwise the path
  // must end the file right after a '/': "classes/a/b/C.class" gives "classes", while
  // "build/xa/b/C.class" does not count for a/b/C.
  for (const std::string& file : looseClasses_) {
    if (file == path) {
      holders.push_back(".");
    } else if (file.size() > path.size() && file[file.size() - path.size() - 1] == '/' &&
               file.compare(file.size() - path.size(), path.size(), path) == 0) {
      holders.push_back(WithBackslashes(file.substr(0, file.size() - path.size() - 1)));
    }
  }
  // Sorting by depth, then name, puts the nearest holder first; it also brings equal names side by
  // side for unique.
  std::sort(holders.begin(), holders.end(), [](const std::string& a, const std::string& b) {
    return Depth(a) != Depth(b) ? Depth(a) < Depth(b) : a < b;
  });
  holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
  return holders;
}

}  // namespace brindoka
