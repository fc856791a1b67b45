#include "check/java/class_edges.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_jars.h"

namespace brindoka {
namespace {

// What javac wrote for a static initialiser that creates an object, calls a
// static method, loads a class constant and tests an instance: the first
// two set off the named classes' own initialisers, the rest only resolve.
TEST(ClassEdges, WhatAStaticInitialiserSetsOff) {
  ClassFile file = ReadClassFile(testing::FileBytes(testing::TestJar("refs/com/example/refs/Refs.class")));
  ASSERT_TRUE(file.valid) << file.problem;
  InitialiserEdges edges = InitialiserEdgesOf(file);
  EXPECT_EQ(edges.runs, (std::vector<std::string>{"java/util/concurrent/locks/ReentrantLock",
                                                  "java/util/logging/Logger"}));
  auto uses = [&](const char* name) {
    return std::find(edges.uses.begin(), edges.uses.end(), name) != edges.uses.end();
  };
  for (const char* name : {"java/net/URI", "java/util/RandomAccess",
                           "java/util/concurrent/locks/ReentrantLock", "java/util/logging/Logger"}) {
    EXPECT_TRUE(uses(name)) << name;
  }
  EXPECT_FALSE(uses("java/time/Duration"));      // a field's type, not used by the initialiser
  EXPECT_FALSE(uses("com/example/refs/Refs"));   // its own static fields name the class itself
  EXPECT_TRUE(std::is_sorted(edges.uses.begin(), edges.uses.end()));
}

}  // namespace
}  // namespace brindoka
