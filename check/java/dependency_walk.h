// What the application's code reaches once it runs: from the main class,
// every class a class file names (the relation the JDK's jdeps
// -verbose:class prints, same-package references included) is followed
// through the class path as the runtime searches it (class_search.h), after
// the runtime's own classes (runtime_classes.h), which are not followed
// further. A class reached that is nowhere is missing: the application
// fails with NoClassDefFoundError when its code first needs it.
//
// Most are needed only after the start (when a feature is first used). A
// few are needed before main runs, and then the application does not start:
// what the class loader loads with the main class (its superclasses and
// interfaces, the types its public methods name), what the static
// initialisers of the main class and of its superclasses do (and of each
// class those set off), and the exception types the verifier loads when it
// links a class it initialises.
//
// The walk is bounded (ClassBounds, base/limits.h) in classes read and
// names kept; a bound that stops it is said, and a damaged class file is reported, never
// followed.
#ifndef BRINDOKA_CHECK_JAVA_DEPENDENCY_WALK_H
#define BRINDOKA_CHECK_JAVA_DEPENDENCY_WALK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/java/class_world.h"

namespace brindoka {

struct MissingClass {
  std::string name;      // internal form, javax/activation/DataHandler
  std::string neededBy;  // the first class reached that names it
  bool atStart = false;  // needed before main runs
  // Needed at the start only once initialisers run, which Java's dry run
  // (it loads and links the main class, and initialises nothing) does not.
  bool onlyByInitialisers = false;
  // The jars and class folders below the application's folder that hold
  // it (class_finder.h); filled in by whoever looks there.
  std::vector<std::string> foundIn = {};
  // A class of another name that looks like it and is at hand, said for
  // the administrator ("lib\jakarta.activation.jar holds
  // jakarta.activation.DataHandler ..."); empty when none.
  std::string lookAlike = "";
};

// Why the runtime would not load a class's first copy.
enum class RefusedCopy {
  Unreadable,        // its data does not read whole
  NotAClassFile,
  DeclaresAnother,   // it declares another class
  NewerThanRuntime,  // compiled for a newer Java than the runtime
  InvalidVersion,    // a version no runtime loads
};

struct DamagedClass {
  std::string name;      // internal form
  std::string neededBy;
  std::string place;     // where its copy is, as a person reads it
  RefusedCopy why = RefusedCopy::Unreadable;
  // Unreadable, NotAClassFile: the reader's problem; DeclaresAnother: the
  // class it declares (internal form).
  std::string detail = "";
  std::uint16_t majorVersion = 0, minorVersion = 0;  // NewerThanRuntime, InvalidVersion
  int runtimeRelease = 0;                            // NewerThanRuntime
};

// What stopped the walk before it saw every class reached.
enum class WalkBound {
  None,
  ClassesWalked,      // it read as many class files as it may
  ClassesReached,     // it kept as many classes as it may
  PlacesNotLookedAt,  // places on the class path could not be looked at
};

struct Dependencies {
  bool walked = false;      // false when there was no main class to start from
  std::string followedFrom;  // the main class, a.b.C
  std::size_t classesReached = 0;  // every class reached, the runtime's included
  std::size_t classesRead = 0;     // of those, class files read from the class path
  std::size_t runtimeClasses = 0;  // of those, the runtime's own
  // False when a bound stopped the walk or places could not be looked at;
  // `bound` says which, and boundAt the bound's number.
  bool complete = true;
  WalkBound bound = WalkBound::None;
  std::size_t boundAt = 0;
  // Whether the runtime's classes were read; else why not, and how many
  // platform classes were reached but not checked.
  bool platformChecked = false;
  std::string platformSource;  // lib\modules
  std::string platformNotChecked;
  std::size_t platformUnchecked = 0;
  std::vector<MissingClass> missing;  // sorted by name
  std::vector<DamagedClass> damaged;  // sorted by name
  // Classes in no place the check could read, while some could not be
  // looked at: they may be there.
  std::vector<std::string> undecided;
};

// mainClass: internal form. The world's class path is the one the runtime
// takes, made for its feature release (0 when unknown: then a class file's
// version is not judged); its bounds are the walk's.
Dependencies WalkDependencies(const std::string& mainClass, ClassWorld* world);

}  // namespace brindoka

#endif
