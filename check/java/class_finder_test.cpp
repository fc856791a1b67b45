#include "check/java/class_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

using testing::Archive;

// An application's folder with the class a.b.C in each place the finder
// must offer, or must not: each case is one rule of the finder.
TEST(ClassFinder, OffersWhereTheClassIsAndNothingElse) {
  testing::ScratchDirectory dir;
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    dir.Write(name, bytes);
  };
  write("Brindoka.Ini", "[Config]\n");
  write("a/b/C.class", "x");                  // at its package's path in the folder itself
  write("classes/a/b/C.class", "x");          // in a class folder
  write("build/xa/b/C.class", "x");           // its path's end, but not at a folder's boundary
  write("META-INF/a/b/C.class", "x");         // a jar's metadata copied out: no class folder
  write("z.jar", Archive({{"a/b/C.class", "x"}}));
  write("lib/deep/d.jar", Archive({{"a/b/C.class", "x"}}));
  write("meta.jar", Archive({{"META-INF/versions/9/a/b/C.class", "x"}, {"META-INF/a/b/D.class", "x"}}));
  std::string locked = Archive({{"a/b/C.class", "x"}});
  locked[locked.find("PK\x01\x02") + 8] |= 1;  // encrypted: the runtime cannot read it
  write("locked.jar", locked);
  write("other/Brindoka.Ini", "[Config]\n");  // another application's folder
  write("other/lib/app.jar", Archive({{"a/b/C.class", "x"}}));
  write("other/classes/a/b/C.class", "x");

  ClassFinder finder(dir.Path(), "Brindoka.Ini");
  EXPECT_EQ(finder.Holders("a/b/C"),
            (std::vector<std::string>{".", "classes", "z.jar", "lib\\deep\\d.jar"}));
  EXPECT_TRUE(finder.Holders("a/b/D").empty());
  EXPECT_TRUE(finder.Skipped().empty());

  // Without the launcher's file name nothing marks another application.
  ClassFinder everything(dir.Path());
  std::vector<std::string> all = everything.Holders("a/b/C");
  EXPECT_NE(std::find(all.begin(), all.end(), "other\\lib\\app.jar"), all.end());
}

}  // namespace
}  // namespace brindoka
