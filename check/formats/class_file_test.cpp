/*
 * Checks ReadClassFile and the version and name helpers against class files javac wrote, taken
 * from the test jars. Each test reads its file afresh with the default Whole parts, so uses cover
 * every method's code and not only the static initialiser's. The tests cover the fields read from
 * a plain main class, the refusal of every truncated or padded file, the class names pulled from
 * descriptors and generic signatures, what a class with many kinds of reference reaches, and how
 * versions are described.
 */
#include "check/formats/class_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_jars.h"

namespace brindoka {
namespace {

// The two tests below that read this file expect javac's major 52 output of
// com/example/client/Main.
std::string MainClassBytes() { return testing::FileBytes(testing::TestJar(testing::kMainClassFile)); }

TEST(ClassFile, ReadsWhatJavacWrote) {
  ClassFile file = ReadClassFile(MainClassBytes());
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.majorVersion, 52);
  EXPECT_EQ(JavaReleaseOf(file.majorVersion), 8);
  EXPECT_EQ(file.name, "com/example/client/Main");
  EXPECT_EQ(file.superName, "java/lang/Object");
  EXPECT_TRUE(file.interfaces.empty());
  // main turns true once any method matches name, descriptor and access; access is compared with
  // ==, so an extra flag such as final fails the match.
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
  // length stops one short of the size, so every proper prefix is tried, the empty input included.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ClassFile file = ReadClassFile(bytes.substr(0, length));
    EXPECT_FALSE(file.valid) << length;
    EXPECT_FALSE(file.problem.empty()) << length;
  }
  // One trailing zero byte must fail with a problem about bytes after the end, so the reader must
  // consume exactly the whole input.
  EXPECT_NE(ReadClassFile(bytes + '\0').problem.find("after its end"), std::string::npos);
  std::string wrongTag = bytes;
  // Bytes 0 to 3 are the magic, 4 to 7 the minor and major versions, and 8 and 9 the constant pool
  // count, so byte 10 is the first entry's tag.
  wrongTag[10] = 2;  // the first constant pool entry's tag: none has 2
  EXPECT_NE(ReadClassFile(wrongTag).problem.find("unknown tag 2"), std::string::npos);
}

