#include "check/java/main_class.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "check/base/limits.h"
#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/formats/class_file.h"
#include "check/formats/jar_manifest.h"
#include "check/java/class_world.h"
#include "check/platform/platform.h"
#include "check/base/near_names.h"

namespace brindoka {
namespace {

const char kMainParameters[] = "([Ljava/lang/String;)";
const char kMainDescriptor[] = "([Ljava/lang/String;)V";


// A method descriptor's parameters as Java source writes them:
// ([Ljava/lang/Object;I)V -> (Object[], int).
std::string JavaParameters(const std::string& descriptor) {
  static const std::map<char, const char*> kPrimitives = {
      {'B', "byte"}, {'C', "char"}, {'D', "double"}, {'F', "float"},
      {'I', "int"},  {'J', "long"}, {'S', "short"},  {'Z', "boolean"}};
  std::string out = "(";
  std::string dimensions;
  for (std::size_t at = 1; at < descriptor.size() && descriptor[at] != ')'; ++at) {
    char c = descriptor[at];
    if (c == '[') {
      dimensions += "[]";
      continue;
    }
    std::string type;
    if (c == 'L') {
      std::size_t end = descriptor.find(';', at);
      if (end == std::string::npos) break;
      std::string name = descriptor.substr(at + 1, end - at - 1);
      type = name.substr(name.find_last_of('/') + 1);
      at = end;
    } else {
      auto primitive = kPrimitives.find(c);
      type = primitive != kPrimitives.end() ? primitive->second : "?";
    }
    out += (out.size() > 1 ? ", " : "") + type + dimensions;
    dimensions.clear();
  }
  return out + ")";
}

// What a class is to the main class, for the messages.
enum class Role { Main, Superclass, Interface, MethodType, ThrownType };

struct Need {
  Role role;
  std::string by;      // the class that needs it (dotted)
  std::string detail;  // MethodType: the method that names it
};

std::string Relation(const std::string& name, const Need& need) {
  switch (need.role) {
    case Role::Main: return "the main class " + DottedClassName(name);
    case Role::Superclass: return DottedClassName(name) + ", the superclass of " + need.by + ",";
    case Role::Interface: return DottedClassName(name) + ", an interface of " + need.by + ",";
    case Role::MethodType:
      return DottedClassName(name) + ", named by the public method " + need.detail + " of " + need.by + ",";
    case Role::ThrownType:
      return DottedClassName(name) + ", named in the throws clause of the public method " + need.detail +
             " of " + need.by + ",";
  }
  return DottedClassName(name);
}

// The rules applied class by class; the first rule broken is kept and ends
// the walk, as it ends the runtime's start.
class Linker {
 public:
  Linker(ClassWorld* world, const std::vector<ClassPathEntry>& entries, const std::string& version,
         MainClass* main)
      : world_(*world),
        search_(world->Search()),
        entries_(entries),
        release_(world->FeatureRelease()),
        version_(version),
        main_(main) {}

  bool Failed() const { return main_->problem.has_value(); }

  // Loads the class and, first, what it extends, as the class loader does.
  // False when that fails (the problem is kept) or it is nowhere.
  bool Load(const std::string& name, const Need& need) {
    if (Failed()) return false;
    auto known = state_.find(name);
    if (known != state_.end()) {
      if (known->second == State::Loading) {
        Problem(Code::ClassFileInvalid, Relation(name, need) + " extends itself through its "
                "superclasses or interfaces, so Java stops with ClassCircularityError",
                "rebuild the classes from consistent sources");
      }
      return known->second == State::Loaded;
    }
    if (world_.TheRuntimesOwn(name)) {
      state_[name] = State::Loaded;
      return true;
    }
    if (++main_->classesLoaded > kMostClassesLoaded) return true;  // not judged beyond
    ClassCopy copy = search_.Find(name);
    if (!copy.found) {
      if (!search_.Complete()) {  // it may be where nothing could look
        main_->undecided.push_back(DottedClassName(name));
        return true;
      }
      NotFound(name, need);
      return false;
    }
    state_[name] = State::Loading;
    const ClassFile* file = ReadCopy(name, need, copy);
    if (file == nullptr) return false;
    if (!file->superName.empty() && !Load(file->superName, {Role::Superclass, DottedClassName(name), ""})) {
      return false;
    }
    for (const std::string& interface : file->interfaces) {
      if (!Load(interface, {Role::Interface, DottedClassName(name), ""})) return false;
    }
    state_[name] = State::Loaded;
    files_[name] = file;
    return true;
  }

