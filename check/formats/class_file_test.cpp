#include "check/formats/class_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_jars.h"

namespace brindoka {
namespace {

std::string MainClassBytes() { return testing::FileBytes(testing::TestJar(testing::kMainClassFile)); }

TEST(ClassFile, ReadsWhatJavacWrote) {
  ClassFile file = ReadClassFile(MainClassBytes());
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.majorVersion, 52);
  EXPECT_EQ(JavaReleaseOf(file.majorVersion), 8);
  EXPECT_EQ(file.name, "com/example/client/Main");
  EXPECT_EQ(file.superName, "java/lang/Object");
  EXPECT_TRUE(file.interfaces.empty());
  bool main = false;
  for (const ClassMethod& m : file.methods) {
    main = main || (m.name == "main" && m.descriptor == "([Ljava/lang/String;)V" &&
                    m.access == (kAccessPublic | kAccessStatic));
  }
  EXPECT_TRUE(main);
}

// Every prefix of a class file, and one byte more, is refused, never read
// past its end.
TEST(ClassFile, EveryTruncationAndTrailingBytesAreRefused) {
  std::string bytes = MainClassBytes();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ClassFile file = ReadClassFile(bytes.substr(0, length));
    EXPECT_FALSE(file.valid) << length;
    EXPECT_FALSE(file.problem.empty()) << length;
  }
  EXPECT_NE(ReadClassFile(bytes + '\0').problem.find("after its end"), std::string::npos);
  std::string wrongTag = bytes;
  wrongTag[10] = 2;  // the first constant pool entry's tag: none has 2
  EXPECT_NE(ReadClassFile(wrongTag).problem.find("unknown tag 2"), std::string::npos);
}

TEST(ClassFile, ClassesADescriptorNames) {
  struct Case {
    const char* descriptor;
    std::vector<std::string> classes;
  };
  const std::vector<Case> cases = {
      {"([Ljava/lang/String;)V", {"java/lang/String"}},
      {"(IJ[[Lcom/a/B;Z)Lcom/a/C;", {"com/a/B", "com/a/C"}},
      {"()V", {}},
      {"(Lbroken", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassesInDescriptor(c.descriptor), c.classes) << c.descriptor;
}

// What Java makes of a class file's version, said one way everywhere.
TEST(ClassFile, VersionsAsJavaTakesThem) {
  struct Case {
    std::uint16_t major, minor;
    const char* said;
  };
  const Case cases[] = {
      {52, 0, "compiled for Java 8"},
      {52, 3, "compiled for Java 8"},  // before Java 12 any minor loads
      {45, 3, "compiled for Java 1"},
      {61, 0xFFFF, "compiled for Java 17 with preview features"},
      {61, 1, "whose class file version 61.1 is invalid"},
      {44, 0, "whose class file version 44.0 is invalid"},
      {0, 0, "whose class file version 0.0 is invalid"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeVersion(c.major, c.minor), c.said);
}

}  // namespace
}  // namespace brindoka
