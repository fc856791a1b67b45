// The world of classes one check reads: the class path as the Java runtime
// receives it (class_search.h: first copy wins, wildcards, manifest
// Class-Path, multi-release), the runtime's own classes, which it asks first
// (runtime_classes.h), and the classes at hand in the application's folder
// (class_finder.h, indexed when first asked). It is built once per check,
// and every rule about classes reads it: each jar's directory is read once,
// and each class file read and parsed at most once, whoever asks first.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_WORLD_H
#define BRINDOKA_CHECK_JAVA_CLASS_WORLD_H

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/base/limits.h"
#include "check/formats/class_file.h"
#include "check/java/class_finder.h"
#include "check/java/class_path.h"
#include "check/java/class_search.h"
#include "check/java/runtime_classes.h"

namespace brindoka {

// A class's first copy on the class path, as read: its data (or why it
// cannot be had) and its class file, parsed in the parts the world reads.
struct LoadedClass {
  bool dataRead = false;   // the copy's data read whole
  std::string dataProblem;  // why not
  ClassFile file;          // parsed when the data was read; it holds the bytes
};

class ClassWorld {
 public:
  // runtimeHome: the runtime's folder here (empty when none is known);
  // featureRelease: its release (0 when unknown); parts: what of each class
  // file the rules that read the world need (what every method names, or
  // the static initialisers' only), read once; settingsFileName: the
  // launcher's, whose folders below are other applications' (class_finder.h).
  ClassWorld(const std::vector<ClassPathEntry>& entries, const std::string& folder,
             const std::string& runtimeHome, int featureRelease, ClassBounds bounds = {},
             ClassFileParts parts = ClassFileParts::Outline,
             const std::string& settingsFileName = "");
  ClassWorld(const ClassWorld&) = delete;
  ClassWorld& operator=(const ClassWorld&) = delete;

  // The six entries as the runtime takes them, which the places come from.
  const std::vector<ClassPathEntry>& Entries() const { return entries_; }
  const ClassSearch& Search() const { return search_; }
  const RuntimeClasses& Runtime() const { return runtime_; }
  int FeatureRelease() const { return featureRelease_; }
  const ClassBounds& Bounds() const { return bounds_; }
  // The classes at hand below the application's folder.
  const ClassFinder& Finder();

  // Whether the runtime's class loaders answer for the class before the
  // class path is asked: what the runtime holds, and, when it could not
  // be read, a package every release holds (or one this release may hold,
  // when no place on the class path has the class).
  bool TheRuntimesOwn(const std::string& internalName) const;

  // The class's first copy on the class path (which the caller found),
  // read and parsed once per world.
  const LoadedClass* Load(const std::string& internalName, const ClassCopy& copy);
  // The same for several classes whose first copies were found already,
  // read on up to kMostWalkThreads threads and returned in the order asked.
  std::vector<const LoadedClass*> LoadAll(const std::vector<std::string_view>& internalNames,
                                          const std::vector<ClassCopy>& copies);
  // How many class files were read, each once.
  std::size_t ClassFilesRead() const { return classes_.size(); }

 private:
  void Read(const ClassCopy& copy, LoadedClass* into) const;

  std::vector<ClassPathEntry> entries_;
  std::string folder_;
  std::string settingsFileName_;
  int featureRelease_;
  ClassBounds bounds_;
  ClassFileParts parts_;
  ClassSearch search_;
  RuntimeClasses runtime_;
  std::unique_ptr<ClassFinder> finder_;
  // The classes read, each once (a deque: they stay where they are), and
  // by name; null for a class no place holds.
  std::deque<LoadedClass> classes_;
  std::unordered_map<std::string, const LoadedClass*> loaded_;
};

}  // namespace brindoka

#endif
