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

#include <string>
#include <vector>

namespace brindoka {

struct JarManifest {
  std::vector<std::string> classPath;  // the entries of Class-Path, as written
  bool multiRelease = false;
};

JarManifest ReadJarManifest(const std::string& bytes);

}  // namespace brindoka

#endif
