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
//   - what each method's instructions name: every class and member they
//     use (the member's owner, name, descriptor and kind, and the
//     instruction), and the constant class names they hand to
//     Class.forName or ClassLoader.loadClass, with the types caught around
//     that call;
//   - the classes its exception handlers catch, which the verifier loads
//     when it links the class;
//   - its declared fields and methods with their access flags.
// What the runtime makes of these (which instruction initialises a class,
// what a lookup finds) is the java room's; this reader only parses.
// Other attributes are stepped over. A damaged annotation, signature or
// code attribute gives less of the above, never a failed class: the runtime
// reads those lazily too.
//
// Class files are input from anywhere (a jar's entry): every count and
// length is checked against the bytes before it is used, and nothing is
// kept but the names above, so a damaged or hostile file gives `valid ==
// false` with the reason, never a read outside the bytes. Names are views
// into the class file's bytes, which the ClassFile holds.
#ifndef BRINDOKA_CHECK_FORMATS_CLASS_FILE_H
#define BRINDOKA_CHECK_FORMATS_CLASS_FILE_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindoka {

// Access flags the launcher's rules look at.
constexpr std::uint16_t kAccessPublic = 0x0001;
constexpr std::uint16_t kAccessPrivate = 0x0002;
constexpr std::uint16_t kAccessProtected = 0x0004;
constexpr std::uint16_t kAccessStatic = 0x0008;
constexpr std::uint16_t kAccessFinal = 0x0010;
constexpr std::uint16_t kAccessInterface = 0x0200;
constexpr std::uint16_t kAccessAbstract = 0x0400;

// The minor version that marks a class compiled with preview features.
constexpr std::uint16_t kPreviewMinorVersion = 0xFFFF;

struct ClassMethod {
  std::uint16_t access = 0;
  std::string_view name;
  std::string_view descriptor;  // (Ljava/lang/String;I)V
  std::vector<std::string_view> exceptions;  // its throws clause (internal names)
};

struct ClassField {
  std::uint16_t access = 0;
  std::string_view name;
  std::string_view descriptor;  // Ljava/lang/String;
};

// The instructions that name a class or a member, by what they do.
enum class Instruction : std::uint8_t {
  New, NewArray, NewMultiArray, CheckCast, InstanceOf, LoadConstant,  // a class
  GetStatic, PutStatic, GetField, PutField,                           // a field
  InvokeStatic, InvokeVirtual, InvokeSpecial, InvokeInterface,        // a method
};
enum class MemberKind : std::uint8_t { None, Field, Method, InterfaceMethod };

// What one instruction of a method names: a class (owner; an array's as
// its descriptor, [Lpkg/C;) or a member of one. Each once per method.
struct CodeUse {
  Instruction instruction;
  MemberKind kind = MemberKind::None;  // None: a class
  std::uint16_t method = 0;            // in ClassFile::methods
  std::string_view owner;
  std::string_view name;        // a member's
  std::string_view descriptor;  // a member's
  bool operator==(const CodeUse& other) const {
    return instruction == other.instruction && kind == other.kind && method == other.method &&
           owner == other.owner && name == other.name && descriptor == other.descriptor;
  }
};

// A constant class name handed to Class.forName(String ...) or
// ClassLoader.loadClass(String) right where it is loaded: "a.b.C" as
// written, the call, and the types caught around the call (internal names;
// none when nothing is).
struct ClassNameLoad {
  std::uint16_t method = 0;  // in ClassFile::methods
  std::string_view name;
  std::string_view by;  // java/lang/Class.forName, or the loader's loadClass
  std::vector<std::string_view> caughtAround;
};

struct ClassFile {
  bool valid = false;
  std::string problem;  // why it is no class file, when not valid
  bool versionRead = false;  // its magic and version were there
  std::uint16_t minorVersion = 0;
  std::uint16_t majorVersion = 0;
  std::uint16_t access = 0;
  std::string_view name;       // internal form: com/example/app/Main
  std::string_view superName;  // empty for java/lang/Object
  std::vector<std::string_view> interfaces;
  std::vector<ClassField> fields;
  std::vector<ClassMethod> methods;
  // Internal names, each once, sorted, never the class itself.
  std::vector<std::string_view> references;
  std::vector<CodeUse> uses;  // every method's, in the order of its code
  std::vector<ClassNameLoad> classNameLoads;
  std::vector<std::string_view> caughtTypes;
  // The bytes the views above point into, and the names a generic
  // signature puts together (Outer$Inner), which the bytes do not hold
  // (null when it made none).
  std::shared_ptr<const std::string> bytes;
  std::shared_ptr<std::deque<std::string>> madeNames;
};

// Whole: what every method's instructions name; Outline: only the static
// initialiser's (what a walk of the classes reached needs), the rest of the
// class as in Whole. A world reads its classes in the parts its rules need,
// once.
enum class ClassFileParts { Whole, Outline };
ClassFile ReadClassFile(std::string bytes, ClassFileParts parts = ClassFileParts::Whole);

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
std::vector<std::string> ClassesInDescriptor(std::string_view descriptor);
// The class names (internal form) a generic signature names, in order: a
// nested class both as Outer and as Outer$Inner.
std::vector<std::string> ClassesInSignature(const std::string& signature);

}  // namespace brindoka

#endif
