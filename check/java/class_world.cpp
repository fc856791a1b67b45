#include "check/java/class_world.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace brindoka {

ClassWorld::ClassWorld(const std::vector<ClassPathEntry>& entries, const std::string& folder,
                       const std::string& runtimeHome, int featureRelease, ClassBounds bounds)
    : entries_(entries),
      folder_(folder),
      featureRelease_(featureRelease),
      bounds_(bounds),
      search_(entries, folder, featureRelease, bounds.places),
      runtime_(runtimeHome, featureRelease) {}

const ClassFinder& ClassWorld::Finder() {
  if (finder_ == nullptr) finder_ = std::make_unique<ClassFinder>(folder_);
  return *finder_;
}

bool ClassWorld::TheRuntimesOwn(const std::string& internalName) const {
  switch (runtime_.Holds(internalName)) {
    case RuntimeClasses::Answer::Yes: return true;
    case RuntimeClasses::Answer::No: return false;
    case RuntimeClasses::Answer::NotChecked: break;
  }
  return PlatformHolds(internalName, featureRelease_) == 1 || !search_.Find(internalName).found;
}

std::unique_ptr<LoadedClass> ClassWorld::Read(const ClassCopy& copy) const {
  auto loaded = std::make_unique<LoadedClass>();
  loaded->copy = copy;
  EntryData data = search_.Read(copy);
  loaded->dataRead = data.complete;
  loaded->dataProblem = std::move(data.problem);
  if (!data.complete) return loaded;
  loaded->file = ReadClassFile(std::move(data.bytes));
  return loaded;
}

const LoadedClass* ClassWorld::Load(const std::string& internalName) {
  auto known = loaded_.find(internalName);
  if (known != loaded_.end()) return known->second.get();
  ClassCopy copy = search_.Find(internalName);
  std::unique_ptr<LoadedClass> loaded = copy.found ? Read(copy) : nullptr;
  return loaded_.emplace(internalName, std::move(loaded)).first->second.get();
}

std::vector<const LoadedClass*> ClassWorld::LoadAll(const std::vector<std::string>& internalNames) {
  // Found and read on the threads; kept here, in the order asked, after.
  std::vector<std::size_t> unread;
  for (std::size_t i = 0; i < internalNames.size(); ++i) {
    if (loaded_.count(internalNames[i]) == 0) unread.push_back(i);
  }
  std::vector<std::unique_ptr<LoadedClass>> read(unread.size());
  unsigned threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostWalkThreads);
  if (unread.size() < kLeastClassesForThreads) threads = 1;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> outOfMemory{false};
  auto work = [&]() {
    try {
      for (std::size_t i; (i = next++) < unread.size();) {
        ClassCopy copy = search_.Find(internalNames[unread[i]]);
        if (copy.found) read[i] = Read(copy);
      }
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      next = unread.size();
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (outOfMemory) throw std::bad_alloc();
  for (std::size_t i = 0; i < unread.size(); ++i) {
    loaded_.emplace(internalNames[unread[i]], std::move(read[i]));
  }
  std::vector<const LoadedClass*> out;
  for (const std::string& name : internalNames) out.push_back(loaded_.at(name).get());
  return out;
}

}  // namespace brindoka
