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
// Each rule broken is a fact of its own (MainClassStop); the rules room
// gives each its code and words.
#ifndef BRINDOKA_CHECK_JAVA_MAIN_CLASS_H
#define BRINDOKA_CHECK_JAVA_MAIN_CLASS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/java/class_path.h"
#include "check/java/class_world.h"

namespace brindoka {

// The rule of loading the main class that stopped it, as the runtime
// breaks off: the facts of it. The administrator's words for each, its
// finding's code and its fix are the rules room's (main_class_words.cpp).
enum class MainClassRule {
  ClassMissing,        // a class the loading needs is in no place
  Circular,            // a class extends itself through its supertypes
  ManifestUnreadable,  // its jar's manifest is one the runtime cannot read
  Sealed,              // its package is sealed by another place
  DataDamaged,         // its data does not read whole
  SignedDiffers,       // not the bytes its jar was signed with
  SignersDiffer,       // other signers than the first class of its package
  VersionInvalid,      // a class file version no runtime loads
  NeedsNewerJava,      // compiled for a newer Java than the runtime
  Preview,             // compiled with preview features
  NotAClassFile,
  WrongName,           // declares another class than it was found as
  MainMissing,
  MainNotStatic,
  MainNotVoid,
};

// What a class is to the main class.
enum class ClassRole { Main, Superclass, Interface, MethodType, ThrownType };

struct MainClassStop {
  MainClassRule rule = MainClassRule::ClassMissing;
  std::string className;  // internal name of the class it stopped at
  ClassRole role = ClassRole::Main;
  std::string neededBy;   // the class that needs it (dotted)
  std::string method;     // MethodType, ThrownType: the public method that names it
  // Its copy, when one was found: the place (as a person reads it), the
  // setting of its class-path entry, the jar whose Class-Path added the
  // place, the entry's name inside it, and a later place that holds a copy
  // that is not taken instead.
  std::string place, setting, addedBy, resource, laterPlace;
  // ManifestUnreadable: why; DataDamaged, NotAClassFile: the reader's
  // problem; SignedDiffers: the digest's algorithm.
  std::string detail;
  std::uint16_t majorVersion = 0, minorVersion = 0;  // VersionInvalid
  bool minorInvalid = false;  // VersionInvalid: the minor is (else the major)
  int compiledFor = 0;        // NeedsNewerJava, Preview: the release
  int runtimeRelease = 0;     // NeedsNewerJava
  std::string declared;       // WrongName: the class it declares (internal)
  bool declaredIsFound = false;  // WrongName: ... and the class path holds that
  // Sealed: the package (dotted), the place it was defined from, by which
  // class, and whether that place seals it.
  std::string package, firstPlace, firstBy;
  bool firstSeals = false;
  // SignersDiffer: its signers and those of the package's first class (by).
  std::vector<std::string> signers, packageSigners;
  std::string packageBy;
  // MainNotStatic, MainNotVoid: the class that declares main (dotted).
  std::string declaring;
  // MainMissing: the class's own main that getMethod does not take.
  enum class OwnMain { None, NotPublic, OtherParameters } ownMain = OwnMain::None;
  std::string ownMainDescriptor;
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
  std::optional<MainClassStop> stop;  // the first rule it breaks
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
// version is not judged).
MainClass FindMainClass(const std::string& name, ClassWorld* world);

}  // namespace brindoka

#endif
