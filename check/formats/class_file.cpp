#include "check/formats/class_file.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string_view>

#include "check/base/limits.h"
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

// The classes of a descriptor: Lname; each, array element types included,
// as views of its text.
std::vector<std::string_view> DescriptorClasses(std::string_view text) {
  std::vector<std::string_view> names;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != 'L') continue;
    std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) break;
    names.push_back(text.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

bool IsMemberReference(unsigned char tag) {
  return tag == kFieldRef || tag == kMethodRef || tag == kInterfaceMethodRef;
}

struct PoolEntry {
  unsigned char tag = 0;
  std::size_t at = 0;        // Utf8: where its bytes start
  std::uint16_t length = 0;  // Utf8: how many
  // Class: its name's Utf8; String: its text's; NameAndType and MethodType:
  // the descriptor's;
  // a member reference: its class entry.
  std::uint16_t index = 0;
  std::uint16_t second = 0;  // a member reference: its NameAndType
};

// The instructions that name a class or member by a two-byte constant
// pool index right after the opcode (ldc's one-byte form aside).
bool NamesByIndex(unsigned char opcode, Instruction* instruction) {
  switch (opcode) {
    case 0xbb: *instruction = Instruction::New; return true;
    case 0xbd: *instruction = Instruction::NewArray; return true;
    case 0xc5: *instruction = Instruction::NewMultiArray; return true;
    case 0xc0: *instruction = Instruction::CheckCast; return true;
    case 0xc1: *instruction = Instruction::InstanceOf; return true;
    case 0x12: case 0x13: *instruction = Instruction::LoadConstant; return true;
    case 0xb2: *instruction = Instruction::GetStatic; return true;
    case 0xb3: *instruction = Instruction::PutStatic; return true;
    case 0xb4: *instruction = Instruction::GetField; return true;
    case 0xb5: *instruction = Instruction::PutField; return true;
    case 0xb8: *instruction = Instruction::InvokeStatic; return true;
    case 0xb6: *instruction = Instruction::InvokeVirtual; return true;
    case 0xb7: *instruction = Instruction::InvokeSpecial; return true;
    case 0xb9: *instruction = Instruction::InvokeInterface; return true;
    default: return false;
  }
}

// An exception handler of a method's code: the instructions it covers
// [start, end) and the type it catches (empty: every type, a finally).
struct Handler {
  std::size_t start, end;
  std::string_view type;
};

// The length of an instruction of fixed length, opcode included; 0 for the
// switches and wide, whose length depends on their operands, and for bytes
// that are no instruction.
constexpr unsigned char FixedLength(unsigned op) {
  if (op <= 0x0f) return 1;
  if (op == 0x10 || op == 0x12 || (op >= 0x15 && op <= 0x19) || (op >= 0x36 && op <= 0x3a) ||
      op == 0xa9 || op == 0xbc) {
    return 2;
  }
  if (op == 0x11 || op == 0x13 || op == 0x14 || op == 0x84 || (op >= 0x99 && op <= 0xa8) ||
      (op >= 0xb2 && op <= 0xb8) || op == 0xbb || op == 0xbd || op == 0xc0 || op == 0xc1 ||
      op == 0xc6 || op == 0xc7) {
    return 3;
  }
  if (op == 0xc5) return 4;
  if (op == 0xb9 || op == 0xba || op == 0xc8 || op == 0xc9) return 5;
  if ((op >= 0x1a && op <= 0x35) || (op >= 0x3b && op <= 0x83) || (op >= 0x85 && op <= 0x98) ||
      (op >= 0xac && op <= 0xb1) || op == 0xbe || op == 0xbf || op == 0xc2 || op == 0xc3) {
    return 1;
  }
  return 0;
}

// Every opcode's, looked up once an instruction rather than tested.
struct FixedLengths {
  unsigned char of[256];
  constexpr FixedLengths() : of() {
    for (unsigned op = 0; op < 256; ++op) of[op] = FixedLength(op);
  }
};
constexpr FixedLengths kFixedLengths;

// An instruction's length in bytes, opcode included, at `at` of code;
// 0 for one that is no instruction (the walk stops there).
std::size_t InstructionLength(ByteReader& code, std::size_t at) {
  unsigned char op = code.U8At(at);
  if (unsigned char fixed = kFixedLengths.of[op]; fixed != 0) return fixed;
  if (op == 0xc4) return code.U8At(at + 1) == 0x84 ? 6 : 4;  // wide
  if (op == 0xaa || op == 0xab) {  // tableswitch, lookupswitch: aligned to 4
    std::size_t pad = 3 - at % 4;
    std::uint64_t base = at + 1 + pad;
    std::uint64_t length;
    if (op == 0xaa) {
      std::int64_t low = static_cast<std::int32_t>(code.U32At(base + 4));
      std::int64_t high = static_cast<std::int32_t>(code.U32At(base + 8));
      if (high < low) return 0;
      length = 12 + 4 * static_cast<std::uint64_t>(high - low + 1);
    } else {
      std::int64_t pairs = static_cast<std::int32_t>(code.U32At(base + 4));
      if (pairs < 0) return 0;
      length = 8 + 8 * static_cast<std::uint64_t>(pairs);
    }
    if (code.Failed() || !code.Has(base, length)) return 0;
    return static_cast<std::size_t>(1 + pad + length);
  }
  return 0;
}

class ClassReader {
 public:
  ClassReader(std::shared_ptr<const std::string> bytes, ClassFileParts parts)
      : bytes_(*bytes), in_(*bytes, ByteReader::Order::Big), parts_(parts) {
    out_.bytes = std::move(bytes);
  }

  ClassFile Read() {
    if (in_.U32() != 0xCAFEBABEu) return Fail("it does not start as a class file (CAFEBABE)");
    out_.minorVersion = in_.U16();
    out_.majorVersion = in_.U16();
    out_.versionRead = !in_.Failed();
    if (!ReadPool()) return std::move(out_);
    out_.access = in_.U16();
    if (!ClassName(in_.U16(), &out_.name)) return Fail("its own class name is no class entry");
    std::uint16_t super = in_.U16();
    if (super != 0 && !ClassName(super, &out_.superName)) {
      return Fail("its superclass is no class entry");
    }
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      std::string_view name;
      if (!ClassName(in_.U16(), &name)) return Fail("an interface is no class entry");
      out_.interfaces.push_back(name);
    }
    ReadFields();
    if (!ReadMethods()) return std::move(out_);
    ReadAttributes(nullptr);
    if (in_.Failed()) return Fail("it ends too soon (truncated class file)");
    if (!in_.AtEnd()) return Fail("it has bytes after its end");
    NamedByPool();
    SettleViews(&references_);
    out_.references = std::move(references_);
    SettleViews(&caught_);
    out_.caughtTypes = std::move(caught_);
    out_.valid = true;
    return std::move(out_);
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
    descriptorRead_.assign(count, false);
    for (std::uint16_t i = 1; i < count; ++i) {
      PoolEntry& entry = pool_[i];
      entry.tag = static_cast<unsigned char>(in_.U8());
      if (entry.tag == kUtf8) {
        entry.length = in_.U16();
        entry.at = in_.At();
        in_.Skip(entry.length);
      } else if (entry.tag == kClass || entry.tag == kMethodType || entry.tag == kString) {
        entry.index = in_.U16();
      } else if (entry.tag == kNameAndType) {
        entry.second = in_.U16();  // its name
        entry.index = in_.U16();
      } else if (IsMemberReference(entry.tag)) {
        entry.index = in_.U16();
        entry.second = in_.U16();
      } else if (std::size_t size = FixedSizeOf(entry.tag); size > 0) {
        in_.Skip(size);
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

  bool Utf8(std::uint16_t index, std::string_view* out) const {
    if (index == 0 || index >= pool_.size() || pool_[index].tag != kUtf8) return false;
    *out = std::string_view(bytes_).substr(pool_[index].at, pool_[index].length);
    return true;
  }

  bool ClassName(std::uint16_t index, std::string_view* out) const {
    return index != 0 && index < pool_.size() && pool_[index].tag == kClass &&
           Utf8(pool_[index].index, out);
  }

  // ---- What the class names ----
  // Names are gathered as views of the bytes (or of names put together
  // for a signature), and become strings once each, sorted, at the end:
  // a class of a large library names hundreds of classes, most many times.

  std::string_view View(std::uint16_t index) const {
    if (index == 0 || index >= pool_.size() || pool_[index].tag != kUtf8) return {};
    return std::string_view(bytes_).substr(pool_[index].at, pool_[index].length);
  }
  std::string_view ClassView(std::uint16_t index) const {
    if (index == 0 || index >= pool_.size() || pool_[index].tag != kClass) return {};
    return View(pool_[index].index);
  }

  static void Name(std::vector<std::string_view>* into, std::string_view name) {
    if (!name.empty()) into->push_back(name);
  }

  static void NameInDescriptorText(std::vector<std::string_view>* into, std::string_view text) {
    for (std::string_view type : DescriptorClasses(text)) Name(into, type);
  }

  // A class entry's name: an array's is its descriptor.
  static void NameClassEntry(std::vector<std::string_view>* into, std::string_view name) {
    if (!name.empty() && name[0] == '[') {
      NameInDescriptorText(into, name);
    } else {
      Name(into, name);
    }
  }

  // A descriptor in the pool, each read once however many members share it.
  void NameInDescriptor(std::uint16_t index) {
    if (index >= descriptorRead_.size() || descriptorRead_[index]) return;
    descriptorRead_[index] = true;
    NameInDescriptorText(&references_, View(index));
  }

  void NameInSignature(std::uint16_t index) {
    std::string_view signature = View(index);
    if (signature.empty()) return;
    for (std::string& type : ClassesInSignature(std::string(signature))) {
      if (out_.madeNames == nullptr) out_.madeNames = std::make_shared<std::deque<std::string>>();
      out_.madeNames->push_back(std::move(type));
      Name(&references_, out_.madeNames->back());
    }
  }

  void NamedByPool() {
    for (const PoolEntry& entry : pool_) {
      if (entry.tag == kClass) NameClassEntry(&references_, View(entry.index));
    }
    for (std::size_t i = 0; i < pool_.size(); ++i) {
      if (pool_[i].tag == kNameAndType || pool_[i].tag == kMethodType) NameInDescriptor(pool_[i].index);
    }
  }

  // Sorted, each once, without the class itself.
  void SettleViews(std::vector<std::string_view>* views) const {
    std::sort(views->begin(), views->end());
    views->erase(std::unique(views->begin(), views->end()), views->end());
    views->erase(std::remove(views->begin(), views->end(), out_.name), views->end());
  }

  // ---- Members and attributes ----

  void ReadFields() {
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      ClassField field;
      field.access = in_.U16();
      field.name = View(in_.U16());
      std::uint16_t descriptor = in_.U16();
      field.descriptor = View(descriptor);
      NameInDescriptor(descriptor);
      if (!in_.Failed()) out_.fields.push_back(field);
      ReadAttributes(nullptr);
    }
  }

  bool IsUtf8(std::uint16_t index) const {
    return index != 0 && index < pool_.size() && pool_[index].tag == kUtf8;
  }

  bool ReadMethods() {
    for (std::uint16_t i = 0, count = in_.U16(); i < count && !in_.Failed(); ++i) {
      ClassMethod method;
      method.access = in_.U16();
      std::uint16_t name = in_.U16();
      std::uint16_t descriptor = in_.U16();
      if (in_.Failed()) break;
      if (!IsUtf8(name) || !IsUtf8(descriptor)) {
        Fail("a method's name or descriptor is no text entry");
        return false;
      }
      method.name = View(name);
      method.descriptor = View(descriptor);
      NameInDescriptor(descriptor);
      if (!ReadAttributes(&method, i)) return false;
      out_.methods.push_back(std::move(method));
    }
    return true;
  }

  // A class's, field's or method's attributes (method: null but for a
  // method's). Only a method's Exceptions fail the class when damaged, as
  // they fail the runtime's look for main; the rest give what they can.
  bool ReadAttributes(ClassMethod* method, std::uint16_t methodIndex = 0) {
    ByteReader& in = in_;
    for (std::uint16_t i = 0, count = in.U16(); i < count && !in.Failed(); ++i) {
      std::string_view name = View(in.U16());
      std::uint32_t length = in.U32();
      std::size_t at = in.At();
      if (!in.Skip(length)) break;
      ByteReader body(reinterpret_cast<const unsigned char*>(bytes_.data()) + at, length,
                      ByteReader::Order::Big);
      if (name == "Exceptions" && method != nullptr) {
        if (!ReadExceptions(body, method)) return false;
      } else if (name == "Signature") {
        NameInSignature(body.U16());
      } else if (name == "RuntimeVisibleAnnotations") {
        ReadAnnotations(body, body.U16());
      } else if (name == "RuntimeVisibleParameterAnnotations") {
        for (unsigned parameters = body.U8(); parameters > 0 && !body.Failed(); --parameters) {
          ReadAnnotations(body, body.U16());
        }
      } else if (name == "Code" && method != nullptr) {
        initialiser_ = method->name == "<clinit>";
        ReadCode(body, at, methodIndex);
      }
    }
    return true;
  }

  bool ReadExceptions(ByteReader& body, ClassMethod* method) {
    for (std::uint16_t k = 0, thrown = body.U16(); k < thrown && !body.Failed(); ++k) {
      std::uint16_t index = body.U16();
      std::string_view type;
      if (!ClassName(index, &type)) {
        Fail("a method's throws clause names no class entry");
        return false;
      }
      method->exceptions.push_back(type);
      Name(&references_, ClassView(index));
    }
    if (body.Failed() || !body.AtEnd()) {
      Fail("a method's Exceptions attribute has the wrong length");
      return false;
    }
    return true;
  }

  // Annotations name their types by descriptor; their values are stepped over.
  void ReadAnnotations(ByteReader& body, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count && !body.Failed(); ++i) ReadAnnotation(body, 0);
  }
  void ReadAnnotation(ByteReader& body, int depth) {
    NameInDescriptor(body.U16());
    for (std::uint16_t pairs = body.U16(); pairs > 0 && !body.Failed(); --pairs) {
      body.Skip(2);
      SkipElementValue(body, depth);
    }
  }
  void SkipElementValue(ByteReader& body, int depth) {
    if (depth > kMostAnnotationDepth) {  // nested without end: give up on this attribute
      body.Skip(body.Left() + 1);
      return;
    }
    unsigned char tag = body.U8();
    if (tag == 'e') {
      body.Skip(4);
    } else if (tag == '@') {
      ReadAnnotation(body, depth + 1);
    } else if (tag == '[') {
      for (std::uint16_t values = body.U16(); values > 0 && !body.Failed(); --values) {
        SkipElementValue(body, depth + 1);
      }
    } else {
      body.Skip(2);  // a constant, or a class's descriptor
    }
  }

  // A method's code (its attribute's body at `at` in the file): the classes
  // its handlers catch, and what its instructions name.
  void ReadCode(ByteReader& body, std::size_t at, std::uint16_t method) {
    body.Skip(4);  // max_stack, max_locals
    std::uint32_t length = body.U32();
    if (!body.Skip(length)) return;
    std::vector<Handler> handlers;
    for (std::uint16_t count = body.U16(); count > 0 && !body.Failed(); --count) {
      std::size_t start = body.U16(), end = body.U16();
      body.Skip(2);
      std::string_view type = ClassView(body.U16());
      if (body.Failed()) break;
      Name(&caught_, type);
      handlers.push_back({start, end, type});
    }
    ByteReader code(reinterpret_cast<const unsigned char*>(bytes_.data()) + at + 8, length,
                    ByteReader::Order::Big);
    if (parts_ == ClassFileParts::Whole || initialiser_) ReadInstructions(code, method, handlers);
  }

  // Each instruction that names a class or member, once a method; and a
  // constant string loaded right before a call that takes a class's name.
  void ReadInstructions(ByteReader& code, std::uint16_t method, const std::vector<Handler>& handlers) {
    if (seen_.size() != pool_.size()) seen_.assign(pool_.size(), Seen{});
    // The code lies inside the bytes (its length was checked): read it as
    // such, an instruction's operands only once its whole length is there.
    const unsigned char* bytes = code.Data();
    const std::size_t size = code.Size();
    std::string_view text;  // the string constant just loaded, if any
    bool flagAfterText = false;
    for (std::size_t at = 0; at < size;) {
      unsigned char op = bytes[at];
      std::size_t length = kFixedLengths.of[op];
      if (length == 0) length = InstructionLength(code, at);
      if (length == 0 || length > size - at) return;
      Instruction instruction;
      std::string_view loaded;
      if (NamesByIndex(op, &instruction)) {
        std::uint16_t index = op == 0x12 ? bytes[at + 1] : static_cast<std::uint16_t>(bytes[at + 1] << 8 | bytes[at + 2]);
        if (instruction == Instruction::LoadConstant) loaded = StringView(index);
        // The calls are the last four instructions.
        bool call = !text.empty() && instruction >= Instruction::InvokeStatic;
        if (call || IsNew(index, instruction, method)) {
          CodeUse use = UseOf(instruction, index, method);
          if (call && IsClassNameCall(use)) {
            out_.classNameLoads.push_back({method, text, use.owner == "java/lang/Class"
                                              ? "java/lang/Class.forName" : "java/lang/ClassLoader.loadClass",
                                           CaughtAround(handlers, at)});
          }
          if (!use.owner.empty()) Keep(use, index, method);
        }
      }
      // forName(name, initialize, loader): the flag follows the name.
      if (!loaded.empty()) {
        text = loaded;
        flagAfterText = false;
      } else if (!text.empty()) {
        bool flag = op == 0x03 || op == 0x04;  // iconst_0, iconst_1
        if (flag && !flagAfterText) {
          flagAfterText = true;
        } else if (!(flagAfterText && ReadsOnlyALoader(op))) {
          text = {};
        }
      }
      at += length;
    }
  }

  // A String constant's text; empty for any other constant.
  std::string_view StringView(std::uint16_t index) const {
    if (index == 0 || index >= pool_.size() || pool_[index].tag != kString) return {};
    return View(pool_[index].index);
  }

  CodeUse UseOf(Instruction instruction, std::uint16_t index, std::uint16_t method) const {
    CodeUse use{instruction, MemberKind::None, method, {}, {}, {}};
    if (index == 0 || index >= pool_.size()) return use;
    const PoolEntry& entry = pool_[index];
    if (entry.tag == kClass) {
      use.owner = View(entry.index);
    } else if (IsMemberReference(entry.tag) && entry.second < pool_.size() &&
               pool_[entry.second].tag == kNameAndType) {
      use.kind = entry.tag == kFieldRef    ? MemberKind::Field
                 : entry.tag == kMethodRef ? MemberKind::Method
                                           : MemberKind::InterfaceMethod;
      use.owner = ClassView(entry.index);
      use.name = View(pool_[entry.second].second);
      use.descriptor = View(pool_[entry.second].index);
    }
    return use;
  }

  // Class.forName(String...) and a loader's loadClass(String...), by name
  // and descriptor as javac writes the calls.
  static bool IsClassNameCall(const CodeUse& use) {
    bool takesName = use.descriptor.compare(0, 19, "(Ljava/lang/String;") == 0;
    if (!takesName || use.kind == MemberKind::None || use.kind == MemberKind::Field) return false;
    return (use.owner == "java/lang/Class" && use.name == "forName") || use.name == "loadClass";
  }

  // Between forName's flag and the call, the loader is put on the stack: a
  // local, a static field, or a call without arguments that gives it.
  static bool ReadsOnlyALoader(unsigned char op) {
    return (op >= 0x2a && op <= 0x2d) || op == 0x19 || op == 0xb2 || op == 0xb6 || op == 0xb8 ||
           op == 0x12 || op == 0x13;
  }

  static std::vector<std::string_view> CaughtAround(const std::vector<Handler>& handlers,
                                                    std::size_t at) {
    std::vector<std::string_view> types;
    for (const Handler& h : handlers) {
      if (h.start <= at && at < h.end && !h.type.empty()) types.push_back(h.type);
    }
    return types;
  }

  // A use kept once within its method: the same instruction on the same
  // constant is the same use, marked by the pool entry itself (a method of
  // tens of thousands of instructions costs one look each).
  bool IsNew(std::uint16_t index, Instruction instruction, std::uint16_t method) const {
    if (index >= seen_.size()) return true;
    const Seen& seen = seen_[index];
    return seen.method != method + 1u ||
           (seen.instructions & (1u << static_cast<unsigned>(instruction))) == 0;
  }
  void Keep(const CodeUse& use, std::uint16_t index, std::uint16_t method) {
    if (!IsNew(index, use.instruction, method)) return;
    Seen& seen = seen_[index];
    if (seen.method != method + 1u) seen = {method + 1u, 0};
    seen.instructions |= 1u << static_cast<unsigned>(use.instruction);
    out_.uses.push_back(use);
  }
  struct Seen {
    std::uint32_t method = 0;  // the method's index + 1 they were seen in
    std::uint32_t instructions = 0;  // a bit each
  };
  std::vector<Seen> seen_;  // by pool index

  const std::string& bytes_;
  ByteReader in_;
  ClassFileParts parts_;
  bool initialiser_ = false;  // the code read is the static initialiser's
  std::vector<PoolEntry> pool_;
  std::vector<bool> descriptorRead_;  // by pool index
  std::vector<std::string_view> references_, caught_;
  ClassFile out_;
};

}  // namespace

