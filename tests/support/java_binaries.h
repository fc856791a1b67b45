// Class files and module images written byte by byte, for the tests and
// benchmarks of what the check reads from them: layouts of tens of
// thousands of classes in a moment, and images damaged on purpose. javac
// and the JDK's own image are used wherever a real one shows the case.
#ifndef BRINDOKA_TESTS_SUPPORT_JAVA_BINARIES_H
#define BRINDOKA_TESTS_SUPPORT_JAVA_BINARIES_H

#include <string>
#include <vector>

namespace brindoka::testing {

// A class file (Java 8) declaring `name` (internal form) with superclass
// `super`, whose constant pool names `references`, and whose static
// initialiser creates an object of each class of `initialises`, and has a
// handler for each class of `catches`.
std::string ClassBytes(const std::string& name, const std::string& super,
                       const std::vector<std::string>& references,
                       const std::vector<std::string>& initialises = {},
                       const std::vector<std::string>& catches = {});

// A module image's index and nothing more (the resources' bytes are never
// read by the check): each resource as module and path, java.base and
// java/lang/Object.class. bigEndian: written as a big-endian machine does.
struct ImageResource {
  std::string module;
  std::string path;
};
std::string ModuleImageBytes(const std::vector<ImageResource>& resources, bool bigEndian = false);

}  // namespace brindoka::testing

#endif
