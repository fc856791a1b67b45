#include "check/java/main_class.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "check/base/limits.h"
#include "check/base/text.h"
#include "check/formats/class_file.h"
#include "check/formats/jar_manifest.h"
#include "check/java/class_world.h"
#include "check/platform/platform.h"
#include "check/base/near_names.h"

namespace brindoka {
namespace {

const char kMainParameters[] = "([Ljava/lang/String;)";
const char kMainDescriptor[] = "([Ljava/lang/String;)V";

// What a class is to the main class: its role, the class that needs it
// (dotted) and, for a method's type, the method.
struct Need {
  ClassRole role;
  std::string by;
  std::string method;
};

// The rules applied class by class; the first rule broken is kept and ends
// the walk, as it ends the runtime's start.
class Linker {
 public:
  Linker(ClassWorld* world, MainClass* main)
      : world_(*world),
        search_(world->Search()),
        entries_(world->Entries()),
        release_(world->FeatureRelease()),
        main_(main) {}

  bool Failed() const { return main_->stop.has_value(); }

  // Loads the class and, first, what it extends, as the class loader does.
  // False when that fails (the stop is kept) or it is nowhere.
  bool Load(const std::string& name, const Need& need) {
    if (Failed()) return false;
    auto known = state_.find(name);
    if (known != state_.end()) {
      if (known->second == State::Loading) Stop(MainClassRule::Circular, name, need);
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
      Stop(MainClassRule::ClassMissing, name, need);
      return false;
    }
    state_[name] = State::Loading;
    const ClassFile* file = ReadCopy(name, need, copy);
    if (file == nullptr) return false;
    if (!file->superName.empty() &&
        !Load(std::string(file->superName), {ClassRole::Superclass, DottedClassName(name), ""})) {
      return false;
    }
    for (std::string_view interface : file->interfaces) {
      if (!Load(std::string(interface), {ClassRole::Interface, DottedClassName(name), ""})) return false;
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
        if (!Load(type, {ClassRole::MethodType, DottedClassName(name), std::string(m.name)})) return false;
      }
      // The types a public method throws are resolved with it.
      for (std::string_view type : m.exceptions) {
        if (!Load(std::string(type), {ClassRole::ThrownType, DottedClassName(name), std::string(m.name)})) return false;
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
    if (!c.superName.empty() && !FindMain(std::string(c.superName), includeStatic, found)) return false;
    for (std::string_view interface : c.interfaces) {
      Match fromInterface;
      if (!FindMain(std::string(interface), false, &fromInterface)) return false;
      if (found->method == nullptr) *found = fromInterface;
    }
    return true;
  }

  // The main method's own rules, once it is looked for.
  void CheckMainMethod(const std::string& name, const Match& main) {
    auto file = files_.find(name);
    if (file == files_.end()) return;  // not read: nothing to judge
    ClassCopy copy = search_.Find(name);
    Need need{ClassRole::Main, "", ""};
    if (main.method == nullptr) {
      MainClassStop& stop = Stop(MainClassRule::MainMissing, name, need, &copy);
      OwnMain(*file->second, &stop);
    } else if ((main.method->access & kAccessStatic) == 0) {
      Stop(MainClassRule::MainNotStatic, name, need, &copy).declaring = DottedClassName(main.declaring);
    } else if (main.method->descriptor != kMainDescriptor) {
      Stop(MainClassRule::MainNotVoid, name, need, &copy).declaring = DottedClassName(main.declaring);
    }
  }

 private:
  enum class State { Loading, Loaded, Failed };

  // The stop, with where the class's copy is when there is one.
  MainClassStop& Stop(MainClassRule rule, const std::string& name, const Need& need,
                      const ClassCopy* copy = nullptr) {
    MainClassStop stop;
    stop.rule = rule;
    stop.className = name;
    stop.role = need.role;
    stop.neededBy = need.by;
    stop.method = need.method;
    if (copy != nullptr) {
      const ClassPlace& place = search_.Places()[copy->place];
      stop.place = place.shown;
      stop.setting = entries_[place.entry].setting;
      stop.addedBy = place.addedBy;
      stop.resource = copy->resource;
      ClassCopy next = search_.Find(name, copy->place + 1);
      if (next.found) stop.laterPlace = search_.Places()[next.place].shown;
    }
    if (Failed()) {  // the first rule broken stands
      ignored_ = std::move(stop);
      return ignored_;
    }
    main_->stop = std::move(stop);
    return *main_->stop;
  }

  // The copy's bytes, version and name; null (the stop kept) when one of
  // them stops the runtime. A later copy is never taken instead.
  const ClassFile* ReadCopy(const std::string& name, const Need& need, const ClassCopy& copy) {
    const ClassPlace& place = search_.Places()[copy.place];
    if (!place.refused.empty()) {
      Stop(MainClassRule::ManifestUnreadable, name, need, &copy).detail = place.refused;
      return nullptr;
    }
    if (!CheckSealing(name, need, copy)) return nullptr;
    const LoadedClass* loaded = world_.Load(name, copy);
    if (!loaded->dataRead) {
      Stop(MainClassRule::DataDamaged, name, need, &copy).detail = loaded->dataProblem;
      return nullptr;
    }
    if (!CheckSignature(name, need, copy, *loaded->file.bytes)) return nullptr;
    const ClassFile* file = &loaded->file;
    if (file->versionRead && need.role == ClassRole::Main) {
      main_->javaVersion = JavaReleaseOf(file->majorVersion);
      main_->compiledFor = DescribeVersion(file->majorVersion, file->minorVersion);
    }
    int needs = JavaReleaseOf(file->majorVersion);
    // In the runtime's order: a major it never knew, one newer than
    // itself, preview features, then a minor it calls invalid.
    if (file->versionRead && file->majorVersion < kFirstMajorVersion) {
      InvalidVersion(name, need, copy, *file, false);
      return nullptr;
    }
    if (file->versionRead && release_ != 0 && needs > release_) {
      MainClassStop& stop = Stop(MainClassRule::NeedsNewerJava, name, need, &copy);
      stop.compiledFor = needs;
      stop.runtimeRelease = release_;
      return nullptr;
    }
    if (IsPreviewVersion(file->majorVersion, file->minorVersion)) {
      Stop(MainClassRule::Preview, name, need, &copy).compiledFor = needs;
      return nullptr;
    }
    if (file->versionRead && IsInvalidVersion(file->majorVersion, file->minorVersion)) {
      InvalidVersion(name, need, copy, *file, true);
      return nullptr;
    }
    if (!file->valid) {
      Stop(MainClassRule::NotAClassFile, name, need, &copy).detail = file->problem;
      return nullptr;
    }
    if (file->name != name) {
      MainClassStop& stop = Stop(MainClassRule::WrongName, name, need, &copy);
      stop.declared = std::string(file->name);
      stop.declaredIsFound = search_.Find(file->name).found;
      return nullptr;
    }
    return file;
  }

  void InvalidVersion(const std::string& name, const Need& need, const ClassCopy& copy,
                      const ClassFile& file, bool minor) {
    MainClassStop& stop = Stop(MainClassRule::VersionInvalid, name, need, &copy);
    stop.majorVersion = file.majorVersion;
    stop.minorVersion = file.minorVersion;
    stop.minorInvalid = minor;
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
    MainClassStop& stop = Stop(MainClassRule::Sealed, name, need, &copy);
    stop.package = DottedClassName(package.substr(0, package.size() - 1));
    stop.firstPlace = search_.Places()[first.place].shown;
    stop.firstBy = first.by;
    stop.firstSeals = first.sealed;
    return false;
  }

  // A signed copy's bytes must have the digests its manifest recorded (the
  // runtime checks them as it reads the class), and every class of a
  // package the signers of its first one.
  bool CheckSignature(const std::string& name, const Need& need, const ClassCopy& copy,
                      const std::string& bytes) {
    std::vector<std::string> signers;
    const EntryAttributes* signedEntry = search_.SignedEntry(copy, &signers);
    for (std::size_t i = 0; signedEntry != nullptr && i < signedEntry->digests.size(); ++i) {
      const auto& [algorithm, recorded] = signedEntry->digests[i];
      std::string digest;
      if (!Digest(algorithm, bytes, &digest) || Base64(digest) == recorded) continue;
      Stop(MainClassRule::SignedDiffers, name, need, &copy).detail = algorithm;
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
    MainClassStop& stop = Stop(MainClassRule::SignersDiffer, name, need, &copy);
    stop.signers = signers;
    stop.packageSigners = package.signers;
    stop.packageBy = package.by;
    return false;
  }

  // A main the class declares that getMethod does not take, so that the
  // administrator sees why.
  static void OwnMain(const ClassFile& file, MainClassStop* stop) {
    for (const ClassMethod& m : file.methods) {
      if (m.name != "main") continue;
      bool strings = m.descriptor.compare(0, std::strlen(kMainParameters), kMainParameters) == 0;
      stop->ownMain = strings ? MainClassStop::OwnMain::NotPublic
                              : MainClassStop::OwnMain::OtherParameters;
      stop->ownMainDescriptor = std::string(m.descriptor);
      return;
    }
  }

  ClassWorld& world_;
  const ClassSearch& search_;
  const std::vector<ClassPathEntry>& entries_;
  int release_;
  MainClass* main_;
  MainClassStop ignored_;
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

MainClass FindMainClass(const std::string& name, ClassWorld* world) {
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
  Linker linker(world, &main);
  if (!linker.Load(internal, {ClassRole::Main, "", ""})) return main;
  Linker::Match method;
  if (linker.FindMain(internal, true, &method)) linker.CheckMainMethod(internal, method);
  return main;
}

}  // namespace brindoka
