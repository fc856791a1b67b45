// The main section of a jar's META-INF/MANIFEST.MF as the Java runtime's
// class loader reads it: the `Class-Path:` attribute (the jars and folders
// it adds, space-separated, each relative to the jar's own folder) and
// `Multi-Release: true` (classes under META-INF/versions/N/ come first on a
// runtime of release N or later). Lines end in CR LF, LF or CR; a line that
// starts with one blank continues the one before; attribute names ignore
// letter case. Also what seals a package (Sealed:, in the main section or an
// entry's section) and the digests of a signed jar's entries (their
// sections' *-Digest attributes). A manifest is input from anywhere: it is
// read in one pass over bytes the caller has bounded, and only these
// attributes are kept.
#ifndef BRINDOKA_CHECK_FORMATS_JAR_MANIFEST_H
#define BRINDOKA_CHECK_FORMATS_JAR_MANIFEST_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brindoka {

// The longest line a manifest may hold, line end not counted: the runtime
// reads a line into 512 bytes with its end and refuses a manifest (and so
// every class of its jar) with a longer one.
constexpr std::size_t kMostManifestLineBytes = 511;

// What an entry's section of the manifest says of it: whether it seals a
// package (for a section named "com/example/") and the digests a signer
// recorded for it.
struct EntryAttributes {
  int sealed = -1;  // 1 Sealed: true, 0 Sealed: false, -1 not said
  std::vector<std::pair<std::string, std::string>> digests;  // "SHA-256", base64
};

struct JarManifest {
  std::vector<std::string> classPath;  // the entries of Class-Path, as written
  bool multiRelease = false;
  bool sealed = false;  // the main section's Sealed: true
  std::map<std::string, EntryAttributes> entries;  // by the section's Name
  // The first line longer than kMostManifestLineBytes, in any section
  // (1-based); 0 when none. The runtime then reads none of it.
  std::size_t longLine = 0;
};

JarManifest ReadJarManifest(const std::string& bytes);

// Whether the jar seals a package (its path: "com/example/"): its own
// section says so, else the main section.
bool SealsPackage(const JarManifest& manifest, const std::string& packagePath);

}  // namespace brindoka

#endif
