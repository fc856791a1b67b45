#include "check/formats/class_file.h"

#include <cstddef>

#include "check/formats/byte_reader.h"

namespace brindoka {
namespace {

// Constant pool tags, as the class file format numbers them.
enum Tag : unsigned char {
  kUtf8 = 1, kInteger = 3, kFloat = 4, kLong = 5, kDouble = 6, kClass = 7, kString = 8,
  kFieldRef = 9, kMethodRef = 10, kInterfaceMethodRef = 11, kNameAndType = 12,
  kMethodHandle = 15, kMethodType = 16, kDynamic = 17, kInvokeDynamic = 18, kModule = 19,
  kPackage = 20,
};

// The bytes after a tag; 0 for a tag that has no fixed size (Utf8) or none.
std::size_t FixedSizeOf(unsigned char tag) {
  switch (tag) {
    case kClass: case kString: case kMethodType: case kModule: case kPackage: return 2;
    case kMethodHandle: return 3;
    case kInteger: case kFloat: case kFieldRef: case kMethodRef: case kInterfaceMethodRef:
    case kNameAndType: case kDynamic: case kInvokeDynamic: return 4;
    case kLong: case kDouble: return 8;
    default: return 0;
  }
}

struct PoolEntry {
  unsigned char tag = 0;
  std::size_t at = 0;     // Utf8: where its bytes start
  std::uint16_t length = 0;  // Utf8: how many
  std::uint16_t index = 0;   // Class: its name's Utf8
};

class ClassReader {
 public:
  explicit ClassReader(const std::string& bytes)
      : bytes_(bytes), in_(bytes, ByteReader::Order::Big) {}

  ClassFile Read() {
    if (in_.U32() != 0xCAFEBABEu) return Fail("it does not start as a class file (CAFEBABE)");
    out_.minorVersion = in_.U16();
    out_.majorVersion = in_.U16();
    out_.versionRead = !in_.Failed();
    if (!ReadPool()) return out_;
    out_.access = in_.U16();
    if (!ClassName(in_.U16(), &out_.name)) return Fail("its own class name is no class entry");
    std::uint16_t super = in_.U16();
    if (super != 0 && !ClassName(super, &out_.superName)) {
      return Fail("its superclass is no class entry");
    }
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      std::string name;
      if (!ClassName(in_.U16(), &name)) return Fail("an interface is no class entry");
      out_.interfaces.push_back(name);
    }
    SkipMembers();  // fields
    if (!ReadMethods()) return out_;
    SkipAttributes(in_.U16());
    if (in_.Failed()) return Fail("it ends too soon (truncated class file)");
    if (!in_.AtEnd()) return Fail("it has bytes after its end");
    out_.valid = true;
    return out_;
  }

 private:
  ClassFile Fail(const std::string& problem) {
    out_.valid = false;
    if (out_.problem.empty()) out_.problem = problem;
    return out_;
  }

  bool ReadPool() {
    std::uint16_t count = in_.U16();
    pool_.assign(count, PoolEntry{});
    for (std::uint16_t i = 1; i < count; ++i) {
      PoolEntry& entry = pool_[i];
      entry.tag = static_cast<unsigned char>(in_.U8());
      if (entry.tag == kUtf8) {
        entry.length = in_.U16();
        entry.at = in_.At();
        in_.Skip(entry.length);
      } else if (std::size_t size = FixedSizeOf(entry.tag); size > 0) {
        if (entry.tag == kClass) entry.index = in_.U16(); else in_.Skip(size);
        if (entry.tag == kLong || entry.tag == kDouble) ++i;  // they take two slots
      } else if (!in_.Failed()) {
        Fail("its constant pool holds an unknown tag " + std::to_string(entry.tag));
        return false;
      }
      if (in_.Failed()) {
        Fail("it ends inside its constant pool (truncated class file)");
        return false;
      }
    }
    return true;
  }

