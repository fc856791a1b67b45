#include "check/java/dependency_walk.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "check/base/limits.h"
#include "check/base/text.h"
#include "check/formats/class_file.h"
#include "check/java/class_edges.h"

namespace brindoka {
namespace {


enum class Where { Runtime, NotChecked, ClassPath, Missing, Undecided, Damaged };

// Names are views: of the main class's name the walker keeps, or into the
// class files the world keeps for the whole check.
struct Reached {
  Where where;
  ClassCopy copy;       // ClassPath: where its copy is
  std::string_view by;  // the first class that named it
};

class Walker {
 public:
  Walker(ClassWorld* world, Dependencies* out)
      : world_(*world),
        search_(world->Search()),
        runtime_(world->Runtime()),
        release_(world->FeatureRelease()),
        bounds_(world->Bounds()),
        out_(out) {}

  void Walk(const std::string& main) {
    main_ = main;
    Reach(main_, "");
    while (!queue_.empty()) {
      if (out_->classesRead >= bounds_.walked) {
        Stop(WalkBound::ClassesWalked, bounds_.walked);
        break;
      }
      // A batch at a time, read on several threads, taken in the queue's
      // order: the walk and what it says do not depend on the threads.
      std::size_t take = std::min({queue_.size(), kMostClassesPerBatch,
                                   bounds_.walked - out_->classesRead});
      std::vector<std::string_view> batch(queue_.begin(), queue_.begin() + take);
      queue_.erase(queue_.begin(), queue_.begin() + take);
      std::vector<ClassCopy> copies;
      for (std::string_view name : batch) copies.push_back(reached_.at(name).copy);
      std::vector<const LoadedClass*> loaded = world_.LoadAll(batch, copies);
      for (std::size_t i = 0; i < take; ++i) {
        ++out_->classesRead;
        DamagedClass damaged;
        if (Refused(batch[i], *loaded[i], &damaged)) {
          Reached& r = reached_.at(batch[i]);
          r.where = Where::Damaged;
          damaged.name = std::string(batch[i]);
          damaged.neededBy = std::string(r.by);
          damaged.place = search_.Places()[r.copy.place].shown;
          out_->damaged.push_back(std::move(damaged));
          continue;
        }
        for (std::string_view reference : loaded[i]->file.references) Reach(reference, batch[i]);
      }
    }
    out_->classesReached = reached_.size();
  }

  // The classes loaded before main runs; the missing ones among them are
  // needed at the start. Each need carries whether an initialiser is on
  // its way (the dry run sees only those without).
  void MarkTheStart(const std::string& main) {
    struct Need {
      std::string name, by;
      bool byInitialiser;
    };
    std::deque<Need> load, init;
    init.push_back({main, "", false});
    std::unordered_set<std::string> loaded, initialised;
    std::size_t steps = 0;
    while ((!load.empty() || !init.empty()) && ++steps <= kMostClassesLoaded) {
      bool initialise = load.empty();
      Need need = initialise ? init.front() : load.front();
      (initialise ? init : load).pop_front();
      // Seen once within the dry run's reach, a class needs no second look.
      std::string key = need.name + (need.byInitialiser ? "+" : "");
      if (!(initialise ? initialised : loaded).insert(key).second) continue;
      const ClassFile* loaded = AtStart(need);
      if (loaded == nullptr) continue;
      const ClassFile& file = *loaded;
      const std::string& name = need.name;
      bool through = need.byInitialiser;
      if (!file.superName.empty()) load.push_back({std::string(file.superName), name, through});
      for (std::string_view i : file.interfaces) load.push_back({std::string(i), name, through});
      if (!initialise) continue;
      // Linking verifies the class: the verifier loads the types it catches;
      // the main class's public methods are looked through for main, and
      // their types loaded.
      for (std::string_view c : file.caughtTypes) load.push_back({std::string(c), name, through});
      for (const ClassMethod& m : file.methods) {
        if ((m.access & kAccessPublic) == 0 || through) continue;
        for (const std::string& t : ClassesInDescriptor(m.descriptor)) load.push_back({t, name, false});
        for (std::string_view t : m.exceptions) load.push_back({std::string(t), name, false});
      }
      if (!file.superName.empty()) init.push_back({std::string(file.superName), name, through});
      InitialiserEdges initialiser = InitialiserEdgesOf(file);
      for (const std::string& u : initialiser.uses) load.push_back({u, name, true});
      for (const std::string& r : initialiser.runs) init.push_back({r, name, true});
    }
  }

 private:
  void Stop(WalkBound bound, std::size_t at) {
    if (out_->complete) {
      out_->bound = bound;
      out_->boundAt = at;
    }
    out_->complete = false;
  }

