// For the class path's and the main class's tests: a folder the launcher
// would start in, with real jars and classes and damaged files.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_PATH_FOLDER_H
#define BRINDOKA_CHECK_JAVA_CLASS_PATH_FOLDER_H

#include <filesystem>
#include <string>

#include "tests/support/scratch_files.h"
#include "tests/support/test_jars.h"

namespace brindoka {

class ClassPathFolder {
 public:
  ClassPathFolder() {
    namespace fs = std::filesystem;
    using testing::TestJar;
    fs::create_directories(dir.File("lib"));
    fs::create_directories(dir.File("empty"));
    fs::copy_file(TestJar("app8.jar"), dir.File("lib/app8.jar"));
    fs::copy_file(TestJar("other.jar"), dir.File("lib/OTHER.JAR"));
    fs::copy_file(TestJar("app17.jar"), dir.File("app17.jar"));
    fs::copy(TestJar("classes8"), dir.File("classes8"), fs::copy_options::recursive);
    dir.Write("lib/notes.txt", "not a jar");
    dir.Write("zero.jar", "");
    std::string jar = testing::FileBytes(TestJar("app8.jar"));
    dir.Write("truncated.jar", jar.substr(0, jar.size() - 30));
  }
  testing::ScratchDirectory dir;
};

}  // namespace brindoka

#endif
