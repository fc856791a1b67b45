// The outline of a Java class file, read as the runtime's class loader reads
// it before it runs anything: its version, the class it declares, its
// superclass and interfaces, and its methods with their access flags and
// descriptors. Fields and attributes are stepped over, never interpreted.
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
};

struct ClassFile {
  bool valid = false;
  std::string problem;  // why it is no class file, when not valid
  std::uint16_t minorVersion = 0;
  std::uint16_t majorVersion = 0;
  std::uint16_t access = 0;
  std::string name;       // internal form: com/example/app/Main
  std::string superName;  // empty for java/lang/Object
  std::vector<std::string> interfaces;
  std::vector<ClassMethod> methods;
};

ClassFile ReadClassFile(const std::string& bytes);

// The Java release a class file version belongs to (52 -> 8, 61 -> 17); 0
// for versions before Java 1.1's.
int JavaReleaseOf(std::uint16_t majorVersion);

// The class names (internal form) a method descriptor names, its
// parameters' and its result's, array element types included, in order.
std::vector<std::string> ClassesInDescriptor(const std::string& descriptor);

}  // namespace brindoka

#endif