  // The method Class.getMethod("main", String[].class) takes, and the
  // class that declares it.
  struct Match {
    const ClassMethod* method = nullptr;
    std::string declaring;
  };

  // getMethod's walk: the class's own public methods first, then its
  // superclass's, and its interfaces' non-static ones. Every type named by
  // the public methods of each class looked at is loaded on the way. False
  // when a load fails.
  bool FindMain(const std::string& name, bool includeStatic, Match* found) {
    auto file = files_.find(name);
    if (file == files_.end()) return true;  // the runtime's own: no main there
    const ClassFile& c = *file->second;
    for (const ClassMethod& m : c.methods) {
      if ((m.access & kAccessPublic) == 0 || m.name[0] == '<') continue;
      for (const std::string& type : ClassesInDescriptor(m.descriptor)) {
        if (!Load(type, {Role::MethodType, DottedClassName(name), std::string(m.name)})) return false;
      }
      // The types a public method throws are resolved with it.
      for (const std::string& type : m.exceptions) {
        if (!Load(type, {Role::ThrownType, DottedClassName(name), std::string(m.name)})) return false;
      }
    }
    for (const ClassMethod& m : c.methods) {
      if ((m.access & kAccessPublic) != 0 && m.name == "main" &&
          m.descriptor.compare(0, std::strlen(kMainParameters), kMainParameters) == 0 &&
          (includeStatic || (m.access & kAccessStatic) == 0)) {
        *found = {&m, name};
        return true;
      }
    }
    if (!c.superName.empty() && !FindMain(c.superName, includeStatic, found)) return false;
    for (const std::string& interface : c.interfaces) {
      Match fromInterface;
      if (!FindMain(interface, false, &fromInterface)) return false;
      if (found->method == nullptr) *found = fromInterface;
    }
    return true;
  }

  // The main method's own rules, once it is looked for.
  void CheckMainMethod(const std::string& name, const Match& main) {
    auto file = files_.find(name);
    if (file == files_.end()) return;  // not read: nothing to judge
    ClassCopy copy = search_.Find(name);
    std::string where = Where(copy);
    std::string later = LaterCopy(name, copy);
    std::string declaring = DottedClassName(main.declaring);
    if (main.method == nullptr) {
      Problem(Code::MainMethodMissing,
              "the main class " + DottedClassName(name) + where + " has no method public static void "
                  "main(String[] args)" + MainHint(*file->second) + ", so Java stops with \"Main "
                  "method not found in class " + DottedClassName(name) + "\"" + later,
              "give " + DottedClassName(name) + " a method public static void main(String[] args), or "
              "name the class that has one in mainclass=" +
                  (later.empty() ? "" : "; or remove this copy from " +
                                            search_.Places()[copy.place].shown));
    } else if ((main.method->access & kAccessStatic) == 0) {
      Problem(Code::MainMethodNotStatic,
              "the main method of " + DottedClassName(name) + where +
                  (main.declaring != name ? " (declared by " + declaring + ")" : std::string()) +
                  " is not static, so Java stops with \"Main method is not static in class " +
                  declaring + "\"" + later,
              "declare it as public static void main(String[] args)");
    } else if (main.method->descriptor != kMainDescriptor) {
      Problem(Code::MainMethodNotVoid,
              "the main method of " + DottedClassName(name) + where + " returns a value, so Java stops "
                  "with \"Main method must return a value of type void in class " + declaring +
                  "\"" + later,
              "declare it as public static void main(String[] args)");
    }
  }

 private:
  enum class State { Loading, Loaded, Failed };

  // " in lib\app.jar ("client")", with the jar that added it.
  std::string Where(const ClassCopy& copy) const {
    const ClassPlace& place = search_.Places()[copy.place];
    std::string setting = entries_[place.entry].setting;
    std::string added = place.addedBy.empty() ? "" : ", added by the Class-Path of " + place.addedBy;
    return " in " + place.shown + added + " (\"" + setting + "\")";
  }

