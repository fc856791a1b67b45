#include "check/java/class_search.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "check/base/limits.h"
#include "check/base/near_names.h"
#include "check/base/paths.h"
#include "check/formats/jar_manifest.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

const std::string kVersionsFolder = "META-INF/versions/";
const std::string kManifestName = "META-INF/MANIFEST.MF";

// %20 and the like, as the runtime decodes a Class-Path entry's URL.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The Java release a versioned entry is for: META-INF/versions/11/a/B.class
// -> 11; 0 for any other entry.
int VersionOfEntry(const std::string& name) {
  if (name.compare(0, kVersionsFolder.size(), kVersionsFolder) != 0) return 0;
  int version = std::atoi(name.c_str() + kVersionsFolder.size());
  return version >= 9 ? version : 0;
}

// The signers of a signed jar: each META-INF/NAME.SF beside its signature
// block (NAME.RSA, NAME.DSA or NAME.EC), by NAME; none for an unsigned jar.
std::vector<std::string> SignersIn(const ZipDirectory& directory) {
  std::vector<std::string> files, signers;
  for (const ZipEntry& member : directory.entries) {
    if (StartsWithName(member.name, "META-INF/") &&
        member.name.find('/', 9) == std::string::npos) {
      std::string name = member.name.substr(9);
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      files.push_back(name);
    }
  }
  for (const std::string& file : files) {
    if (!EndsWithName(file, ".SF")) continue;
    std::string signer = file.substr(0, file.size() - 3);
    for (const char* block : {".RSA", ".DSA", ".EC"}) {
      if (std::find(files.begin(), files.end(), signer + block) != files.end()) {
        signers.push_back(signer);
        break;
      }
    }
  }
  std::sort(signers.begin(), signers.end());
  return signers;
}

std::string DottedName(const std::string& resource) {
  std::string name = resource.substr(0, resource.size() - 6);  // without .class
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}

std::string SimpleName(const std::string& resource) {
  std::size_t slash = resource.find_last_of('/');
  return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

}  // namespace

struct ClassSearch::Jar {
  std::shared_ptr<const ZipDirectory> directory;
  JarManifest manifest;
  std::vector<std::string> signers;  // its signature files' names, when it is signed
  // Entry name -> its place in directory; the names are views of the
  // directory's, which does not change once read.
  std::unordered_map<std::string_view, std::size_t> index;
  std::vector<int> versions;  // of a multi-release jar, highest first
};

ClassSearch::ClassSearch(const std::vector<ClassPathEntry>& entries, const std::string& folder,
                         int featureRelease, std::size_t mostPlaces)
    : featureRelease_(featureRelease), mostPlaces_(mostPlaces) {
  for (std::size_t i = 0; i < entries.size(); ++i) AddEntry(entries[i], i, folder);
}

ClassSearch::~ClassSearch() = default;

// A place is followed once, and no more places than the bound.
bool ClassSearch::Admit(const std::string& local) {
  if (places_.size() >= mostPlaces_) {
    if (!overflowed_) {
      notLookedAt_.push_back("the jars and folders beyond the first " +
                             std::to_string(mostPlaces_) + " (the check follows no more)");
    }
    overflowed_ = true;
    complete_ = false;
    return false;
  }
  return !Seen(local);
}

bool ClassSearch::Seen(const std::string& local) {
  std::string key = NormalPath(local);
  for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return true;
  seen_.push_back(key);
  return false;
}

void ClassSearch::AddEntry(const ClassPathEntry& entry, std::size_t index,
                           const std::string& folder) {
  std::string shown = entry.path.empty() ? "." : entry.path;
  switch (entry.kind) {
    case EntryKind::Empty:
      AddFolder(folder, shown, index, "");
      break;
    case EntryKind::Folder:
      AddFolder(LocalPath(entry.path, folder), shown, index, "");
      break;
    case EntryKind::Archive:
      AddJar(LocalPath(entry.path, folder), shown, index, "", entry.directory);
      break;
    case EntryKind::Wildcard: {
      std::string local = LocalPath(entry.path, folder);
      // Java takes every name that ends in .jar, a folder so named too.
      for (const std::string& jar : entry.jars) {
        std::string jarLocal = local.substr(0, local.size() - 1) + jar;
        std::string jarShown = shown.substr(0, shown.size() - 1) + jar;
        if (IsFolder(jarLocal)) {
          AddFolder(jarLocal, jarShown, index, "");
        } else {
          AddJar(jarLocal, jarShown, index, "");
        }
      }
      break;
    }
    case EntryKind::NotChecked:
    case EntryKind::Unreachable:
      complete_ = false;
      notLookedAt_.push_back(entry.path);
      break;
    case EntryKind::Missing:
    case EntryKind::NotAnArchive:
      break;  // the runtime skips them
  }
}

