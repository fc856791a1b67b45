// The main class as the Java launcher loads and validates it before it runs
// anything (what `java --dry-run` does), followed rule by rule so that the
// first rule it breaks can be named in an administrator's words:
//   1. the first place on the class path that holds the class decides, its
//      copy good or not (class_search.h);
//   2. that copy's data must read whole (a jar entry inflates to its size);
//   3. its class file version must be one the runtime knows and calls
//      valid, and not a preview one, which needs --enable-preview;
//   4. it must be a class file, declaring the very class it was found as;
//   5. its superclass and interfaces are loaded the same way, and theirs in
//      turn; the runtime's own classes are taken from it (class_world.h);
//   6. main is looked for as Class.getMethod("main", String[].class) looks:
//      public methods declared by the class (every type their descriptors
//      and throws clauses name is loaded), else its superclass's,
//      recursively, and its interfaces' non-static ones; the method found
//      must be static and return void.
// Each rule broken is one code of its own (see CheckMainClass).
#ifndef BRINDOKA_CHECK_JAVA_MAIN_CLASS_H
#define BRINDOKA_CHECK_JAVA_MAIN_CLASS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/findings/finding.h"
#include "check/java/class_path.h"
#include "check/java/class_world.h"

namespace brindoka {

// Why the runtime stops at the main class, when it does.
struct MainClassProblem {
  Code code;            // MainClassNotFound, MainMethodMissing, ...
  std::string message;  // names the class, the entry and the file
  std::string fix;
  std::string mainClass;  // the main class to write instead, where that mends it
  std::string missing;    // a class that is nowhere (internal name), when that is it
};

struct MainClass {
  std::string name;         // as given, a.b.C
  bool searched = false;    // false when a place could not be looked at
  bool found = false;
  std::size_t entry = 0;    // the class-path entry that holds it
  std::string location;     // the jar or folder it was found in
  int javaVersion = 0;      // the Java release it was compiled for; 0 unknown
  std::string compiledFor;  // "compiled for Java 8" (DescribeVersion); empty unknown
  std::vector<std::string> candidates;  // near names when it was not found: a.b.C (in place)
  std::string nearest;  // the one nearest name, when one is nearer than the rest
  std::optional<MainClassProblem> problem;  // the first rule it breaks
  std::vector<std::string> skipped;  // manifest Class-Path entries the runtime skips
  // When places could not be looked at: the classes the start needs that
  // are in none of the others (a.b.C, the main class too when not found),
  // and those places. Then whether it starts cannot be told here.
  std::vector<std::string> undecided;
  std::vector<std::string> notLookedAt;
  std::size_t classesLoaded = 0;     // how many classes the rules read
};

// The main class (a.b.C) in the world of the runtime that will start it,
// whose release decides which class file versions it loads (0 unknown: a
// version is not judged). runtimeVersion: the runtime's whole version, for
// the messages.
MainClass FindMainClass(const std::string& name, ClassWorld* world,
                        const std::string& runtimeVersion = "");

}  // namespace brindoka

#endif