  // The note that a later place's copy is not taken instead, when there is
  // one.
  std::string LaterCopy(const std::string& name, const ClassCopy& copy) const {
    ClassCopy next = search_.Find(name, copy.place + 1);
    if (!next.found) return "";
    return "; the copy in " + search_.Places()[next.place].shown + " is not used: the first "
           "place on the class path that holds a class decides";
  }

  void Problem(Code code, const std::string& message, const std::string& fix) {
    if (!Failed()) main_->problem = MainClassProblem{code, message, fix, "", ""};
  }

  void NotFound(const std::string& name, const Need& need) {
    bool ofMethod = need.role == Role::MethodType || need.role == Role::ThrownType;
    Code code = ofMethod ? Code::MethodTypeNotFound : Code::SuperclassNotFound;
    std::string stop = ofMethod
                           ? "\"Unable to initialize main class " + main_->name +
                                 "\" (NoClassDefFoundError: " + name + ")"
                           : "NoClassDefFoundError: " + name;
    Problem(code, Relation(name, need) + " is in no class-path entry, so Java stops with " + stop,
            "add the jar that holds " + DottedClassName(name) + " to the class path (an empty class-path "
            "setting, or the Class-Path of the application's jar)");
    if (main_->problem->code == code) main_->problem->missing = name;
  }

  // The copy's bytes, version and name; false (the problem kept) when one
  // of them stops the runtime. A later copy is never taken instead.
  const ClassFile* ReadCopy(const std::string& name, const Need& need, const ClassCopy& copy) {
    const ClassPlace& place = search_.Places()[copy.place];
    std::string what = Relation(name, need) + Where(copy);
    std::string later = LaterCopy(name, copy);
    std::string replace = "replace " + place.shown + " with an intact build" +
                          (later.empty() ? "" : ", or remove the broken copy from it");
    if (!place.refused.empty()) {
      Problem(Code::JarManifestInvalid,
              what + " lies in a jar whose manifest the Java runtime cannot read (" +
                  place.refused + "), so it loads no class from it and stops with \"Could not "
                  "find or load main class\" (ClassNotFoundException)" + later,
              "build " + place.shown + " again with the jar tool, which keeps every manifest "
              "line within " + std::to_string(kMostManifestLineBytes) + " bytes (a longer "
              "value goes on in lines that start with one blank)");
      return nullptr;
    }
    if (!CheckSealing(name, need, copy)) return nullptr;
    const LoadedClass* loaded = world_.Load(name);
    if (!loaded->dataRead) {
      Problem(Code::ClassDataDamaged, what + " cannot be read (" + copy.resource + ": " +
              loaded->dataProblem + "), so Java cannot load it" + later, replace);
      return nullptr;
    }
    if (!CheckSignature(name, need, copy, *loaded->file.bytes)) return nullptr;
    const ClassFile* file = &loaded->file;
    if (file->versionRead && need.role == Role::Main) {
      main_->javaVersion = JavaReleaseOf(file->majorVersion);
      main_->compiledFor = DescribeVersion(file->majorVersion, file->minorVersion);
    }
    int needs = JavaReleaseOf(file->majorVersion);
    // In the runtime's order: a major it never knew, one newer than
    // itself, preview features, then a minor it calls invalid.
    if (file->versionRead && file->majorVersion < kFirstMajorVersion) {
      InvalidVersion(what + later, *file, "major", replace);
      return nullptr;
    }
    if (file->versionRead && release_ != 0 && needs > release_) {
      Problem(Code::MainClassNeedsNewerJava,
              what + " is compiled for Java " + std::to_string(needs) + ", but the runtime is "
                  "Java " + std::to_string(release_) +
                  (version_.empty() ? "" : " (" + version_ + ")") + ", which stops with "
                  "UnsupportedClassVersionError" + later,
              "name a Java " + std::to_string(needs) + " or newer runtime in javaw=, or build the "
              "classes with --release " + std::to_string(release_));
      return nullptr;
    }
    if (IsPreviewVersion(file->majorVersion, file->minorVersion)) {
      Problem(Code::PreviewClassFile,
              what + " is compiled with Java " + std::to_string(needs) + "'s preview features, "
                  "which the runtime runs only with --enable-preview, an option the launcher "
                  "cannot give" + later,
              "build the classes without --enable-preview");
      return nullptr;
    }
    if (file->versionRead && IsInvalidVersion(file->majorVersion, file->minorVersion)) {
      InvalidVersion(what + later, *file, "non-zero minor", replace);
      return nullptr;
    }
    if (!file->valid) {
      Problem(Code::ClassFileInvalid, what + " is no valid class file (" + copy.resource + ": " +
              file->problem + "), so Java stops with ClassFormatError" + later, replace);
      return nullptr;
    }
    if (file->name != name) {
      // Naming the declared class mends it only where that class is found.
      bool renames = need.role == Role::Main && search_.Find(file->name).found;
      Problem(Code::MainClassWrongName,
              what + " is the file " + copy.resource + ", which declares the class " +
                  DottedClassName(file->name) + ", so Java stops with NoClassDefFoundError (wrong name: " +
                  file->name + ")" + later,
              renames ? "name the class as it is declared, letter case included"
                      : "rebuild the jar so that each class lies at its package's path");
      if (renames) main_->problem->mainClass = DottedClassName(file->name);
      return nullptr;
    }
    return file;
  }