void ClassSearch::AddFolder(const std::string& local, const std::string& shown, std::size_t entry,
                            const std::string& addedBy) {
  if (!Admit(local)) return;
  places_.push_back({local, shown, false, entry, addedBy});
  jars_.push_back(nullptr);
}

void ClassSearch::AddJar(const std::string& local, const std::string& shown, std::size_t entry,
                         const std::string& addedBy, std::shared_ptr<const ZipDirectory> known) {
  if (!Admit(local)) return;
  auto opened = std::make_shared<const FileZipSource>(local);
  const FileZipSource& source = *opened;
  auto jar = std::make_unique<Jar>();
  jar->directory = known != nullptr ? known
                                    : std::make_shared<const ZipDirectory>(ReadZipDirectory(source));
  if (!jar->directory->valid) {
    // An entry of the class path was looked at already; one that a
    // manifest adds is skipped by the runtime when it is no jar.
    if (!addedBy.empty()) {
      skipped_.push_back(addedBy + " names " + shown + " in its Class-Path, which is " +
                         (IsRegularFile(local) ? "no readable jar" : "not there"));
    }
    return;
  }
  std::size_t manifest = jar->directory->entries.size();
  for (std::size_t i = 0; i < jar->directory->entries.size(); ++i) {
    std::string_view name = jar->directory->entries[i].name;
    // An encrypted entry is one the runtime cannot read: as if not there.
    if ((jar->directory->entries[i].flags & kEncryptedFlag) != 0) continue;
    jar->index[name] = i;  // of a repeated name the last, as the runtime's zip reader
    if (manifest == jar->directory->entries.size() && SameName(jar->directory->entries[i].name, kManifestName)) {
      manifest = i;
    }
  }
  // The exact name first; only without it one in other letter case.
  auto exact = jar->index.find(std::string_view(kManifestName));
  if (exact != jar->index.end()) manifest = exact->second;
  JarManifest meta;
  if (manifest < jar->directory->entries.size()) {
    EntryData data = ReadEntry(source, jar->directory->entries[manifest], kMostManifestBytes);
    if (data.complete) meta = ReadJarManifest(data.bytes);
  }
  if (meta.multiRelease) {
    for (const ZipEntry& member : jar->directory->entries) {
      int version = VersionOfEntry(member.name);
      if (version > 0 && std::find(jar->versions.begin(), jar->versions.end(), version) ==
                             jar->versions.end()) {
        jar->versions.push_back(version);
      }
    }
    std::sort(jar->versions.rbegin(), jar->versions.rend());
  }
  std::string refused;
  if (meta.longLine != 0) {
    refused = "line " + std::to_string(meta.longLine) + " of its manifest is longer than " +
              std::to_string(kMostManifestLineBytes) + " bytes";
  }
  jar->manifest = meta;
  jar->signers = SignersIn(*jar->directory);
  for (const auto& named : jar->index) firstJar_.emplace(named.first, places_.size());
  open_.Keep(places_.size(), std::move(opened));
  places_.push_back({local, shown, true, entry, addedBy, refused});
  jars_.push_back(std::move(jar));

  // What the manifest adds comes right after the jar, each in turn followed
  // by what its own manifest adds.
  std::string localFolder = SplitPath(local).folder;
  std::string shownFolder = SplitPath(shown).folder;
  for (const std::string& written : meta.classPath) {
    std::string path = PercentDecoded(written);
    if (path.compare(0, 5, "file:") == 0) path = path.substr(5);
    // Another scheme, or a drive letter, which the runtime reads as one.
    if (path.find(':') != std::string::npos) {
      skipped_.push_back(shown + " names " + written + " in its Class-Path, which the Java "
                         "runtime does not follow (not a path relative to the jar)");
      continue;
    }
    bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    std::string newLocal = absolute ? path : LocalPath(path, localFolder.empty() ? "." : localFolder);
    std::string newShown = WithBackslashes(
        absolute || shownFolder.empty() ? path : shownFolder + "\\" + path);
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
      AddFolder(newLocal, newShown, entry, shown);
    } else {
      AddJar(newLocal, newShown, entry, shown);
    }
  }
}

