// Where the Java runtime's class loader looks for a class, and in which
// order: the class-path entries as it takes them (a folder, a jar, the jars
// a wildcard stands for), each jar followed at once by the jars and folders
// its manifest's `Class-Path:` adds (relative to the jar's own folder, and
// again from the jars those add; each place once, so cycles end; one that is
// not there is skipped, as the runtime skips it). In a multi-release jar a
// runtime of feature release N takes a class from META-INF/versions/K/ for
// the highest K <= N (K >= 9) before the jar's own entry.
//
// The first place that holds a class decides, whether its copy is good or
// not: Find says which place that is, Read gives its bytes.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_SEARCH_H
#define BRINDOKA_CHECK_JAVA_CLASS_SEARCH_H

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/base/limits.h"
#include "check/formats/jar_manifest.h"
#include "check/formats/zip_directory.h"
#include "check/java/class_path.h"

namespace brindoka {

struct ClassPlace {
  std::string local;     // its path here
  std::string shown;     // as a person reads it: lib\client.jar
  bool jar = false;
  std::size_t entry = 0;  // the class-path entry it comes from
  std::string addedBy;    // the jar whose Class-Path added it; empty for an entry's own
  // Why the runtime loads no class from this jar (a manifest it cannot
  // read); empty when it does.
  std::string refused = "";
};

struct ClassCopy {
  bool found = false;
  std::size_t place = 0;
  std::string resource;  // its name inside the place, com/example/Main.class (versioned
                         // in a multi-release jar)
};

struct NearClass {
  std::string name;   // a.b.C
  std::string place;  // where it is, as a person reads it
  std::size_t distance;
};

// Jars kept open while their classes are read one after another (a walk
// reads thousands), from any thread: each jar opened once while it is kept,
// at most kMostOpenJars at once.
class OpenJars {
 public:
  std::shared_ptr<const FileZipSource> Source(std::size_t place, const std::string& local);
  // A jar opened already (to read its directory), kept for its classes.
  void Keep(std::size_t place, std::shared_ptr<const FileZipSource> source);
  // Every jar let go (a reader that still holds one keeps it until done);
  // a jar read again is opened again.
  void CloseAll();

 private:
  std::mutex lock_;
  std::unordered_map<std::size_t, std::shared_ptr<const FileZipSource>> open_;
};

class ClassSearch {
 public:
  // featureRelease: the runtime's (0 when unknown: then the newest versioned
  // copy is taken, as a current runtime takes it).
  // mostPlaces: the jars and folders followed at most (ClassBounds).
  ClassSearch(const std::vector<ClassPathEntry>& entries, const std::string& folder,
              int featureRelease, std::size_t mostPlaces = kMostClassPlaces);
  ~ClassSearch();
  ClassSearch(const ClassSearch&) = delete;
  ClassSearch& operator=(const ClassSearch&) = delete;

  // The first copy of the class (internal name, com/example/Main) in or
  // after place `from`.
  ClassCopy Find(std::string_view internalName, std::size_t from = 0) const;
  // The copy's bytes, or why they cannot be had; from any thread.
  EntryData Read(const ClassCopy& copy) const;
  // A jar's manifest as the runtime reads it; null for a folder.
  const JarManifest* ManifestOf(std::size_t place) const;
  // For a copy in a signed jar that its manifest names with digests: the
  // digests, and the jar's signers (its signature files' names); null for
  // an unsigned copy.
  const EntryAttributes* SignedEntry(const ClassCopy& copy,
                                     std::vector<std::string>* signers) const;

  const std::vector<ClassPlace>& Places() const { return places_; }
  // The jars it keeps open let go, so that the folder checked is not held
  // (Windows neither deletes nor replaces a file that is open).
  void CloseJars() const { open_.CloseAll(); }
  // False when an entry could not be looked at (a drive or share that
  // cannot be reached from here) or the places ran over their bound:
  // a class not found may then be there.
  bool Complete() const { return complete_; }
  // The places that could not be looked at, as the settings name them, and
  // why the search is not complete when a bound stopped it.
  const std::vector<std::string>& NotLookedAt() const { return notLookedAt_; }
  // Class-Path entries of manifests that name nothing, which the runtime
  // skips: "lib\a.jar names lib\b.jar, which is not there".
  const std::vector<std::string>& Skipped() const { return skipped_; }

  // Near names of a class not found, nearest first: names a letter or two
  // away (a typo, a swapped pair, letter case), then the same simple name
  // in another package; at most kMostNearClasses.
  std::vector<NearClass> NearNames(const std::string& internalName) const;

 private:
  struct Jar;
  void AddEntry(const ClassPathEntry& entry, std::size_t index, const std::string& folder);
  // known: the jar's directory when the entry's look read it already.
  void AddJar(const std::string& local, const std::string& shown, std::size_t entry,
              const std::string& addedBy,
              std::shared_ptr<const ZipDirectory> known = nullptr);
  void AddFolder(const std::string& local, const std::string& shown, std::size_t entry,
                 const std::string& addedBy);
  bool Admit(const std::string& local);
  bool Seen(const std::string& local);

  std::vector<ClassPlace> places_;
  std::vector<std::unique_ptr<Jar>> jars_;  // beside places_: null for folders
  // Entry name (a view of its jar's directory) -> the first jar with it.
  std::unordered_map<std::string_view, std::size_t> firstJar_;
  std::vector<std::string> seen_;
  std::vector<std::string> skipped_;
  std::vector<std::string> notLookedAt_;
  int featureRelease_;
  std::size_t mostPlaces_;
  bool complete_ = true;
  bool overflowed_ = false;
  mutable OpenJars open_;
};

}  // namespace brindoka

#endif
