#include "check/java/dependency_walk.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <new>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "check/base/limits.h"
#include "check/base/text.h"
#include "check/formats/class_file.h"

namespace brindoka {
namespace {


enum class Where { Runtime, NotChecked, ClassPath, Missing, Undecided, Damaged };

struct Reached {
  Where where;
  ClassCopy copy;  // ClassPath: where its copy is
  std::string by;  // the first class that named it
};

class Walker {
 public:
  Walker(const ClassSearch& search, const RuntimeClasses& runtime, int featureRelease,
         Dependencies* out)
      : search_(search), runtime_(runtime), release_(featureRelease), out_(out) {}

  void Walk(const std::string& main) {
    Reach(main, "");
    while (!queue_.empty()) {
      if (out_->classesRead >= kMostClassesWalked) {
        Stop("the walk read " + std::to_string(kMostClassesWalked) + " class files and went "
             "no further");
        break;
      }
      // A batch at a time, read on several threads, taken in the queue's
      // order: the walk and what it says do not depend on the threads.
      std::size_t take = std::min({queue_.size(), kMostClassesPerBatch,
                                   kMostClassesWalked - out_->classesRead});
      std::vector<std::string> batch(queue_.begin(), queue_.begin() + take);
      queue_.erase(queue_.begin(), queue_.begin() + take);
      std::vector<Loaded> loaded = LoadAll(batch);
      for (std::size_t i = 0; i < take; ++i) {
        ++out_->classesRead;
        if (!loaded[i].problem.empty()) {
          Reached& r = reached_.at(batch[i]);
          r.where = Where::Damaged;
          out_->damaged.push_back(
              {batch[i], r.by, search_.Places()[r.copy.place].shown, loaded[i].problem});
          continue;
        }
        for (const std::string& reference : loaded[i].file.references) Reach(reference, batch[i]);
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
      ClassFile file;
      if (!AtStart(need, &file)) continue;
      const std::string& name = need.name;
      bool through = need.byInitialiser;
      if (!file.superName.empty()) load.push_back({file.superName, name, through});
      for (const std::string& i : file.interfaces) load.push_back({i, name, through});
      if (!initialise) continue;
      // Linking verifies the class: the verifier loads the types it catches;
      // the main class's public methods are looked through for main, and
      // their types loaded.
      for (const std::string& c : file.caughtTypes) load.push_back({c, name, through});
      for (const ClassMethod& m : file.methods) {
        if ((m.access & kAccessPublic) == 0 || through) continue;
        for (const std::string& t : ClassesInDescriptor(m.descriptor)) load.push_back({t, name, false});
        for (const std::string& t : m.exceptions) load.push_back({t, name, false});
      }
      if (!file.superName.empty()) init.push_back({file.superName, name, through});
      for (const std::string& u : file.initialiserUses) load.push_back({u, name, true});
      for (const std::string& r : file.initialiserRuns) init.push_back({r, name, true});
    }
  }

 private:
  void Stop(const std::string& why) {
    if (out_->complete) out_->bound = why;
    out_->complete = false;
  }

  void Reach(const std::string& name, const std::string& by) {
    if (reached_.count(name) != 0) return;
    if (reached_.size() >= kMostClassesReached) {
      Stop("the walk reached " + std::to_string(kMostClassesReached) + " classes and kept no "
           "more");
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
      out_->undecided.push_back(DottedClassName(name));
    } else {
      missing_[name] = out_->missing.size();
      out_->missing.push_back({name, by, false});
    }
    reached_.emplace(name, std::move(r));
  }

  // A class file read from the class path, and why the runtime would not
  // load it (empty when it would).
  struct Loaded {
    ClassFile file;
    std::string problem;
  };

  Loaded Load(const std::string& name, const ClassCopy& copy, OpenJars* open) const {
    Loaded out;
    EntryData data = search_.Read(copy, open);
    if (!data.complete) {
      out.problem = data.problem;
      return out;
    }
    ClassFile& file = out.file;
    file = ReadClassFile(data.bytes, ClassFileParts::Reach);
    if (!file.valid) {
      out.problem = file.problem;
    } else if (file.name != name) {
      out.problem = "it declares " + DottedClassName(file.name) + " instead";
    } else if (release_ > 0 && JavaReleaseOf(file.majorVersion) > release_) {
      out.problem = "it is " + DescribeVersion(file.majorVersion, file.minorVersion) +
                    ", newer than the runtime's Java " + std::to_string(release_);
    } else if (IsInvalidVersion(file.majorVersion, file.minorVersion)) {
      out.problem = "it is one " + DescribeVersion(file.majorVersion, file.minorVersion);
    }
    return out;
  }

  // The batch's class files, on as many threads as the machine has cores
  // (a few at most), each with jars of its own open.
  std::vector<Loaded> LoadAll(const std::vector<std::string>& batch) {
    std::vector<ClassCopy> copies;
    for (const std::string& name : batch) copies.push_back(reached_.at(name).copy);
    std::vector<Loaded> loaded(batch.size());
    unsigned threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostWalkThreads);
    if (batch.size() < kLeastClassesForThreads) threads = 1;
    if (open_.size() < threads) open_.resize(threads);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> outOfMemory{false};
    auto work = [&](unsigned thread) {
      try {
        for (std::size_t i; (i = next++) < batch.size();) {
          loaded[i] = Load(batch[i], copies[i], &open_[thread]);
        }
      } catch (const std::bad_alloc&) {
        outOfMemory = true;
        next = batch.size();
      }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(0);
    for (std::thread& helper : helpers) helper.join();
    if (outOfMemory) throw std::bad_alloc();
    return loaded;
  }

  // A class loaded before main: its file when it is on the class path; a
  // missing one is marked as needed at the start.
  template <typename Need>
  bool AtStart(const Need& need, ClassFile* file) {
    auto known = reached_.find(need.name);
    if (known == reached_.end()) return false;
    if (known->second.where == Where::Missing) {
      MissingClass& m = out_->missing[missing_.at(need.name)];
      if (!m.atStart) {
        if (!need.by.empty()) m.neededBy = need.by;
        m.onlyByInitialisers = need.byInitialiser;
      }
      m.onlyByInitialisers = m.onlyByInitialisers && need.byInitialiser;
      m.atStart = true;
      return false;
    }
    if (known->second.where != Where::ClassPath) return false;
    EntryData data = search_.Read(known->second.copy);
    if (!data.complete) return false;
    *file = ReadClassFile(data.bytes);
    return file->valid;
  }

  const ClassSearch& search_;
  const RuntimeClasses& runtime_;
  int release_;
  Dependencies* out_;
  std::unordered_map<std::string, Reached> reached_;
  std::unordered_map<std::string, std::size_t> missing_;  // name -> its place in out_->missing
  std::deque<std::string> queue_;  // found on the class path, not read yet
  std::vector<OpenJars> open_;     // a thread's each
};

}  // namespace

Dependencies WalkDependencies(const std::string& mainClass, const ClassSearch& search,
                              const RuntimeClasses& runtime, int featureRelease) {
  Dependencies out;
  out.walked = true;
  out.followedFrom = DottedClassName(mainClass);
  out.platformChecked = runtime.WasRead();
  out.platformSource = runtime.Source();
  out.platformNotChecked = runtime.WhyNotRead();
  Walker walker(search, runtime, featureRelease, &out);
  walker.Walk(mainClass);
  walker.MarkTheStart(mainClass);
  if (!search.Complete()) {
    out.complete = false;
    if (out.bound.empty()) out.bound = "places on the class path could not be looked at";
  }
  std::sort(out.missing.begin(), out.missing.end(),
            [](const MissingClass& a, const MissingClass& b) { return a.name < b.name; });
  std::sort(out.damaged.begin(), out.damaged.end(),
            [](const DamagedClass& a, const DamagedClass& b) { return a.name < b.name; });
  std::sort(out.undecided.begin(), out.undecided.end());
  return out;
}

}  // namespace brindoka