ClassFile ReadClassFile(std::string bytes, ClassFileParts parts) {
  return ClassReader(std::make_shared<const std::string>(std::move(bytes)), parts).Read();
}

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

std::vector<std::string> ClassesInDescriptor(std::string_view descriptor) {
  std::vector<std::string> names;
  for (std::string_view type : DescriptorClasses(descriptor)) names.emplace_back(type);
  return names;
}

}  // namespace brindoka

namespace brindoka {
namespace {

// A generic signature's class types (JVMS 4.7.9.1), read by recursive
// descent: Lpkg/Outer<TT;>.Inner; names pkg/Outer and pkg/Outer$Inner,
// type variables (TT;) and primitives name nothing. A malformed signature
// gives what was read before the fault.
class SignatureReader {
 public:
  explicit SignatureReader(const std::string& text) : text_(text) {}

  std::vector<std::string> Read() {
    if (Peek() == '<') FormalParameters();
    while (at_ < text_.size() && !failed_) {
      char c = text_[at_];
      if (c == 'L' || c == 'T' || c == '[') {
        ReferenceType(0);
      } else {
        ++at_;  // ( ) ^ primitives, V
      }
    }
    return std::move(names_);
  }

 private:
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void FormalParameters() {
    ++at_;
    while (!failed_ && Peek() != '>' && at_ < text_.size()) {
      std::size_t colon = text_.find(':', at_);
      if (colon == std::string::npos) {
        failed_ = true;
        return;
      }
      at_ = colon;
      while (Peek() == ':') {
        ++at_;
        if (Peek() == 'L' || Peek() == 'T' || Peek() == '[') ReferenceType(0);
      }
    }
    ++at_;
  }

