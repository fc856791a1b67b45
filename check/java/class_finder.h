// The classes at hand in the application's folder: every jar and class
// folder below it, indexed once by class name, so that a finding about a
// class that is nowhere on the class path can say where it is and the line
// that puts it there. A folder below that holds a settings file of its own
// is another application's: nothing in it is offered. The walk is bounded in
// files, jars and entries (base/limits.h); what a bound left out is said.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_FINDER_H
#define BRINDOKA_CHECK_JAVA_CLASS_FINDER_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace brindoka {

class ClassFinder {
 public:
  // settingsFileName: the launcher's (Brindoka.Ini), which marks another
  // application's folder; empty to offer everything below.
  explicit ClassFinder(const std::string& folder, const std::string& settingsFileName = "");

  // The places below the folder that hold a class (internal name,
  // com/example/Main), as a class-path entry would name them: jars
  // ("lib\app.jar") and class folders ("classes"), relative to the folder
  // with Windows separators, the nearest first (fewest folders deep), then
  // by name.
  std::vector<std::string> Holders(const std::string& internalName) const;

  // Empty, or what a bound left out ("the files beyond the first 20000").
  const std::string& Skipped() const { return skipped_; }

 private:
  std::unordered_map<std::string, std::vector<std::string>> inJars_;  // class -> jars
  std::vector<std::string> looseClasses_;  // relative paths of .class files
  std::string skipped_;
  std::size_t classes_ = 0;  // kept so far
};

}  // namespace brindoka

#endif