  void Reach(std::string_view name, std::string_view by) {
    if (reached_.count(name) != 0) return;
    if (reached_.size() >= bounds_.reached) {
      Stop(WalkBound::ClassesReached, bounds_.reached);
      return;
    }
    Reached r{Where::Missing, {}, by};
    RuntimeClasses::Answer runtime = runtime_.Holds(name);
    if (runtime == RuntimeClasses::Answer::Yes) {
      r.where = Where::Runtime;
      ++out_->runtimeClasses;
    } else if (runtime == RuntimeClasses::Answer::NotChecked) {
      r.where = Where::NotChecked;
      ++out_->platformUnchecked;
    } else if ((r.copy = search_.Find(name)).found) {
      r.where = Where::ClassPath;
      queue_.push_back(name);
    } else if (!search_.Complete()) {
      r.where = Where::Undecided;
      out_->undecided.push_back(DottedClassName(std::string(name)));
    } else {
      missing_[name] = out_->missing.size();
      out_->missing.push_back({std::string(name), std::string(by), false});
    }
    reached_.emplace(name, std::move(r));
  }

  // Whether the runtime would refuse a class file read from the class
  // path, and why (into `damaged`).
  bool Refused(std::string_view name, const LoadedClass& loaded, DamagedClass* damaged) const {
    const ClassFile& file = loaded.file;
    damaged->majorVersion = file.majorVersion;
    damaged->minorVersion = file.minorVersion;
    if (!loaded.dataRead) {
      damaged->why = RefusedCopy::Unreadable;
      damaged->detail = loaded.dataProblem;
    } else if (!file.valid) {
      damaged->why = RefusedCopy::NotAClassFile;
      damaged->detail = file.problem;
    } else if (file.name != name) {
      damaged->why = RefusedCopy::DeclaresAnother;
      damaged->detail = std::string(file.name);
    } else if (release_ > 0 && JavaReleaseOf(file.majorVersion) > release_) {
      damaged->why = RefusedCopy::NewerThanRuntime;
      damaged->runtimeRelease = release_;
    } else if (IsInvalidVersion(file.majorVersion, file.minorVersion)) {
      damaged->why = RefusedCopy::InvalidVersion;
    } else {
      return false;
    }
    return true;
  }

  // A class loaded before main: its file when it is on the class path; a
  // missing one is marked as needed at the start.
  template <typename Need>
  const ClassFile* AtStart(const Need& need) {
    auto known = reached_.find(need.name);
    if (known == reached_.end()) return nullptr;
    if (known->second.where == Where::Missing) {
      MissingClass& m = out_->missing[missing_.at(need.name)];
      if (!m.atStart) {
        if (!need.by.empty()) m.neededBy = need.by;
        m.onlyByInitialisers = need.byInitialiser;
      }
      m.onlyByInitialisers = m.onlyByInitialisers && need.byInitialiser;
      m.atStart = true;
      return nullptr;
    }
    if (known->second.where != Where::ClassPath) return nullptr;
    const LoadedClass* loaded = world_.Load(need.name, known->second.copy);
    return loaded != nullptr && loaded->dataRead && loaded->file.valid ? &loaded->file : nullptr;
  }

  ClassWorld& world_;
  const ClassSearch& search_;
  const RuntimeClasses& runtime_;
  int release_;
  ClassBounds bounds_;
  Dependencies* out_;
  std::string main_;
  std::unordered_map<std::string_view, Reached> reached_;
  std::unordered_map<std::string_view, std::size_t> missing_;  // name -> its place in out_->missing
  std::deque<std::string_view> queue_;  // found on the class path, not read yet
};

}  // namespace

Dependencies WalkDependencies(const std::string& mainClass, ClassWorld* world) {
  const ClassSearch& search = world->Search();
  const RuntimeClasses& runtime = world->Runtime();
  Dependencies out;
  out.walked = true;
  out.followedFrom = DottedClassName(mainClass);
  out.platformChecked = runtime.WasRead();
  out.platformSource = runtime.Source();
  out.platformNotChecked = runtime.WhyNotRead();
  Walker walker(world, &out);
  walker.Walk(mainClass);
  walker.MarkTheStart(mainClass);
  if (!search.Complete()) {
    out.complete = false;
    if (out.bound == WalkBound::None) out.bound = WalkBound::PlacesNotLookedAt;
  }
  std::sort(out.missing.begin(), out.missing.end(),
            [](const MissingClass& a, const MissingClass& b) { return a.name < b.name; });
  std::sort(out.damaged.begin(), out.damaged.end(),
            [](const DamagedClass& a, const DamagedClass& b) { return a.name < b.name; });
  std::sort(out.undecided.begin(), out.undecided.end());
  return out;
}

}  // namespace brindoka
