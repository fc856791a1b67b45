/*
 * Builds Java binaries in memory, writing every multi-byte field most significant byte first
 * through Big16 and Big32; only ModuleImageBytes's header and offset table follow its bigEndian
 * flag. ClassBytes fills a Pool first, so every constant-pool index used by the code and exception
 * table is known before the pool's bytes, which come ahead of them in the file, are emitted.
 * ModuleImageBytes gathers locations and a de-duplicated string table in separate strings, then
 * joins them after a header that gives their sizes.
 */
#include "tests/support/java_binaries.h"

#include <cstdint>
#include <map>

namespace brindoka::testing {
namespace {

void Big16(std::string* out, std::uint32_t v) {
  out->push_back(static_cast<char>(v >> 8 & 0xFF));
  out->push_back(static_cast<char>(v & 0xFF));
}
void Big32(std::string* out, std::uint32_t v) {
  Big16(out, v >> 16);
  Big16(out, v & 0xFFFF);
}

// A constant pool that gives each text and class one entry.
class Pool {
 public:
  // Adds a tag-1 entry, a 16-bit length and the bytes, unless this text was added before, in which
  // case its first index is returned.
  std::uint16_t Utf8(const std::string& text) {
    auto known = utf8_.find(text);
    if (known != utf8_.end()) return known->second;
    bytes_ += '\x01';
    Big16(&bytes_, static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
    return utf8_[text] = next_++;
  }
  // A tag-7 entry pointing at its name's Utf8 entry, which is added first: from an empty pool,
  // Class("A") makes the text index 1 and the class index 2, leaving next_ at 3.
  std::uint16_t Class(const std::string& name) {
    auto known = classes_.find(name);
    if (known != classes_.end()) return known->second;
    std::uint16_t text = Utf8(name);
    bytes_ += '\x07';
    Big16(&bytes_, text);
    return classes_[name] = next_++;
  }
  // The count written is next_, one more than the number of entries, as the class file format
  // counts its pool.
  std::string Bytes() const {
    std::string out;
    Big16(&out, next_);
    return out + bytes_;
  }

 private:
  std::string bytes_;
  std::uint16_t next_ = 1;
  std::map<std::string, std::uint16_t> utf8_, classes_;
};

}  // namespace

std::string ClassBytes(const std::string& name, const std::string& super,
                       const std::vector<std::string>& references,
                       const std::vector<std::string>& initialises,
                       const std::vector<std::string>& catches) {
  Pool pool;
  std::uint16_t self = pool.Class(name);
  std::uint16_t parent = pool.Class(super);
  for (const std::string& r : references) pool.Class(r);
  std::string code;
  // Each new leaves one reference on the stack and pop drops it at once, so the stack never holds
  // more than one item.
  for (const std::string& c : initialises) {
    code += '\xbb';  // new
    Big16(&code, pool.Class(c));
    code += '\x57';  // pop
  }
  code += '\xb1';  // return
  std::string handlers;
  // Every handler covers the whole code, catches the named class and jumps to the code's last
  // byte, the return.
  for (const std::string& c : catches) {
    Big16(&handlers, 0);  // the whole code
    Big16(&handlers, static_cast<std::uint32_t>(code.size()));
    Big16(&handlers, static_cast<std::uint32_t>(code.size() - 1));  // the handler: return
    Big16(&handlers, pool.Class(c));
  }
  std::uint16_t clinit = pool.Utf8("<clinit>");
  std::uint16_t voidType = pool.Utf8("()V");
  std::uint16_t codeName = pool.Utf8("Code");
  std::string out;
  Big32(&out, 0xCAFEBABEu);
  Big16(&out, 0);
  Big16(&out, 52);
  out += pool.Bytes();
  Big16(&out, 0x0021);  // public super
  Big16(&out, self);
  Big16(&out, parent);
  Big16(&out, 0);  // interfaces
  Big16(&out, 0);  // fields
  Big16(&out, 1);  // methods: <clinit>
  // ACC_STATIC, as a static initialiser needs.
  Big16(&out, 0x0008);
  Big16(&out, clinit);
  Big16(&out, voidType);
  Big16(&out, 1);
  Big16(&out, codeName);
  // The Code attribute's length: 12 bytes for max_stack, max_locals, code length, handler count
  // and attribute count, plus the code and the handlers.
  Big32(&out, static_cast<std::uint32_t>(12 + code.size() + handlers.size()));
  Big16(&out, 2);  // max_stack
  Big16(&out, 0);  // max_locals
  Big32(&out, static_cast<std::uint32_t>(code.size()));
  out += code;
  Big16(&out, static_cast<std::uint32_t>(catches.size()));
  out += handlers;
  Big16(&out, 0);  // code's attributes
  Big16(&out, 0);  // class's attributes
  return out;
}

std::string ModuleImageBytes(const std::vector<ImageResource>& resources, bool bigEndian) {
  auto put32 = [bigEndian](std::string* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out->push_back(static_cast<char>(v >> shift & 0xFF));
    }
  };
  std::string strings(1, '\0');  // offset 0: the empty string
  std::map<std::string, std::uint32_t> offsets;
  // Appends each distinct string once with its terminating zero and returns its offset; a repeat
  // returns the first offset.
  auto text = [&](const std::string& s) {
    auto known = offsets.find(s);
    if (known != offsets.end()) return known->second;
    std::uint32_t at = static_cast<std::uint32_t>(strings.size());
    strings += s + '\0';
    return offsets[s] = at;
  };
  std::string locations, table;
  for (const ImageResource& r : resources) {
    // For "java/lang/Object.class" the parent is "java/lang", the base "Object" and the extension
    // "class"; with no slash the parent is empty, and with no dot substr(0, npos) keeps the whole
    // name as base and the extension is empty.
    std::size_t slash = r.path.find_last_of('/');
    std::string parent = slash == std::string::npos ? "" : r.path.substr(0, slash);
    std::string file = r.path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::size_t dot = file.find_last_of('.');
    std::string base = file.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    put32(&table, static_cast<std::uint32_t>(locations.size()));
    std::uint32_t values[] = {text(r.module), text(parent), text(base), text(extension)};
    // Kinds 1 to 4 carry module, parent, base and extension in that order, their values always
    // going out most significant byte first; a zero byte then ends the resource's attributes.
    for (int kind = 1; kind <= 4; ++kind) {
      locations += static_cast<char>(kind << 3 | 3);  // four bytes of value
      Big32(&locations, values[kind - 1]);
    }
    locations += '\0';
  }
  std::string out;
  put32(&out, 0xCAFEDADAu);
  put32(&out, 1u << 16);
  put32(&out, 0);
  std::uint32_t count = static_cast<std::uint32_t>(resources.size());
  put32(&out, count);
  put32(&out, count);
  put32(&out, static_cast<std::uint32_t>(locations.size()));
  put32(&out, static_cast<std::uint32_t>(strings.size()));
  for (std::uint32_t i = 0; i < count; ++i) put32(&out, 0);  // redirect: not read
  return out + table + locations + strings;
}

}  // namespace brindoka::testing