ClassCopy ClassSearch::Find(std::string_view internalName, std::size_t from) const {
  std::string resource = std::string(internalName) + ".class";
  // The first jar that holds the entry itself, looked up once: from there
  // on only folders and multi-release jars need a look of their own.
  auto holder = firstJar_.find(resource);
  std::size_t first = holder == firstJar_.end() ? places_.size() : holder->second;
  bool fromFirst = from <= first;
  for (std::size_t i = from; i < places_.size(); ++i) {
    const Jar* jar = jars_[i].get();
    if (jar == nullptr) {
      if (IsRegularFile(LocalPath(resource, places_[i].local))) return {true, i, resource};
      continue;
    }
    for (int version : jar->versions) {
      if (featureRelease_ != 0 && (featureRelease_ < 9 || version > featureRelease_)) continue;
      std::string versioned = kVersionsFolder + std::to_string(version) + "/" + resource;
      if (jar->index.count(versioned) != 0) return {true, i, versioned};
    }
    if (fromFirst ? i == first : jar->index.count(resource) != 0) return {true, i, resource};
  }
  return {};
}

const EntryAttributes* ClassSearch::SignedEntry(const ClassCopy& copy,
                                                std::vector<std::string>* signers) const {
  const Jar* jar = jars_[copy.place].get();
  if (jar == nullptr || jar->signers.empty()) return nullptr;
  auto entry = jar->manifest.entries.find(copy.resource);
  if (entry == jar->manifest.entries.end() || entry->second.digests.empty()) return nullptr;
  *signers = jar->signers;
  return &entry->second;
}

const JarManifest* ClassSearch::ManifestOf(std::size_t place) const {
  return jars_[place] != nullptr ? &jars_[place]->manifest : nullptr;
}

EntryData ClassSearch::Read(const ClassCopy& copy) const {
  EntryData data;
  const ClassPlace& place = places_[copy.place];
  const Jar* jar = jars_[copy.place].get();
  if (jar == nullptr) {
    std::string bytes = FileStart(LocalPath(copy.resource, place.local), kMostClassFileBytes + 1);
    if (bytes.size() > kMostClassFileBytes) {
      data.problem = "it is larger than " + std::to_string(kMostClassFileBytes >> 20) + " MiB";
    } else {
      data.complete = true;
      data.bytes = std::move(bytes);
    }
    return data;
  }
  std::shared_ptr<const FileZipSource> source = open_.Source(copy.place, place.local);
  return ReadEntry(*source, jar->directory->entries[jar->index.at(copy.resource)],
                   kMostClassFileBytes);
}

// A jar a reader still holds stays open for it when the rest are let go.
std::shared_ptr<const FileZipSource> OpenJars::Source(std::size_t place, const std::string& local) {
  std::lock_guard<std::mutex> hold(lock_);
  auto known = open_.find(place);
  if (known != open_.end()) return known->second;
  if (open_.size() >= kMostOpenJars) open_.clear();
  return open_.emplace(place, std::make_shared<const FileZipSource>(local)).first->second;
}

void OpenJars::CloseAll() {
  std::lock_guard<std::mutex> hold(lock_);
  open_.clear();
}

void OpenJars::Keep(std::size_t place, std::shared_ptr<const FileZipSource> source) {
  std::lock_guard<std::mutex> hold(lock_);
  if (open_.size() >= kMostOpenJars) open_.clear();
  open_[place] = std::move(source);
}

std::vector<NearClass> ClassSearch::NearNames(const std::string& internalName) const {
  std::string wanted = DottedName(internalName + ".class");
  std::string simple = SimpleName(internalName + ".class");
  std::vector<NearClass> near;
  auto consider = [&](const std::string& resource, std::size_t place) {
    if (!EndsWithName(resource, ".class") || resource.compare(0, 9, "META-INF/") == 0) return;
    std::string name = DottedName(resource);
    std::size_t distance = NameDistance(name, wanted);
    if (distance > kMostNameEdits) {
      if (SimpleName(resource) != simple) return;
      distance = kMostNameEdits + 1;  // the same class in another package
    }
    near.push_back({name, places_[place].shown, distance});
  };
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (jars_[i] != nullptr) {
      for (const ZipEntry& member : jars_[i]->directory->entries) consider(member.name, i);
      continue;
    }
    // A folder's classes, as far as a bounded walk reaches.
    for (const std::string& relative : FilesBelow(places_[i].local, kMostFolderEntriesWalked)) {
      consider(relative, i);
    }
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const NearClass& a, const NearClass& b) { return a.distance < b.distance; });
  if (near.size() > kMostNearClasses) near.resize(kMostNearClasses);
  return near;
}

}  // namespace brindoka
