#include "check/formats/module_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/java_binaries.h"
#include "tests/support/test_jars.h"

namespace brindoka {
namespace {

using testing::ImageResource;
using testing::ModuleImageBytes;

// The index of an image as the check reads it: its size from the header,
// then that many bytes.
ModuleImage IndexOf(const std::string& file) {
  std::string problem;
  std::uint64_t size = ModuleImageIndexBytes(file.substr(0, kModuleImageHeaderBytes), &problem);
  if (size == 0 || size > file.size()) {
    ModuleImage refused;
    refused.problem = problem.empty() ? "larger than the file" : problem;
    return refused;
  }
  return ReadModuleImage(file.substr(0, static_cast<std::size_t>(size)), 1000000);
}

std::string ModuleOf(const ModuleImage& image, const std::string& name) {
  for (const ModuleImageClass& c : image.classes) {
    if (image.Names(c, name)) return image.modules[c.module];
  }
  return "";
}

// The first bytes of a file (the JDK's image is over 100 MiB; its index
// a few).
std::string FileStartBytes(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// The JDK's own image, as the JDK that built the tests wrote it.
TEST(ModuleImage, ReadsTheJdksOwnImage) {
  std::string path = std::string(BRINDOKA_JDK_HOME) + "/lib/modules";
  std::string problem;
  std::uint64_t size =
      ModuleImageIndexBytes(FileStartBytes(path, kModuleImageHeaderBytes), &problem);
  ASSERT_GT(size, 100000u) << problem;
  std::string file = FileStartBytes(path, static_cast<std::size_t>(size));
  ModuleImage image = IndexOf(file);
  ASSERT_TRUE(image.valid) << image.problem;
  EXPECT_GT(image.classes.size(), 20000u);
  EXPECT_TRUE(image.allKept);
  EXPECT_EQ(ModuleOf(image, "java/lang/String"), "java.base");
  EXPECT_EQ(ModuleOf(image, "java/util/Map$Entry"), "java.base");
  EXPECT_EQ(ModuleOf(image, "javax/swing/JFrame"), "java.desktop");
  EXPECT_EQ(ModuleOf(image, "org/w3c/dom/Document"), "java.xml");
  EXPECT_EQ(ModuleOf(image, "javax/activation/DataHandler"), "");  // Java 11 removed it
  EXPECT_EQ(ModuleOf(image, "module-info"), "");  // no class of a package
  ModuleImage few = ReadModuleImage(file, 100);
  EXPECT_TRUE(few.valid);
  EXPECT_EQ(few.classes.size(), 100u);
  EXPECT_FALSE(few.allKept);
}

TEST(ModuleImage, EitherByteOrder) {
  std::vector<ImageResource> resources = {{"java.base", "java/lang/Object.class"},
                                          {"java.base", "META-INF/services/x.Provider"},
                                          {"java.activation", "javax/activation/DataHandler.class"}};
  for (bool big : {false, true}) {
    ModuleImage image = IndexOf(ModuleImageBytes(resources, big));
    ASSERT_TRUE(image.valid) << image.problem;
    ASSERT_EQ(image.classes.size(), 2u);
    EXPECT_EQ(image.modules[image.classes[1].module], "java.activation");
    EXPECT_EQ(image.NameOf(image.classes[1]), "javax/activation/DataHandler");
  }
}

// A damaged image is refused with its reason, whatever part is damaged;
// nothing is read outside the bytes (the sanitizers and the fuzzer see to
// the rest).
TEST(ModuleImage, DamagedImagesAreRefused) {
  const std::string good = ModuleImageBytes({{"java.base", "java/lang/Object.class"}});
  const std::size_t offsets = kModuleImageHeaderBytes + 4, locations = offsets + 4;
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string damaged = good;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
  };
  struct Case {
    std::string bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"", "does not start as a module image"},
      {good.substr(0, 20), "header is cut short"},
      {with(0, "\xca\xfe\xba\xbe"), "does not start as a module image"},
      {with(4, std::string("\x00\x00\x02\x00", 4)), "version 2.0"},
      {good.substr(0, good.size() - 1), "cut short"},
      {with(offsets, "\xff\xff\xff\x7f"), "outside the locations"},
      {with(locations, "\x48"), "location is damaged"},            // kind 9
      {with(locations + 1, "\x7f\xff\xff\xff"), "outside its table"},  // a module's string
      {with(locations + 11, "\x7f\xff\xff\xff"), "outside its table"},  // a class's base name
  };
  for (const Case& c : cases) {
    ModuleImage image = c.bytes.size() >= kModuleImageHeaderBytes
                            ? ReadModuleImage(c.bytes, 100)
                            : IndexOf(c.bytes);
    EXPECT_FALSE(image.valid) << c.says;
    EXPECT_NE(image.problem.find(c.says), std::string::npos) << image.problem;
    EXPECT_TRUE(image.classes.empty());
  }
}

}  // namespace
}  // namespace brindoka
