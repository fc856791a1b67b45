// The main section of a jar's META-INF/MANIFEST.MF as the Java runtime's
// class loader reads it: the `Class-Path:` attribute (the jars and folders
// it adds, space-separated, each relative to the jar's own folder) and
// `Multi-Release: true` (classes under META-INF/versions/N/ come first on a
// runtime of release N or later). Lines end in CR LF, LF or CR; a line that
// starts with one blank continues the one before; attribute names ignore
// letter case. A manifest is input from anywhere: it is read in one pass over
// bytes the caller has bounded, and only these two attributes are kept.
#ifndef BRINDOKA_CHECK_FORMATS_JAR_MANIFEST_H
#define BRINDOKA_CHECK_FORMATS_JAR_MANIFEST_H

#include <cstddef>
#include <string>
#include <vector>

namespace brindoka {

// The longest line a manifest may hold, line end not counted: the runtime
// reads a line into 512 bytes with its end and refuses a manifest (and so
// every class of its jar) with a longer one.
constexpr std::size_t kMostManifestLineBytes = 511;

struct JarManifest {
  std::vector<std::string> classPath;  // the entries of Class-Path, as written
  bool multiRelease = false;
  // The first line longer than kMostManifestLineBytes, in any section
  // (1-based); 0 when none. The runtime then reads none of it.
  std::size_t longLine = 0;
};

JarManifest ReadJarManifest(const std::string& bytes);

}  // namespace brindoka

#endif
