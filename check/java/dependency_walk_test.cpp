#include "check/java/dependency_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "check/base/limits.h"
#include "check/java/main_class.h"
#include "tests/support/java_binaries.h"
#include "tests/support/scratch_files.h"
#include "tests/support/zip_archive.h"

namespace brindoka {
namespace {

using testing::Archive;
using testing::ClassBytes;

// An application in the shape of the launcher's: its own jar and a jar per
// library. The main class's static initialiser creates a logger; mail needs
// the activation framework; the XML parser has an optional part that names
// a class none of the jars holds, which nothing reaches.
struct Application {
  Application() {
    Jar("app.jar", {{"app/Main", "java/lang/Object", {"app/Mailer", "app/Xml"}, {"lib/Log"}},
                    {"app/Mailer", "java/lang/Object", {"mail/Message"}, {}},
                    {"app/Xml", "java/lang/Object", {"xml/Parser"}, {}}});
    Jar("log.jar", {{"lib/Log", "java/lang/Object", {"lib/LogImpl"}, {}},
                    {"lib/LogImpl", "java/lang/Object", {}, {}}});
    Jar("mail.jar", {{"mail/Message", "java/lang/Object", {"act/DataHandler"}, {}}});
    Jar("act.jar", {{"act/DataHandler", "java/lang/Object", {}, {}}});
    Jar("xml.jar", {{"xml/Parser", "java/lang/Object", {}, {}},
                    {"xml/Unused", "java/lang/Object", {"servlet/Servlet"}, {}}});
  }
  struct Class {
    std::string name, super;
    std::vector<std::string> references, initialises;
  };
  void Jar(const std::string& name, const std::vector<Class>& classes) {
    std::vector<testing::Member> members;
    for (const Class& c : classes) {
      members.push_back({c.name + ".class", ClassBytes(c.name, c.super, c.references, c.initialises), true});
    }
    dir.Write(name, Archive(members));
  }
  Dependencies Walk(const std::vector<std::string>& jars, const std::string& runtimeHome,
                    int release = 17) const {
    std::vector<ClassPathEntry> entries;
    for (const std::string& jar : jars) entries.push_back(InspectEntry(jar, dir.Path()));
    ClassWorld world(entries, dir.Path(), runtimeHome, release);
    return WalkDependencies("app/Main", &world);
  }
  testing::ScratchDirectory dir;
};

std::map<std::string, bool> MissingOf(const Dependencies& d) {
  std::map<std::string, bool> missing;
  for (const MissingClass& m : d.missing) missing[m.name + " by " + m.neededBy] = m.atStart;
  return missing;
}

TEST(DependencyWalk, WhatEachLayoutMisses) {
  Application app;
  const std::vector<std::string> all = {"app.jar", "log.jar", "mail.jar", "act.jar", "xml.jar"};
  auto without = [&](const std::string& jar) {
    std::vector<std::string> jars;
    for (const std::string& j : all) {
      if (j != jar) jars.push_back(j);
    }
    return jars;
  };
  struct Case {
    std::vector<std::string> jars;
    std::map<std::string, bool> missing;  // "name by neededBy" -> at the start
  };
  const std::vector<Case> cases = {
      {all, {}},  // xml/Unused's servlet/Servlet is never reached
      {without("act.jar"), {{"act/DataHandler by mail/Message", false}}},
      {without("mail.jar"), {{"mail/Message by app/Mailer", false}}},
      {without("log.jar"), {{"lib/Log by app/Main", true}}},  // its initialiser runs before main
      {without("xml.jar"), {{"xml/Parser by app/Xml", false}}},
      {{"app.jar"},
       {{"lib/Log by app/Main", true}, {"mail/Message by app/Mailer", false},
        {"xml/Parser by app/Xml", false}}},
  };
  for (const Case& c : cases) {
    Dependencies d = app.Walk(c.jars, BRINDOKA_JDK_HOME);
    EXPECT_TRUE(d.walked);
    EXPECT_TRUE(d.complete);
    EXPECT_TRUE(d.platformChecked) << d.platformNotChecked;
    EXPECT_EQ(MissingOf(d), c.missing) << c.jars.size() << " jars";
    EXPECT_TRUE(d.damaged.empty());
  }
  Dependencies whole = app.Walk(all, BRINDOKA_JDK_HOME);
  EXPECT_EQ(whole.classesRead, 8u);
  EXPECT_EQ(whole.runtimeClasses, 1u);  // java/lang/Object
  EXPECT_EQ(whole.classesReached, 9u);
}

// One world serves the main class's loading, the walk and the start's
// model: each class file is read and parsed once, whoever asks first.
TEST(DependencyWalk, EachClassFileIsReadOnce) {
  Application app;
  std::vector<ClassPathEntry> entries;
  for (const char* jar : {"app.jar", "log.jar", "mail.jar", "act.jar", "xml.jar"}) {
    entries.push_back(InspectEntry(jar, app.dir.Path()));
  }
  ClassWorld world(entries, app.dir.Path(), BRINDOKA_JDK_HOME, 17);
  MainClass main = FindMainClass("app.Main", &world);
  ASSERT_TRUE(main.found);
  EXPECT_EQ(world.ClassFilesRead(), 1u);
  Dependencies d = WalkDependencies("app/Main", &world);
  EXPECT_EQ(d.classesRead, 8u);
  EXPECT_EQ(world.ClassFilesRead(), 8u);
  EXPECT_EQ(FindMainClass("app.Main", &world).found, true);  // asked again: read already
  EXPECT_EQ(world.ClassFilesRead(), 8u);
}

// What is needed before main runs, rule by rule: each case breaks when its
// rule of the model does. Classes are named by what they are to the start.
TEST(DependencyWalk, WhatTheStartNeeds) {
  struct Class {
    std::string name, super;
    std::vector<std::string> initialises, catches;
  };
  struct Case {
    const char* rule;
    std::vector<Class> app;  // app.jar; nothing else is on the class path
    std::map<std::string, bool> missing;  // "name by neededBy" -> at the start
    bool onlyByInitialisers;              // of the one at the start
  };
  const std::vector<Case> cases = {
      {"a superclass's static initialiser runs before main",
       {{"app/Main", "app/Base", {}, {}}, {"app/Base", "java/lang/Object", {"lib/Log"}, {}}},
       {{"lib/Log by app/Base", true}}, true},
      {"the types an initialised class catches are loaded when it is linked",
       {{"app/Main", "java/lang/Object", {}, {"err/Oops"}}},
       {{"err/Oops by app/Main", true}}, false},
      {"a class an initialiser sets off is initialised in turn",
       {{"app/Main", "java/lang/Object", {"app/Log"}, {}},
        {"app/Log", "java/lang/Object", {"lib/Deep"}, {}}},
       {{"lib/Deep by app/Log", true}}, true},
      {"a class named but not initialised runs nothing",
       {{"app/Main", "java/lang/Object", {}, {}}, {"app/Base", "java/lang/Object", {"lib/Log"}, {}}},
       {{"lib/Log by app/Base", false}}, false},
  };
  for (const Case& c : cases) {
    testing::ScratchDirectory dir;
    std::vector<testing::Member> members;
    for (const Class& k : c.app) {
      // The main class names every other class of the case.
      std::vector<std::string> references = k.initialises;
      for (const Class& other : c.app) {
        if (k.name == "app/Main" && other.name != k.name) references.push_back(other.name);
      }
      members.push_back({k.name + ".class",
                         ClassBytes(k.name, k.super, references, k.initialises, k.catches), true});
    }
    dir.Write("app.jar", Archive(members));
    ClassWorld world({InspectEntry("app.jar", dir.Path())}, dir.Path(), BRINDOKA_JDK_HOME, 17);
    Dependencies d = WalkDependencies("app/Main", &world);
    EXPECT_EQ(MissingOf(d), c.missing) << c.rule;
    for (const MissingClass& m : d.missing) {
      if (m.atStart) {
        EXPECT_EQ(m.onlyByInitialisers, c.onlyByInitialisers) << c.rule;
      }
    }
  }
}

// A class in no place the check could read, while a place could not be
// looked at, may be there: undecided, never missing.
TEST(DependencyWalk, APlaceNotLookedAt) {
  Application app;
  std::vector<ClassPathEntry> entries = {InspectEntry("app.jar", app.dir.Path()),
                                         {"soap", 4, "Z:\\share\\log.jar", EntryKind::NotChecked, 0, {}, "", nullptr}};
  ClassWorld world(entries, app.dir.Path(), BRINDOKA_JDK_HOME, 17);
  Dependencies d = WalkDependencies("app/Main", &world);
  EXPECT_TRUE(d.missing.empty());
  EXPECT_EQ(d.undecided, (std::vector<std::string>{"lib.Log", "mail.Message", "xml.Parser"}));
  EXPECT_FALSE(d.complete);
  EXPECT_EQ(d.bound, WalkBound::PlacesNotLookedAt);
}

// Each bound of the world, lowered until the application reaches it: the
// walk stops there, is not complete, and says which bound stopped it (the
// report's words for it are the rules').
TEST(DependencyWalk, EachBoundIsSaid) {
  Application app;
  std::vector<ClassPathEntry> entries;
  for (const char* jar : {"app.jar", "log.jar", "mail.jar", "act.jar", "xml.jar"}) {
    entries.push_back(InspectEntry(jar, app.dir.Path()));
  }
  struct Case {
    ClassBounds bounds;
    WalkBound bound;
    std::size_t at;
    std::size_t read;
  };
  ClassBounds places, walked, reached;
  places.places = 2;  // app.jar and log.jar
  walked.walked = 3;
  reached.reached = 4;
  const std::vector<Case> cases = {
      {places, WalkBound::PlacesNotLookedAt, 0, 5},
      {walked, WalkBound::ClassesWalked, 3, 3},
      {reached, WalkBound::ClassesReached, 4, 3},
  };
  for (const Case& c : cases) {
    ClassWorld world(entries, app.dir.Path(), BRINDOKA_JDK_HOME, 17, c.bounds);
    Dependencies d = WalkDependencies("app/Main", &world);
    EXPECT_FALSE(d.complete) << c.at;
    EXPECT_EQ(d.bound, c.bound) << c.at;
    EXPECT_EQ(d.boundAt, c.at);
    EXPECT_EQ(d.classesRead, c.read) << c.at;
    EXPECT_TRUE(d.missing.empty()) << c.at << ": " << d.missing.front().name;
  }
  ClassWorld few(entries, app.dir.Path(), BRINDOKA_JDK_HOME, 17, places);
  EXPECT_EQ(few.Search().NotLookedAt(),
            std::vector<std::string>{"the jars and folders beyond the first 2 (the check follows no more)"});
}

// A copy Java would refuse is reported where it is, never followed.
TEST(DependencyWalk, DamagedCopies) {
  Application app;
  struct Case {
    std::string bytes;
    const char* says;
    RefusedCopy why;
  };
  std::string newer = ClassBytes("act/DataHandler", "java/lang/Object", {"gone/Class"});
  newer[7] = 65;  // Java 21
  std::string invalid = newer;
  invalid[7] = 61;
  invalid[5] = 1;  // 61.1: a minor Java 17 calls invalid
  const std::vector<Case> cases = {
      {"not a class", "CAFEBABE", RefusedCopy::NotAClassFile},
      {ClassBytes("act/Other", "java/lang/Object", {}), "act/Other", RefusedCopy::DeclaresAnother},
      {newer, "", RefusedCopy::NewerThanRuntime},
      {invalid, "", RefusedCopy::InvalidVersion},
  };
  for (const Case& c : cases) {
    app.dir.Write("act.jar", Archive({{"act/DataHandler.class", c.bytes}}));
    Dependencies d = app.Walk({"app.jar", "log.jar", "mail.jar", "act.jar"}, BRINDOKA_JDK_HOME);
    ASSERT_EQ(d.damaged.size(), 1u) << c.says;
    EXPECT_EQ(d.damaged[0].name, "act/DataHandler");
    EXPECT_EQ(d.damaged[0].neededBy, "mail/Message");
    EXPECT_EQ(d.damaged[0].place, "act.jar");
    EXPECT_EQ(d.damaged[0].why, c.why) << c.says;
    EXPECT_NE(d.damaged[0].detail.find(c.says), std::string::npos) << d.damaged[0].detail;
    EXPECT_EQ(MissingOf(d), (std::map<std::string, bool>{{"xml/Parser by app/Xml", false}}));
  }
}

// Which runtime decides what the platform holds: its own image, Java 9 and
// 10 leaving Java EE's modules out of the class path's view, Java 8's
// rt.jar and lib\ext, and none at all.
TEST(DependencyWalk, TheRuntimesOwnClasses) {
  testing::ScratchDirectory runtimes;
  for (const char* folder : {"jdk10/lib", "jdk8/jre/lib/ext", "broken/lib"}) {
    std::filesystem::create_directories(runtimes.File(folder));
  }
  std::vector<testing::ImageResource> image = {
      {"java.base", "java/lang/Object.class"},
      {"java.activation", "javax/activation/DataHandler.class"}};
  runtimes.Write("jdk10/lib/modules", testing::ModuleImageBytes(image));
  runtimes.Write("jdk8/jre/lib/rt.jar", Archive({{"java/lang/Object.class", "x"}}));
  runtimes.Write("jdk8/jre/lib/ext/activation.jar",
                 Archive({{"javax/activation/DataHandler.class", "x"}}));
  runtimes.Write("broken/lib/modules", "not an image");
  std::filesystem::create_directories(runtimes.File("app"));
  runtimes.Write("app/app.jar", Archive({{"app/Main.class",
                                 ClassBytes("app/Main", "java/lang/Object",
                                            {"javax/activation/DataHandler", "javax/swing/JFrame"})}}));
  struct Case {
    std::string home;
    int release;
    bool checked;
    std::vector<std::string> missing;
  };
  const std::vector<Case> cases = {
      {runtimes.File("jdk10"), 10, true, {"javax/activation/DataHandler", "javax/swing/JFrame"}},
      {runtimes.File("jdk10"), 11, true, {"javax/swing/JFrame"}},  // only as far as the image goes
      {runtimes.File("jdk8"), 8, true, {"javax/swing/JFrame"}},
      {BRINDOKA_JDK_HOME, 17, true, {"javax/activation/DataHandler"}},
      {"", 17, false, {"javax/activation/DataHandler"}},  // Java 11 and later drop it
      {"", 0, false, {}},                                  // nothing known: not checked
      {runtimes.File("broken"), 17, false, {"javax/activation/DataHandler"}},
  };
  for (const Case& c : cases) {
    std::string app = runtimes.File("app");
    ClassWorld world({InspectEntry("app.jar", app)}, app, c.home, c.release);
    Dependencies d = WalkDependencies("app/Main", &world);
    EXPECT_EQ(d.platformChecked, c.checked) << c.home << " " << c.release << ": " << d.platformNotChecked;
    std::vector<std::string> missing;
    for (const MissingClass& m : d.missing) missing.push_back(m.name);
    EXPECT_EQ(missing, c.missing) << c.home << " " << c.release;
    if (!c.checked) {
      EXPECT_FALSE(d.platformNotChecked.empty());
    }
  }
}

// A runtime of more classes than the check keeps: those it did not keep are
// not checked, never taken as absent.
TEST(DependencyWalk, ARuntimeLargerThanItsBound) {
  testing::ScratchDirectory dir;
  std::filesystem::create_directories(dir.File("huge/lib"));
  std::vector<testing::ImageResource> image;
  for (std::size_t i = 0; i <= kMostRuntimeClasses; ++i) {
    image.push_back({"java.base", "p" + std::to_string(i % 64) + "/C" + std::to_string(i) + ".class"});
  }
  dir.Write("huge/lib/modules", testing::ModuleImageBytes(image));
  RuntimeClasses runtime(dir.File("huge"), 17);
  ASSERT_TRUE(runtime.WasRead());
  EXPECT_NE(runtime.Source().find("the rest not checked"), std::string::npos) << runtime.Source();
  EXPECT_EQ(runtime.Holds("p0/C0"), RuntimeClasses::Answer::Yes);
  EXPECT_EQ(runtime.Holds("p0/Nowhere"), RuntimeClasses::Answer::NotChecked);
}

}  // namespace
}  // namespace brindoka