  // A package is defined by the first class loaded from it: when that
  // place seals it, no other place may give it a class; when a later place
  // seals it, that place cannot. As the class loader does, before it reads
  // the class's bytes.
  bool CheckSealing(const std::string& name, const Need& need, const ClassCopy& copy) {
    std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return true;  // the unnamed package
    std::string package = name.substr(0, slash + 1);
    const JarManifest* manifest = search_.ManifestOf(copy.place);
    bool seals = manifest != nullptr && SealsPackage(*manifest, package);
    auto defined = packages_.emplace(package, Package{copy.place, seals, DottedClassName(name), false, {}});
    const Package& first = defined.first->second;
    if (defined.second || first.place == copy.place || (!first.sealed && !seals)) return true;
    const ClassPlace& place = search_.Places()[copy.place];
    const ClassPlace& firstPlace = search_.Places()[first.place];
    std::string dotted = DottedClassName(package.substr(0, package.size() - 1));
    std::string message =
        Relation(name, need) + Where(copy) + " is of the package " + dotted + ", " +
        (first.sealed ? "which " + firstPlace.shown + " seals (" + first.by + " came from it)"
                      : "which was defined from " + firstPlace.shown + " (by " + first.by +
                            ") before " + place.shown + ", which seals it") +
        ", so Java stops with SecurityException: sealing violation";
    Problem(Code::PackageSealed, message,
            "put every class of " + dotted + " in one jar, or remove Sealed: true from the "
            "manifest of " + (first.sealed ? firstPlace.shown : place.shown));
    return false;
  }

  // A signed copy's bytes must have the digests its manifest recorded (the
  // runtime checks them as it reads the class), and every class of a
  // package the signers of its first one.
  bool CheckSignature(const std::string& name, const Need& need, const ClassCopy& copy,
                      const std::string& bytes) {
    std::vector<std::string> signers;
    const EntryAttributes* signedEntry = search_.SignedEntry(copy, &signers);
    const ClassPlace& place = search_.Places()[copy.place];
    std::string what = Relation(name, need) + Where(copy);
    for (std::size_t i = 0; signedEntry != nullptr && i < signedEntry->digests.size(); ++i) {
      const auto& [algorithm, recorded] = signedEntry->digests[i];
      std::string digest;
      if (!Digest(algorithm, bytes, &digest) || Base64(digest) == recorded) continue;
      Problem(Code::ClassDigestMismatch,
              what + " is not the class its jar was signed with (its " + algorithm +
                  " digest differs from the one the manifest records), so Java stops with "
                  "SecurityException: " + algorithm + " digest error for " + copy.resource,
              "replace " + place.shown + " with the jar as it was signed, or sign it again "
              "after the change");
      return false;
    }
    std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return true;
    auto defined = packages_.find(name.substr(0, slash + 1));
    if (defined == packages_.end()) return true;
    Package& package = defined->second;
    if (!package.signersKnown) {
      package.signers = signers;  // the first class of the package sets them
      package.signersKnown = true;
      return true;
    }
    if (package.signers == signers) return true;
    auto named = [](const std::vector<std::string>& names) {
      std::string text;
      for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
      return text.empty() ? std::string("unsigned") : "signed by " + text;
    };
    Problem(Code::PackageSignersDiffer,
            what + " is " + named(signers) + ", but " + package.by + " of the same package is " +
                named(package.signers) + ", so Java stops with SecurityException: signer "
                "information does not match",
            "sign every jar that holds classes of the package with the same signer, or keep "
            "unsigned classes out of a signed package");
    return false;
  }

