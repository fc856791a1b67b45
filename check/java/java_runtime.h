// The Java runtime the launcher's program belongs to: from the program's
// folder (...\bin\javaw.exe -> the folder above bin), the runtime's
// `release` file (JAVA_VERSION="17.0.2", IMPLEMENTOR="Eclipse Adoptium"),
// and from the program's own PE header whether it is 32- or 64-bit. What
// cannot be read is unknown, not an error. A runtime is whole when it has
// a VM (bin\server\jvm.dll or bin\client\jvm.dll; lib/server/libjvm.so
// natively; under jre\ in a JDK 8) and its classes (lib\modules, or
// lib\rt.jar up to Java 8): a folder copied half is not.
#ifndef BRINDOKA_CHECK_JAVA_JAVA_RUNTIME_H
#define BRINDOKA_CHECK_JAVA_JAVA_RUNTIME_H

#include <string>
#include <vector>

namespace brindoka {

struct JavaRuntime {
  std::string home;         // the folder above bin; empty when unknown
  std::string localHome;    // the same, where it is here
  std::string version;      // as the release file gives it; empty when unknown
  std::string vendor;       // IMPLEMENTOR; empty when unknown
  int featureRelease = 0;   // 1.8.0_381 -> 8, 17.0.2 -> 17; 0 when unknown
  int bits = 0;             // 32 or 64 from the PE header; 0 when unknown
  // The parts a whole runtime has that this one lacks ("bin\server\jvm.dll
  // or bin\client\jvm.dll"); empty when whole or when home is unknown.
  std::vector<std::string> missingParts;
};

// program: as the report shows it (home is taken from it); local: where
// it is here.
JavaRuntime DescribeRuntime(const std::string& program, const std::string& local);

// The feature release of a Java version string ("17.0.2", "21-ea",
// "1.8.0_381"); 0 when it is none: no number first, a sign, one that ends in
// letters, or more than four digits.
int FeatureRelease(const std::string& version);

}  // namespace brindoka

#endif