TEST(ClassFile, ClassesADescriptorNames) {
  struct Case {
    const char* descriptor;
    std::vector<std::string> classes;
  };
  // Primitives such as I, J and Z name no class, and [[ yields only its element class; the
  // unterminated "(Lbroken" must give nothing rather than a partial name.
  const std::vector<Case> cases = {
      {"([Ljava/lang/String;)V", {"java/lang/String"}},
      {"(IJ[[Lcom/a/B;Z)Lcom/a/C;", {"com/a/B", "com/a/C"}},
      {"()V", {}},
      {"(Lbroken", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassesInDescriptor(c.descriptor), c.classes) << c.descriptor;
}

TEST(ClassFile, ClassesASignatureNames) {
  struct Case {
    const char* signature;
    std::vector<std::string> classes;
  };
  // A class is listed when its type closes, so type arguments come before their owner: String, B,
  // List, then Map. Type variables (TT;) name nothing, and ^ adds a thrown type. A signature that
  // does not parse gives an empty list.
  const std::vector<Case> cases = {
      {"Ljava/util/Map<Ljava/lang/String;Ljava/util/List<Lcom/a/B;>;>;",
       {"java/lang/String", "com/a/B", "java/util/List", "java/util/Map"}},
      {"<T:Ljava/lang/Object;U::Ljava/lang/Comparable<TU;>;>Lcom/a/Base<TT;>;",
       {"java/lang/Object", "java/lang/Comparable", "com/a/Base"}},
      {"Lcom/a/Outer<TT;>.Inner<+Lcom/a/C;*>;", {"com/a/Outer", "com/a/C", "com/a/Outer$Inner"}},
      {"(TT;[Lcom/a/D;)V^Lcom/a/E;", {"com/a/D", "com/a/E"}},
      {"Lcom/a/Broken<", {}},
      {"<T:", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassesInSignature(c.signature), c.classes) << c.signature;
  // Five thousand array marks, or five thousand type argument lists left open, must return without
  // exhausting the stack; the open lists never close, so no name is given.
  std::string deep(5000, '[');
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "La<";
  EXPECT_TRUE(ClassesInSignature(deep + "Lcom/a/F;").size() <= 1);  // bounded, no deep recursion
  EXPECT_TRUE(ClassesInSignature(nested).empty());
}

// What javac wrote for a class that names others in each way: the constant
// pool, a generic signature only, an annotation, a throws clause, a handler,
// and a static initialiser that sets off others' initialisers.
TEST(ClassFile, WhatTheCodeReaches) {
  ClassFile file = ReadClassFile(testing::FileBytes(testing::TestJar("refs/com/example/refs/Refs.class")));
  ASSERT_TRUE(file.valid) << file.problem;
  auto holds = [](const auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const char* name : {"java/time/Duration", "java/util/UUID", "java/util/Map$Entry",
                           "java/io/Serializable", "java/lang/Deprecated", "java/io/IOException",
                           "java/io/Reader", "java/nio/charset/MalformedInputException",
                           "java/util/logging/Logger", "java/net/URI"}) {
    EXPECT_TRUE(holds(file.references, name)) << name;
  }
  // The class's own name is kept out of references, and the list must come back sorted.
  EXPECT_FALSE(holds(file.references, "com/example/refs/Refs"));
  EXPECT_TRUE(std::is_sorted(file.references.begin(), file.references.end()));
  // The comparison is exact, so any further handler type fails it.
  EXPECT_EQ(file.caughtTypes, (std::vector<std::string_view>{"java/lang/ClassNotFoundException",
                                                         "java/nio/charset/MalformedInputException"}));
}

// Each method's instructions as typed uses: the member, its owner, its kind
// and the instruction, each once within a method; fields and methods with
// their access; and class names in strings that reach Class.forName or a
// loader's loadClass, with what is caught around the call.
TEST(ClassFile, WhatEachInstructionNames) {
  ClassFile file = ReadClassFile(testing::FileBytes(testing::TestJar("refs/com/example/refs/Refs.class")));
  ASSERT_TRUE(file.valid) << file.problem;
  // Gives 0xFFFF when no method has the name, so a missing method selects no uses instead of those
  // of method 0.
  auto method = [&](std::string_view name) {
    for (std::size_t i = 0; i < file.methods.size(); ++i) {
      if (file.methods[i].name == name) return static_cast<std::uint16_t>(i);
    }
    return static_cast<std::uint16_t>(0xFFFF);
  };
  std::vector<CodeUse> size;
  for (const CodeUse& use : file.uses) {
    if (use.method == method("size")) size.push_back(use);
  }
  std::uint16_t m = method("size");
  // In the order of size's code: the field read, the interface call, the static read, then the
  // virtual call.
  const std::vector<CodeUse> expected = {
      {Instruction::GetField, MemberKind::Field, m, "com/example/refs/Refs", "durations", "Ljava/util/Map;"},
      {Instruction::InvokeInterface, MemberKind::InterfaceMethod, m, "java/util/Map", "size", "()I"},
      {Instruction::GetStatic, MemberKind::Field, m, "com/example/refs/Refs", "LOCK", "Ljava/lang/Object;"},
      {Instruction::InvokeVirtual, MemberKind::Method, m, "java/lang/Object", "hashCode", "()I"},
  };
  EXPECT_EQ(size, expected);
  std::vector<std::string> initialiser;
  for (const CodeUse& use : file.uses) {
    // Kind None keeps only uses that name a class, so these are the classes the static initialiser
    // names directly, in code order.
    if (use.method == method("<clinit>") && use.kind == MemberKind::None) {
      initialiser.emplace_back(use.owner);
    }
  }
  EXPECT_EQ(initialiser, (std::vector<std::string>{"java/util/concurrent/locks/ReentrantLock",
                                                   "java/net/URI", "java/util/RandomAccess"}));
  // The first name goes to Class.forName inside a handler for ClassNotFoundException; the second
  // goes to loadClass with no handler. Both names stay dotted, as written in the code.
  ASSERT_EQ(file.classNameLoads.size(), 2u);
  EXPECT_EQ(file.classNameLoads[0].name, "com.example.refs.Optional");
  EXPECT_EQ(file.classNameLoads[0].by, "java/lang/Class.forName");
  EXPECT_EQ(file.classNameLoads[0].caughtAround,
            std::vector<std::string_view>{"java/lang/ClassNotFoundException"});
  EXPECT_EQ(file.classNameLoads[1].name, "com.example.refs.Fallback");
  EXPECT_EQ(file.classNameLoads[1].by, "java/lang/ClassLoader.loadClass");
  EXPECT_TRUE(file.classNameLoads[1].caughtAround.empty());
  EXPECT_EQ(file.classNameLoads[1].method, method("plugin"));
  bool lockIsStaticFinal = false;
  for (const ClassField& f : file.fields) {
    // The exact comparison requires LOCK to be static and final with no visibility flag.
    if (f.name == "LOCK") lockIsStaticFinal = f.access == (kAccessStatic | kAccessFinal);
  }
  EXPECT_TRUE(lockIsStaticFinal);
  EXPECT_EQ(file.methods[method("read")].access, kAccessPublic);
}

// What Java makes of a class file's version, said one way everywhere.
TEST(ClassFile, VersionsAsJavaTakesThem) {
  struct Case {
    std::uint16_t major, minor;
    const char* said;
  };
  // A minor of 3 at major 52 still loads, since the minor rule starts at 56; 45 gives release 1,
  // 0xFFFF at 61 marks preview, and invalid versions are printed as major.minor.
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