  bool Utf8(std::uint16_t index, std::string* out) const {
    if (index == 0 || index >= pool_.size() || pool_[index].tag != kUtf8) return false;
    out->assign(bytes_, pool_[index].at, pool_[index].length);
    return true;
  }

  bool ClassName(std::uint16_t index, std::string* out) const {
    return index != 0 && index < pool_.size() && pool_[index].tag == kClass &&
           Utf8(pool_[index].index, out);
  }

  void SkipAttributes(std::uint16_t count) {
    for (std::uint16_t i = 0; i < count && !in_.Failed(); ++i) {
      in_.Skip(2);
      in_.Skip(in_.U32());
    }
  }

  void SkipMembers() {
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      in_.Skip(6);
      SkipAttributes(in_.U16());
    }
  }

  bool ReadMethods() {
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      ClassMethod method;
      method.access = in_.U16();
      std::uint16_t name = in_.U16();
      std::uint16_t descriptor = in_.U16();
      if (in_.Failed()) break;
      if (!Utf8(name, &method.name) || !Utf8(descriptor, &method.descriptor)) {
        Fail("a method's name or descriptor is no text entry");
        return false;
      }
      if (!ReadMethodAttributes(&method)) return false;
      out_.methods.push_back(std::move(method));
    }
    return true;
  }

  // A method's attributes: its Exceptions (the classes its throws clause
  // names) are read, the rest stepped over.
  bool ReadMethodAttributes(ClassMethod* method) {
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      std::string name;
      bool exceptions = Utf8(in_.U16(), &name) && name == "Exceptions";
      std::uint32_t length = in_.U32();
      if (!exceptions || in_.Failed()) {
        in_.Skip(length);
        continue;
      }
      std::size_t end = in_.At() + (length <= in_.Left() ? length : in_.Left() + 1);
      for (std::uint16_t k = 0, thrown = in_.U16(); k < thrown && !in_.Failed(); ++k) {
        std::string type;
        if (!ClassName(in_.U16(), &type)) {
          Fail("a method's throws clause names no class entry");
          return false;
        }
        method->exceptions.push_back(type);
      }
      if (!in_.Failed() && in_.At() != end) {
        Fail("a method's Exceptions attribute has the wrong length");
        return false;
      }
    }
    return true;
  }

  const std::string& bytes_;
  ByteReader in_;
  std::vector<PoolEntry> pool_;
  ClassFile out_;
};

}  // namespace

ClassFile ReadClassFile(const std::string& bytes) { return ClassReader(bytes).Read(); }

int JavaReleaseOf(std::uint16_t majorVersion) {
  return majorVersion >= kFirstMajorVersion ? majorVersion - (kFirstMajorVersion - 1) : 0;
}

bool IsInvalidVersion(std::uint16_t majorVersion, std::uint16_t minorVersion) {
  if (majorVersion < kFirstMajorVersion) return true;
  return majorVersion >= kFirstPreviewMajorVersion && minorVersion != 0 &&
         minorVersion != kPreviewMinorVersion;
}

bool IsPreviewVersion(std::uint16_t majorVersion, std::uint16_t minorVersion) {
  return majorVersion >= kFirstPreviewMajorVersion && minorVersion == kPreviewMinorVersion;
}

std::string DescribeVersion(std::uint16_t majorVersion, std::uint16_t minorVersion) {
  if (IsInvalidVersion(majorVersion, minorVersion)) {
    return "whose class file version " + std::to_string(majorVersion) + "." +
           std::to_string(minorVersion) + " is invalid";
  }
  return "compiled for Java " + std::to_string(JavaReleaseOf(majorVersion)) +
         (IsPreviewVersion(majorVersion, minorVersion) ? " with preview features" : "");
}

std::vector<std::string> ClassesInDescriptor(const std::string& descriptor) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < descriptor.size(); ++at) {
    if (descriptor[at] != 'L') continue;
    std::size_t end = descriptor.find(';', at);
    if (end == std::string::npos) break;
    names.push_back(descriptor.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

}  // namespace brindoka
