/*
 * Reads and parses each class-path copy at most once per check, on top of a ClassSearch and a
 * RuntimeClasses that the constructor builds from the same entries and release. A class's name
 * maps in loaded_ to its LoadedClass in classes_, or to null when its copy was not found. Load
 * reads one class on the calling thread; LoadAll first reserves slots for every new name, then
 * fills them on several threads. The ClassFinder is built on first request.
 */
#include "check/java/class_world.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace brindoka {

ClassWorld::ClassWorld(const std::vector<ClassPathEntry>& entries, const std::string& folder,
                       const std::string& runtimeHome, int featureRelease, ClassBounds bounds,
                       ClassFileParts parts, const std::string& settingsFileName)
    : entries_(entries),
      folder_(folder),
      settingsFileName_(settingsFileName),
      featureRelease_(featureRelease),
      bounds_(bounds),
      parts_(parts),
      search_(entries, folder, featureRelease, bounds.places),
      runtime_(runtimeHome, featureRelease) {}

const ClassFinder& ClassWorld::Finder() {
  if (finder_ == nullptr) finder_ = std::make_unique<ClassFinder>(folder_, settingsFileName_);
  return *finder_;
}

bool ClassWorld::TheRuntimesOwn(const std::string& internalName) const {
  switch (runtime_.Holds(internalName)) {
    case RuntimeClasses::Answer::Yes: return true;
    case RuntimeClasses::Answer::No: return false;
    case RuntimeClasses::Answer::NotChecked: break;
  }
  // Reached only when the runtime's classes could not be read: a package the platform holds
  // answers yes, and so does a class no place on the class path has.
  return PlatformHolds(internalName, featureRelease_) == 1 || !search_.Find(internalName).found;
}

void ClassWorld::Read(const ClassCopy& copy, LoadedClass* into) const {
  EntryData data = search_.Read(copy);
  into->dataRead = data.complete;
  into->dataProblem = std::move(data.problem);
  // On a failed read the file keeps its default value and dataProblem says why.
  if (data.complete) into->file = ReadClassFile(std::move(data.bytes), parts_);
}

const LoadedClass* ClassWorld::Load(const std::string& internalName, const ClassCopy& copy) {
  // The first call for a name decides for good: one first asked with a copy not found stays null,
  // even if a later call brings a found copy.
  auto [at, fresh] = loaded_.try_emplace(internalName, nullptr);
  if (!fresh || !copy.found) return at->second;
  // A deque does not move its elements on emplace_back, so pointers already stored in loaded_ stay
  // valid.
  LoadedClass& loaded = classes_.emplace_back();
  Read(copy, &loaded);
  return at->second = &loaded;
}

std::vector<const LoadedClass*> ClassWorld::LoadAll(const std::vector<std::string_view>& internalNames,
                                                    const std::vector<ClassCopy>& copies) {
  // Each new class gets its place here first; the threads then read into
  // those places, each its own, in the order asked.
  std::vector<const LoadedClass*> out(internalNames.size(), nullptr);
  // Every slot is made here, on this thread, so the threads never change the map or deque; each
  // writes only its own LoadedClass.
  std::vector<std::pair<LoadedClass*, const ClassCopy*>> unread;
  for (std::size_t i = 0; i < internalNames.size(); ++i) {
    auto [at, fresh] = loaded_.try_emplace(std::string(internalNames[i]), nullptr);
    if (fresh && copies[i].found) {
      at->second = &classes_.emplace_back();
      unread.push_back({&classes_.back(), &copies[i]});
    }
    out[i] = at->second;
  }
  unsigned threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostWalkThreads);
  // Below kLeastClassesForThreads unread classes, everything runs on this thread alone.
  if (unread.size() < kLeastClassesForThreads) threads = 1;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> outOfMemory{false};
  auto work = [&]() {
    try {
      // The atomic increment gives each index to exactly one thread.
      for (std::size_t i; (i = next++) < unread.size();) Read(*unread[i].second, unread[i].first);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      // Pushing next past the end stops the other threads taking more; the error is thrown again
      // on this thread after all threads have joined.
      next = unread.size();
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (outOfMemory) throw std::bad_alloc();
  return out;
}

}  // namespace brindoka
