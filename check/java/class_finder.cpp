#include "check/java/class_finder.h"

#include <algorithm>

#include "check/base/limits.h"
#include "check/base/paths.h"
#include "check/formats/zip_directory.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

bool IsClassEntry(const std::string& name) {
  return EndsWithName(name, ".class") && name.compare(0, 9, "META-INF/") != 0;
}

}  // namespace

ClassFinder::ClassFinder(const std::string& folder) {
  std::vector<std::string> files = FilesBelow(folder, kMostFinderFiles + 1);
  if (files.size() > kMostFinderFiles) {
    files.resize(kMostFinderFiles);
    skipped_ = "the files beyond the first " + std::to_string(kMostFinderFiles);
  }
  std::size_t jars = 0;
  for (const std::string& file : files) {
    if (IsClassEntry(file)) {
      looseClasses_.push_back(file);
      continue;
    }
    if (!EndsWithName(file, ".jar")) continue;
    if (++jars > kMostFinderJars) {
      skipped_ = "the jars beyond the first " + std::to_string(kMostFinderJars);
      continue;
    }
    FileZipSource source(folder + kFolderSeparator + file);
    ZipDirectory directory = ReadZipDirectory(source);
    for (const ZipEntry& entry : directory.entries) {
      if (!IsClassEntry(entry.name) || (entry.flags & kEncryptedFlag) != 0) continue;
      if (++classes_ > kMostFinderClasses) {
        skipped_ = "the classes beyond the first " + std::to_string(kMostFinderClasses);
        return;
      }
      std::vector<std::string>& holders = inJars_[entry.name.substr(0, entry.name.size() - 6)];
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
  for (const std::string& file : looseClasses_) {
    if (file == path) {
      holders.push_back(".");
    } else if (file.size() > path.size() && file[file.size() - path.size() - 1] == '/' &&
               file.compare(file.size() - path.size(), path.size(), path) == 0) {
      holders.push_back(WithBackslashes(file.substr(0, file.size() - path.size() - 1)));
    }
  }
  std::sort(holders.begin(), holders.end());
  holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
  return holders;
}

}  // namespace brindoka