  void InvalidVersion(const std::string& what, const ClassFile& file, const char* part,
                      const std::string& replace) {
    Problem(Code::ClassFileVersionInvalid,
            what + " is the class file version " + std::to_string(file.majorVersion) + "." +
                std::to_string(file.minorVersion) + ", which no Java runtime loads: it stops with "
                "UnsupportedClassVersionError (\"compiled with an invalid " + part + " version\")",
            replace + " (one javac wrote; a tool that changed the class file afterwards left a "
            "version Java calls invalid)");
  }

  // Mains the class declares that getMethod does not take, named so the
  // administrator sees why.
  static std::string MainHint(const ClassFile& file) {
    for (const ClassMethod& m : file.methods) {
      if (m.name != "main") continue;
      if (m.descriptor.compare(0, std::strlen(kMainParameters), kMainParameters) == 0) {
        return " (its main(String[]) is not public)";
      }
      return " (its main takes other parameters: main" + JavaParameters(std::string(m.descriptor)) + ")";
    }
    return "";
  }

  ClassWorld& world_;
  const ClassSearch& search_;
  const std::vector<ClassPathEntry>& entries_;
  int release_;
  std::string version_;
  MainClass* main_;
  std::map<std::string, State> state_;
  std::map<std::string, const ClassFile*> files_;
  // The packages defined so far: where from, whether sealed, by which class.
  struct Package {
    std::size_t place;
    bool sealed;
    std::string by;
    bool signersKnown = false;
    std::vector<std::string> signers;
  };
  std::map<std::string, Package> packages_;
};

}  // namespace

MainClass FindMainClass(const std::string& name, ClassWorld* world, const std::string& runtimeVersion) {
  MainClass main;
  main.name = name;
  std::string internal = InternalClassName(name);
  const ClassSearch& search = world->Search();
  main.skipped = search.Skipped();
  ClassCopy copy = search.Find(internal);
  main.found = copy.found;
  main.searched = copy.found || search.Complete();
  main.notLookedAt = search.NotLookedAt();
  if (!main.searched) main.undecided.push_back(name);
  if (!copy.found) {
    std::vector<NearClass> near;
    // A file name given for the class: com.example.Main.class.
    std::string suffix = "/class";
    if (internal.size() > suffix.size() &&
        internal.compare(internal.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string bare = internal.substr(0, internal.size() - suffix.size());
      if (ClassCopy named = search.Find(bare); named.found) {
        near.push_back({DottedClassName(bare), search.Places()[named.place].shown, 0});
      }
    }
    for (NearClass& c : search.NearNames(internal)) near.push_back(std::move(c));
    for (const NearClass& c : near) main.candidates.push_back(c.name + " (in " + c.place + ")");
    bool unique = near.size() == 1 || (near.size() > 1 && near[0].distance < near[1].distance);
    if (!near.empty() && unique && near[0].distance <= kMostNameEdits) main.nearest = near[0].name;
    return main;
  }
  const ClassPlace& place = search.Places()[copy.place];
  main.entry = place.entry;
  main.location = place.shown + (place.addedBy.empty() ? "" : " (named by " + place.addedBy + ")");
  Linker linker(world, world->Entries(), runtimeVersion, &main);
  if (!linker.Load(internal, {Role::Main, "", ""})) return main;
  Linker::Match method;
  if (linker.FindMain(internal, true, &method)) linker.CheckMainMethod(internal, method);
  return main;
}

}  // namespace brindoka
