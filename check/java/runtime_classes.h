// The Java runtime's own classes, as its boot and platform class loaders
// find them before the class path is asked (a class the runtime holds is
// never taken from the class path): read from the runtime the launcher
// will start,
//   - Java 9 and later: the index of its module image, lib\modules
//     (formats/module_image.h); on Java 9 and 10 the modules of Java EE and
//     CORBA (java.activation, java.xml.bind, java.xml.ws ...) are in the
//     image but not resolved for the class path unless --add-modules names
//     them, so their classes count as absent;
//   - Java 8 and earlier: lib\rt.jar and the other jars of lib and lib\ext
//     (under jre\ in a JDK).
// When the runtime is not known or cannot be read, only the packages every
// release holds or drops are known (PlatformHolds below); the rest
// of the platform's packages are "not checked", never guessed.
#ifndef BRINDOKA_CHECK_JAVA_RUNTIME_CLASSES_H
#define BRINDOKA_CHECK_JAVA_RUNTIME_CLASSES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check/formats/module_image.h"

namespace brindoka {

// What is known of the Java platform without its runtime: whether the
// platform of that release holds the class (internal name) by its package:
// 1 yes, 0 no, -1 not known (a package dropped after Java 10, on a runtime
// of unknown release).
int PlatformHolds(std::string_view internalName, int featureRelease);

class RuntimeClasses {
 public:
  // localHome: the runtime's folder here (empty when no runtime is known);
  // featureRelease: its release (0 when unknown).
  RuntimeClasses(const std::string& localHome, int featureRelease);

  enum class Answer { Yes, No, NotChecked };
  // Whether the runtime holds a class (internal name, java/lang/String).
  Answer Holds(std::string_view internalName) const;

  // Whether its classes were read; else why not ("no Java runtime was
  // found", "lib\modules is damaged: ...").
  bool WasRead() const { return read_; }
  const std::string& WhyNotRead() const { return whyNot_; }
  // What was read, for the report: "lib\modules", "lib\rt.jar and 7 more
  // jars" (and when a bound kept only some of its classes, that).
  const std::string& Source() const { return source_; }

 private:
  void ReadModuleImageAt(const std::string& path);
  void ReadJars(const std::string& lib);
  std::string KeptNote() const;

  // A module image's classes are kept as the image names them, found by
  // the hash of their name and then compared whole: no string a class.
  struct Hashed {
    std::uint64_t hash;
    std::uint32_t index;  // in image_.classes
    bool operator<(const Hashed& other) const { return hash < other.hash; }
  };
  ModuleImage image_;
  std::vector<Hashed> byHash_;  // sorted
  std::unordered_set<std::string> classes_;  // lib\rt.jar and its neighbours
  int featureRelease_;
  bool read_ = false;
  // False when more classes were there than kMostRuntimeClasses: a class
  // not kept may be there, so it is not checked rather than absent.
  bool allKept_ = true;
  std::string whyNot_;
  std::string source_;
};

}  // namespace brindoka

#endif
