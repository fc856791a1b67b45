// Reads a zip archive (a jar) the way the Java runtime looks into one: its
// end-of-central-directory record (zip64 included) and its central
// directory, whose offsets count from where the archive begins (bytes
// before it, such as a self-extracting stub, move them all), and an
// entry's data. Archives are input from anywhere: every offset and length is
// checked against the file before it is used (ByteReader), the central
// directory that is read is bounded (kMostDirectoryBytes, base/limits.h),
// and an entry's data is inflated only as far as the bytes asked for, so a
// zip bomb costs nothing.
#ifndef BRINDOKA_CHECK_FORMATS_ZIP_DIRECTORY_H
#define BRINDOKA_CHECK_FORMATS_ZIP_DIRECTORY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/platform/platform.h"

namespace brindoka {

// An entry flagged encrypted (general purpose bit 0) cannot be read by the
// runtime: its classes are not there.
constexpr std::uint16_t kEncryptedFlag = 0x0001;

struct ZipEntry {
  std::string name;
  std::uint16_t flags = 0;   // general purpose bits
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeader = 0;  // offset of its local header
};

struct ZipDirectory {
  bool valid = false;
  std::string problem;  // why it is not a readable archive, when not valid
  std::vector<ZipEntry> entries;
};

// A source of the archive's bytes: a file, or bytes in memory (for tests and
// the fuzzer).
class ZipSource {
 public:
  virtual ~ZipSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads size bytes at offset into `into`; false when they are not all there.
  virtual bool ReadAt(std::uint64_t offset, void* into, std::size_t size) const = 0;
};

ZipDirectory ReadZipDirectory(const ZipSource& source);

// The first `count` bytes of the entry's data, stored or inflated; fewer (or
// none) when the entry is shorter, damaged or compressed another way.
std::string ReadEntryStart(const ZipSource& source, const ZipEntry& entry, std::size_t count);

// The whole data of an entry, stored or inflated, when the directory gives it
// at most `most` bytes. Not complete (with why) when it is damaged: the
// local header is not there, the data cannot be inflated, or it comes out
// shorter or longer than the directory says, as the runtime's reader finds
// when it loads a class from it.
struct EntryData {
  bool complete = false;
  std::string bytes;
  std::string problem;
};
EntryData ReadEntry(const ZipSource& source, const ZipEntry& entry, std::uint64_t most);

// Bytes held in memory.
class MemoryZipSource : public ZipSource {
 public:
  explicit MemoryZipSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, void* into, std::size_t size) const override;

 private:
  std::string bytes_;
};

// A file, opened for the source's lifetime.
class FileZipSource : public ZipSource {
 public:
  explicit FileZipSource(const std::string& path);
  bool IsOpen() const { return file_.IsOpen(); }
  std::uint64_t Size() const override { return file_.Size(); }
  bool ReadAt(std::uint64_t offset, void* into, std::size_t size) const override;

 private:
  OpenFile file_;
};

}  // namespace brindoka

#endif
