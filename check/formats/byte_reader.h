// ByteReader: the one way the check reads a binary format (zip records,
// class files, shell links, a program's header). Every reader of hostile
// bytes goes through it, so the bounds are checked in one place:
//   - a read that runs past the end fails, gives 0 (or nothing), and the
//     reader stays failed: a parser may read on and look once at the end;
//   - an offset plus a length is compared as "length <= size - offset",
//     never as "offset + length <= size", so it cannot wrap where size_t is
//     32 bits (the programs we ship are 32-bit) any more than in 64 bits;
//   - offsets read from the bytes are 64-bit (std::uint64_t) until they are
//     known to lie inside the range, and only then become size_t.
// Little- and big-endian fields alike: zip and Windows formats are little-
// endian, class files big-endian.
//
// Room formats/: the readers of hostile formats; they may use base/ and,
// for files, platform/, and nothing above.
#ifndef BRINDOKA_CHECK_FORMATS_BYTE_READER_H
#define BRINDOKA_CHECK_FORMATS_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace brindoka {

class ByteReader {
 public:
  enum class Order { Little, Big };

  ByteReader(const unsigned char* data, std::size_t size, Order order = Order::Little)
      : data_(data), size_(size), order_(order) {}
  // Reads the bytes where they are: they must outlive the reader, so a
  // temporary is refused.
  ByteReader(const std::string& bytes, Order order = Order::Little)
      : ByteReader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), order) {}
  ByteReader(std::string&&, Order = Order::Little) = delete;

  // Whether count bytes are there at offset, without overflow whatever the
  // two numbers are.
  static bool Fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    return offset <= size && count <= size - offset;
  }
  bool Has(std::uint64_t offset, std::uint64_t count) const { return Fits(offset, count, size_); }

  std::size_t Size() const { return size_; }
  // The bytes themselves, for a loop that has checked its own bounds.
  const unsigned char* Data() const { return data_; }
  std::size_t At() const { return at_; }
  std::size_t Left() const { return size_ - at_; }
  bool AtEnd() const { return at_ == size_; }
  bool Failed() const { return failed_; }

  // Moves to an offset; fails past the end.
  bool Seek(std::uint64_t offset) {
    if (!Take(0, offset)) return false;
    at_ = static_cast<std::size_t>(offset);
    return true;
  }
  bool Skip(std::uint64_t count) {
    if (!Take(at_, count)) return false;
    at_ += static_cast<std::size_t>(count);
    return true;
  }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Next(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Next(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Next(4)); }
  std::uint64_t U64() { return Next(8); }

  // Fields at an offset, leaving the position alone; 0 (and failed) when
  // they are not all there.
  std::uint8_t U8At(std::uint64_t offset) { return static_cast<std::uint8_t>(FieldAt(offset, 1)); }
  std::uint16_t U16At(std::uint64_t offset) { return static_cast<std::uint16_t>(FieldAt(offset, 2)); }
  std::uint32_t U32At(std::uint64_t offset) { return static_cast<std::uint32_t>(FieldAt(offset, 4)); }
  std::uint64_t U64At(std::uint64_t offset) { return FieldAt(offset, 8); }

  // count bytes as text, from the position or from an offset; empty (and
  // failed) when they are not all there.
  std::string Text(std::uint64_t count) {
    if (!Take(at_, count)) return std::string();
    std::string text(reinterpret_cast<const char*>(data_ + at_), static_cast<std::size_t>(count));
    at_ += static_cast<std::size_t>(count);
    return text;
  }
  std::string TextAt(std::uint64_t offset, std::uint64_t count) {
    if (!Take(offset, count)) return std::string();
    return std::string(reinterpret_cast<const char*>(data_ + offset), static_cast<std::size_t>(count));
  }
  // Whether the bytes at offset are exactly these (no failure when not).
  bool Matches(std::uint64_t offset, const char* bytes, std::size_t count) const {
    if (!Has(offset, count)) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (data_[offset + i] != static_cast<unsigned char>(bytes[i])) return false;
    }
    return true;
  }
  // A NUL-terminated text that starts at offset and ends before limit;
  // false when it runs on (no failure).
  bool TerminatedTextAt(std::uint64_t offset, std::uint64_t limit, std::string* out) const {
    if (limit > size_) limit = size_;
    for (std::uint64_t i = offset; i < limit; ++i) {
      if (data_[i] == 0) {
        out->assign(reinterpret_cast<const char*>(data_ + offset), static_cast<std::size_t>(i - offset));
        return true;
      }
    }
    return false;
  }

 private:
  bool Take(std::uint64_t offset, std::uint64_t count) {
    failed_ = failed_ || !Has(offset, count);
    return !failed_;
  }
  std::uint64_t Decode(std::size_t offset, int count) const {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
      int index = order_ == Order::Little ? count - 1 - i : i;
      value = value << 8 | data_[offset + static_cast<std::size_t>(index)];
    }
    return value;
  }
  std::uint64_t Next(int count) {
    if (!Take(at_, static_cast<std::uint64_t>(count))) return 0;
    std::uint64_t value = Decode(at_, count);
    at_ += static_cast<std::size_t>(count);
    return value;
  }
  std::uint64_t FieldAt(std::uint64_t offset, int count) {
    if (!Take(offset, static_cast<std::uint64_t>(count))) return 0;
    return Decode(static_cast<std::size_t>(offset), count);
  }

  const unsigned char* data_;
  std::size_t size_;
  Order order_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace brindoka

#endif
