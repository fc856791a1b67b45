// The jars and class folders built for the tests by the JDK's javac and jar
// (cmake/test_jars.cmake), and reading a file whole.
#ifndef BRINDOKA_TESTS_SUPPORT_TEST_JARS_H
#define BRINDOKA_TESTS_SUPPORT_TEST_JARS_H

#include <fstream>
#include <iterator>
#include <string>

namespace brindoka {
namespace testing {

// com.example.client.Main as javac built it for Java 8.
constexpr const char* kMainClassFile = "classes8/com/example/client/Main.class";

// A test jar or class folder by its name: "app8.jar", "classes8".
inline std::string TestJar(const std::string& name) {
  return std::string(BRINDOKA_TEST_JARS) + "/" + name;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing
}  // namespace brindoka

#endif
