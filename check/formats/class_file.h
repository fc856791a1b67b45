// The outline of a Java class file, read as the runtime's class loader reads
// it before it runs anything: its version, the class it declares, its
// superclass and interfaces, and its methods with their access flags and
// descriptors and the classes their throws clauses name. Besides, what its
// code reaches:
//   - every class it names, as the JDK's jdeps -verbose:class counts them:
//     its constant pool's class entries (an array's element type), the
//     types in its fields', methods', member references' and method types'
//     descriptors, in its generic signatures, its runtime-visible
//     annotations' types and its throws clauses;
//   - what its static initialiser (<clinit>) does before the class can be
//     used: the classes its instructions resolve, and among them those whose
//     own initialisers it sets off (new, a static field, a static method);
//   - the classes its exception handlers catch, which the verifier loads
//     when it links the class.
// Other attributes are stepped over. A damaged annotation, signature or
// code attribute gives less of the above, never a failed class: the runtime
// reads those lazily too.
//
// Class files are input from anywhere (a jar's entry): every count and
// length is checked against the bytes before it is used, and nothing is
// kept but the names above, so a damaged or hostile file gives `valid ==
// false` with the reason, never a read outside the bytes.
#ifndef BRINDOKA_CHECK_FORMATS_CLASS_FILE_H
#define BRINDOKA_CHECK_FORMATS_CLASS_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace brindoka {

// Access flags the launcher's rules look at.
constexpr std::uint16_t kAccessPublic = 0x0001;
constexpr std::uint16_t kAccessStatic = 0x0008;
constexpr std::uint16_t kAccessInterface = 0x0200;

// The minor version that marks a class compiled with preview features.
constexpr std::uint16_t kPreviewMinorVersion = 0xFFFF;

struct ClassMethod {
  std::uint16_t access = 0;
  std::string name;
  std::string descriptor;  // (Ljava/lang/String;I)V
  std::vector<std::string> exceptions;  // its throws clause (internal names)
};

struct ClassFile {
  bool valid = false;
  std::string problem;  // why it is no class file, when not valid
  bool versionRead = false;  // its magic and version were there
  std::uint16_t minorVersion = 0;
  std::uint16_t majorVersion = 0;
  std::uint16_t access = 0;
  std::string name;       // internal form: com/example/app/Main
  std::string superName;  // empty for java/lang/Object
  std::vector<std::string> interfaces;
  std::vector<ClassMethod> methods;
  // Internal names, each once, sorted, never the class itself.
  std::vector<std::string> references;
  std::vector<std::string> initialiserUses;  // its <clinit> resolves
  std::vector<std::string> initialiserRuns;  // ... and initialises (a subset)
  std::vector<std::string> caughtTypes;
};

// Whole: every method kept; Reach: what the class reaches only (its methods
// are read and checked, not kept), for a walk over thousands of classes.
enum class ClassFileParts { Whole, Reach };
ClassFile ReadClassFile(const std::string& bytes, ClassFileParts parts = ClassFileParts::Whole);

// Java's facts about a class file's version, in one place, so that every
// finding, the step-by-step and the JSON say the same:
//   - the release it belongs to (52 -> 8, 61 -> 17); 0 for majors below 45,
//     which no runtime loads;
//   - whether the runtime calls it invalid: a major below 45, or from Java
//     12 (major 56) on a minor that is neither 0 nor the preview mark;
//   - whether it is compiled with preview features (the preview mark, from
//     major 56 on);
//   - how the report says it: "compiled for Java 17", "compiled for Java 17
//     with preview features", "whose class file version 44.0 is invalid".
constexpr std::uint16_t kFirstMajorVersion = 45;         // Java 1.1
constexpr std::uint16_t kFirstPreviewMajorVersion = 56;  // Java 12
int JavaReleaseOf(std::uint16_t majorVersion);
bool IsInvalidVersion(std::uint16_t majorVersion, std::uint16_t minorVersion);
bool IsPreviewVersion(std::uint16_t majorVersion, std::uint16_t minorVersion);
std::string DescribeVersion(std::uint16_t majorVersion, std::uint16_t minorVersion);

// The class names (internal form) a method descriptor names, its
// parameters' and its result's, array element types included, in order.
std::vector<std::string> ClassesInDescriptor(const std::string& descriptor);
// The class names (internal form) a generic signature names, in order: a
// nested class both as Outer and as Outer$Inner.
std::vector<std::string> ClassesInSignature(const std::string& signature);

}  // namespace brindoka

#endif
