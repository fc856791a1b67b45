/*
 * Answers whether the Java runtime itself holds a class, so such a class is not looked for on the
 * class path. The constructor picks one source and reads it once: the module image index when
 * lib\modules exists, else rt.jar with the other jars of lib and lib\ext, else nothing, leaving a
 * reason in whyNot_. Image classes are kept as indices sorted by name hash, and jar classes as a
 * set of names. Holds consults whichever was filled, and without either it falls back on the
 * package table of PlatformHolds.
 */
#include "check/java/runtime_classes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "check/base/limits.h"
#include "check/formats/module_image.h"
#include "check/formats/zip_directory.h"
#include "check/java/class_path.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

// Packages of the Java platform: the runtime's own classes, never looked
// for on the class path. `until` is the last release that held the package
// (0: every release does); Java 11 dropped Java EE's and CORBA's. The
// longest prefix that matches decides.
struct PlatformPackage {
  const char* prefix;
  int until;
};
// The table is searched whole and the longest matching prefix wins, so order does not matter:
// "javax/annotation/processing/Processor" matches "javax/annotation/" (until 10) and
// "javax/annotation/processing/" (until 0), and the longer one makes it held on every release.
constexpr PlatformPackage kPlatformPackages[] = {
    {"java/", 0}, {"jdk/", 0}, {"sun/", 0}, {"com/sun/", 0}, {"org/w3c/dom/", 0},
    {"org/xml/sax/", 0}, {"org/ietf/jgss/", 0}, {"netscape/javascript/", 0},
    {"javax/accessibility/", 0}, {"javax/annotation/processing/", 0}, {"javax/crypto/", 0},
    {"javax/imageio/", 0}, {"javax/lang/model/", 0}, {"javax/management/", 0},
    {"javax/naming/", 0}, {"javax/net/", 0}, {"javax/print/", 0}, {"javax/rmi/ssl/", 0},
    {"javax/script/", 0}, {"javax/security/", 0}, {"javax/smartcardio/", 0},
    {"javax/sound/", 0}, {"javax/sql/", 0}, {"javax/swing/", 0}, {"javax/tools/", 0},
    {"javax/transaction/xa/", 0}, {"javax/xml/", 0},
    // Dropped after Java 10.
    {"javax/activation/", 10}, {"javax/annotation/", 10}, {"javax/jws/", 10},
    {"javax/xml/bind/", 10}, {"javax/xml/ws/", 10}, {"javax/xml/soap/", 10},
    {"javax/transaction/", 10}, {"javax/activity/", 10}, {"javax/rmi/", 10},
    {"org/omg/", 10},
};

// The modules Java 9 and 10 hold but do not resolve for the class path by
// default (they were deprecated for removal, and Java 11 removed them).
bool UnresolvedByDefault(const std::string& module, int featureRelease) {
  static const char* const kJavaEeModules[] = {"java.activation", "java.corba",
                                               "java.transaction", "java.xml.bind",
                                               "java.xml.ws", "java.xml.ws.annotation"};
  // Only releases 9 and 10 skip these modules; an unknown release (0) skips nothing.
  if (featureRelease != 9 && featureRelease != 10) return false;
  return std::any_of(std::begin(kJavaEeModules), std::end(kJavaEeModules),
                     [&](const char* m) { return module == m; });
}

// FNV-1a, continued from seed: a name's hash is its parts' in turn.
std::uint64_t NameHash(std::string_view part, std::uint64_t seed = 0xcbf29ce484222325ull) {
  // Bytes are folded onto the seed one at a time, so hashing "java/lang", then "/", then "String",
  // each result seeding the next, equals hashing "java/lang/String" at once.
  for (unsigned char c : part) seed = (seed ^ c) * 0x100000001b3ull;
  return seed;
}

const char kClassSuffix[] = ".class";

bool IsClassEntry(const std::string& name) {
  // At least one character must precede the suffix: "java/lang/String.class" qualifies, a bare
  // ".class" does not.
  return name.size() > 6 && name.compare(name.size() - 6, 6, kClassSuffix) == 0;
}

}  // namespace

int PlatformHolds(std::string_view internalName, int featureRelease) {
  const PlatformPackage* best = nullptr;
  for (const PlatformPackage& package : kPlatformPackages) {
    std::size_t length = std::strlen(package.prefix);
    if (internalName.compare(0, length, package.prefix) == 0 &&
        (best == nullptr || length > std::strlen(best->prefix))) {
      best = &package;
    }
  }
  if (best == nullptr) return 0;
  if (best->until == 0) return 1;
  // For "javax/xml/bind/JAXBContext", "javax/xml/bind/" (until 10) beats "javax/xml/" (until 0):
  // release 8 gives 1, release 11 gives 0, release 0 gives -1.
  if (featureRelease == 0) return -1;
  return featureRelease <= best->until ? 1 : 0;
}

RuntimeClasses::RuntimeClasses(const std::string& localHome, int featureRelease)
    : featureRelease_(featureRelease) {
  if (localHome.empty()) {
    whyNot_ = "the Java runtime is not known";
    return;
  }
  // The module image is tried first; a runtime that has one is read only from it.
  std::string image = LocalPath("lib\\modules", localHome);
  if (IsRegularFile(image)) {
    ReadModuleImageAt(image);
    return;
  }
  // rt.jar is looked for in lib, then jre\lib; the first folder that holds it is read.
  for (const char* lib : {"lib", "jre\\lib"}) {
    std::string folder = LocalPath(lib, localHome);
    if (IsRegularFile(LocalPath("rt.jar", folder))) {
      ReadJars(folder);
      return;
    }
  }
  whyNot_ = "the runtime holds neither lib\\modules nor lib\\rt.jar";
}