  void ReferenceType(int depth) {
    if (depth > kMostSignatureDepth) {
      failed_ = true;
      return;
    }
    char c = Peek();
    ++at_;
    if (c == '[') {
      if (Peek() == 'L' || Peek() == 'T' || Peek() == '[') ReferenceType(depth + 1); else ++at_;
    } else if (c == 'T') {
      std::size_t end = text_.find(';', at_);
      at_ = end == std::string::npos ? text_.size() : end + 1;
    } else if (c == 'L') {
      ClassType(depth);
    } else {
      failed_ = true;
    }
  }

  void ClassType(int depth) {
    std::string name;
    for (;;) {
      std::size_t end = text_.find_first_of("<.;", at_);
      if (end == std::string::npos) {
        failed_ = true;
        return;
      }
      name += text_.substr(at_, end - at_);
      at_ = end;
      if (Peek() == '<') TypeArguments(depth);
      if (failed_) return;
      if (Peek() == ';') {
        ++at_;
        if (!name.empty()) names_.push_back(name);
        return;
      }
      if (Peek() != '.') {
        failed_ = true;
        return;
      }
      ++at_;
      if (!name.empty()) names_.push_back(name);  // the outer class is named too
      name += '$';
    }
  }

  void TypeArguments(int depth) {
    ++at_;
    while (!failed_ && Peek() != '>') {
      if (at_ >= text_.size()) {
        failed_ = true;
        return;
      }
      if (Peek() == '*') {
        ++at_;
        continue;
      }
      if (Peek() == '+' || Peek() == '-') ++at_;
      ReferenceType(depth + 1);
    }
    ++at_;
  }

  const std::string& text_;
  std::size_t at_ = 0;
  bool failed_ = false;
  std::vector<std::string> names_;
};

}  // namespace

std::vector<std::string> ClassesInSignature(const std::string& signature) {
  return SignatureReader(signature).Read();
}

}  // namespace brindoka