void RuntimeClasses::ReadModuleImageAt(const std::string& path) {
  OpenFile file(path);
  // problem starts as the reason the header could not be had; ModuleImageIndexBytes may replace
  // it, and a failed header read leaves size 0 so that reason is reported.
  std::string header(kModuleImageHeaderBytes, '\0');
  std::string problem = file.IsOpen() ? "it is shorter than a module image's header"
                                      : "it cannot be opened";
  std::uint64_t size = 0;
  if (file.IsOpen() && file.ReadAt(0, &header[0], header.size())) {
    size = ModuleImageIndexBytes(header, &problem);
  }
  // An index beyond the read bound or beyond the file is refused before any memory is taken for
  // it.
  if (size > kMostModuleIndexBytes || size > file.Size()) {
    problem = "its index is larger than the file or than the check reads";
    size = 0;
  }
  std::string index;
  if (size > 0) {
    index.resize(static_cast<std::size_t>(size));
    // The index is read from offset 0, header included, as one block; a short read falls back to
    // size 0.
    if (!file.ReadAt(0, &index[0], index.size())) size = 0;
  }
  ModuleImage read = size > 0 ? ReadModuleImage(index, kMostRuntimeClasses) : ModuleImage{};
  if (!read.valid) {
    // Once the index was read, the parser's own problem explains the failure; otherwise the reason
    // gathered before it.
    whyNot_ = "lib\\modules cannot be read: " + (size > 0 ? read.problem : problem);
    return;
  }
  std::vector<bool> skip;
  for (const std::string& module : read.modules) {
    skip.push_back(UnresolvedByDefault(module, featureRelease_));
  }
  allKept_ = read.allKept;
  image_ = std::move(read);
  byHash_.reserve(image_.classes.size());
  for (std::size_t i = 0; i < image_.classes.size(); ++i) {
    const ModuleImageClass& c = image_.classes[i];
    // Classes of skipped modules get no hash entry, so Holds answers them as absent.
    if (skip[c.module]) continue;
    // Package, "/" and simple name hashed in sequence equal the hash of the whole internal name,
    // which is all Holds receives.
    std::uint64_t hash = NameHash(image_.SimpleNameOf(c), NameHash("/", NameHash(image_.PackageOf(c))));
    byHash_.push_back({hash, static_cast<std::uint32_t>(i)});
  }
  // Sorted by hash only, for equal_range in Holds; classes with equal hashes are told apart by the
  // full comparison there.
  std::sort(byHash_.begin(), byHash_.end());
  read_ = true;
  source_ = "lib\\modules" + KeptNote();
}

void RuntimeClasses::ReadJars(const std::string& lib) {
  // rt.jar first: a damaged one means the runtime's classes are not known.
  std::vector<std::string> jars = {lib + kFolderSeparator + "rt.jar"};
  // lib first, then lib\ext; rt.jar of lib is passed over here because it already stands first.
  for (const std::string& folder : {lib, lib + kFolderSeparator + "ext"}) {
    for (const std::string& name : JarsOf(folder)) {
      if (folder != lib || name != "rt.jar") jars.push_back(folder + kFolderSeparator + name);
    }
  }
  for (const std::string& jar : jars) {
    FileZipSource source(jar);
    ZipDirectory directory = ReadZipDirectory(source);
    // Only the first jar, told by its address, ends the read; a later unreadable jar adds no
    // classes. read_ stays false, so Holds falls back on the package table.
    if (!directory.valid && &jar == &jars.front()) {
      whyNot_ = "lib\\rt.jar cannot be read: " + directory.problem;
      classes_.clear();
      return;
    }
    for (const ZipEntry& entry : directory.entries) {
      if (!IsClassEntry(entry.name)) continue;
      // Past the bound each further class entry only clears allKept_, turning later misses into
      // NotChecked.
      if (classes_.size() >= kMostRuntimeClasses) {
        allKept_ = false;
        continue;
      }
      // Stored without ".class", in the internal form Holds receives.
      classes_.insert(entry.name.substr(0, entry.name.size() - 6));
    }
  }
  read_ = true;
  // With 8 jars this reads "lib\rt.jar and 7 more jars of lib and lib\ext".
  source_ = "lib\\rt.jar" + (jars.size() > 1 ? " and " + std::to_string(jars.size() - 1) +
                                                   " more jars of lib and lib\\ext"
                                             : std::string()) + KeptNote();
}

std::string RuntimeClasses::KeptNote() const {
  return allKept_ ? "" : ", its first " + std::to_string(kMostRuntimeClasses) +
                         " classes; the rest not checked";
}

RuntimeClasses::Answer RuntimeClasses::Holds(std::string_view internalName) const {
  Answer absent = allKept_ ? Answer::No : Answer::NotChecked;
  if (read_ && !byHash_.empty()) {
    // Hashed's operator< compares hashes only, so the probe's index 0 plays no part; each hash
    // match is confirmed by comparing the whole name.
    auto range = std::equal_range(byHash_.begin(), byHash_.end(), Hashed{NameHash(internalName), 0});
    for (auto at = range.first; at != range.second; ++at) {
      if (image_.Names(image_.classes[at->index], internalName)) return Answer::Yes;
    }
    return absent;
  }
  // When read but with no hash entries, the name set decides; when unread, a package-table 0 gives
  // No, while 1 and -1 give NotChecked.
  if (read_) return classes_.count(std::string(internalName)) > 0 ? Answer::Yes : absent;
  // Not read: a package no release holds, or one this release dropped, is
  // known to be absent; the platform's others are not checked.
  return PlatformHolds(internalName, featureRelease_) == 0 ? Answer::No : Answer::NotChecked;
}

}  // namespace brindoka
