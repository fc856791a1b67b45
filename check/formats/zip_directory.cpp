#include "check/formats/zip_directory.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "check/base/limits.h"
#include "check/formats/byte_reader.h"

namespace brindoka {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kMostCommentBytes = 0xFFFF;

ZipDirectory Invalid(const std::string& problem) {
  ZipDirectory directory;
  directory.problem = problem;
  return directory;
}

// Where the central directory lies, from the end records.
struct DirectoryPlace {
  std::uint64_t count = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  std::uint64_t endsAt = 0;  // where the end records begin
  std::uint64_t prefix = 0;  // bytes before the archive
};

// The end-of-central-directory record: the last one whose comment reaches
// no further than the file.
bool FindEnd(const ZipSource& source, std::uint64_t* at, std::string* record) {
  std::uint64_t size = source.Size();
  std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + kMostCommentBytes));
  std::string bytes(tail, '\0');
  if (!source.ReadAt(size - tail, &bytes[0], tail)) return false;
  ByteReader in(bytes);
  for (std::size_t i = tail - kEndSize + 1; i-- > 0;) {
    std::uint64_t commentEnd = i + kEndSize + std::uint64_t{in.U16At(i + 20)};
    if (in.U32At(i) != kEndSignature || commentEnd > tail) continue;
    // A record whose comment does not end the file may be bytes inside a
    // comment: as the runtime's reader does, it counts only when a central
    // directory entry starts where it says the directory starts.
    if (commentEnd != tail) {
      std::uint64_t endAt = size - tail + i;
      std::uint64_t directorySize = in.U32At(i + 12);
      unsigned char signature[4];
      if (directorySize > endAt || !source.ReadAt(endAt - directorySize, signature, 4) ||
          ByteReader(signature, 4).U32() != kDirectorySignature) {
        continue;
      }
    }
    *record = bytes.substr(i, kEndSize);
    *at = size - tail + i;
    return true;
  }
  return false;
}

// size bytes of the source at offset, as text; empty when not all there.
std::string BytesAt(const ZipSource& source, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  return source.ReadAt(offset, &bytes[0], size) ? bytes : std::string();
}

// Fills the place from a zip64 end record, where the plain one says so;
// false when there is none to read.
bool ReadZip64End(const ZipSource& source, std::uint64_t endAt, DirectoryPlace* place) {
  std::string locatorBytes = endAt < kZip64LocatorSize
                                 ? std::string()
                                 : BytesAt(source, endAt - kZip64LocatorSize, kZip64LocatorSize);
  ByteReader locator(locatorBytes);
  if (locator.U32At(0) != kZip64LocatorSignature || locator.Failed()) return false;
  std::uint64_t recordAt = locator.U64At(8);
  std::string bytes = recordAt > endAt ? std::string() : BytesAt(source, recordAt, kZip64EndSize);
  ByteReader record(bytes);
  if (record.U32At(0) != kZip64EndSignature || record.Failed()) return false;
  place->count = record.U64At(32);
  place->size = record.U64At(40);
  place->offset = record.U64At(48);
  place->endsAt = recordAt;
  return true;
}

bool FindDirectory(const ZipSource& source, DirectoryPlace* place, std::string* problem) {
  if (source.Size() == 0) {
    *problem = "it is empty (zero bytes)";
    return false;
  }
  std::uint64_t endAt = 0;
  std::string bytes;
  if (source.Size() < kEndSize || !FindEnd(source, &endAt, &bytes)) {
    *problem = "it has no end-of-central-directory record (not a zip archive, or truncated)";
    return false;
  }
  ByteReader end(bytes);
  place->count = end.U16At(10);
  place->size = end.U32At(12);
  place->offset = end.U32At(16);
  place->endsAt = endAt;
  // The zip64 record, where the end record points to one; without a
  // readable one the runtime keeps the end record's own values, and so
  // does this.
  bool zip64 = place->count == 0xFFFF || place->size == 0xFFFFFFFF || place->offset == 0xFFFFFFFF;
  DirectoryPlace wide = *place;
  if (zip64 && ReadZip64End(source, endAt, &wide)) *place = wide;
  // As the runtime's reader does, the directory is taken to end where the
  // end records begin: bytes before the archive (a self-extracting stub
  // whose offsets were not moved) shift every offset by as much.
  if (place->size > place->endsAt || place->offset > place->endsAt - place->size) {
    *problem = "its central directory lies outside the file (truncated)";
    return false;
  }
  place->prefix = place->endsAt - place->size - place->offset;
  place->offset += place->prefix;
  if (place->size > kMostDirectoryBytes) {
    *problem = "its central directory is larger than this check reads";
    return false;
  }
  return true;
}

// The sizes and offset a zip64 extra field gives for those the entry marks
// with all ones.
void ApplyZip64Extra(ByteReader extra, ZipEntry* entry) {
  while (extra.Left() >= 4) {
    std::uint16_t id = extra.U16();
    std::uint16_t size = extra.U16();
    if (size > extra.Left()) return;
    if (id == 0x0001) {
      std::size_t left = size;
      for (std::uint64_t* value : {&entry->size, &entry->compressedSize, &entry->localHeader}) {
        if (*value == 0xFFFFFFFF && left >= 8) {
          *value = extra.U64();
          left -= 8;
        }
      }
      return;
    }
    extra.Skip(size);
  }
}

}  // namespace

ZipDirectory ReadZipDirectory(const ZipSource& source) {
  DirectoryPlace place;
  std::string problem;
  if (!FindDirectory(source, &place, &problem)) return Invalid(problem);
  std::string bytes(static_cast<std::size_t>(place.size), '\0');
  if (place.size > 0 && !source.ReadAt(place.offset, &bytes[0], bytes.size())) {
    return Invalid("its central directory cannot be read");
  }
  ByteReader in(bytes);
  ZipDirectory directory;
  // As the runtime reads it: every entry the directory's bytes hold, however
  // many the end record counts (a count wraps past 65,535 and some writers
  // leave it wrong), and no bytes left over.
  directory.entries.reserve(static_cast<std::size_t>(
      std::min<std::uint64_t>(place.count, place.size / kDirectoryEntrySize)));
  for (std::uint64_t i = 0; in.Left() > 0; ++i) {
    std::size_t at = in.At();
    if (in.Left() < kDirectoryEntrySize) {
      return Invalid("its central directory ends inside entry " + std::to_string(i + 1));
    }
    if (in.U32At(at) != kDirectorySignature) {
      return Invalid("its central directory is damaged at entry " + std::to_string(i + 1));
    }
    std::size_t nameLength = in.U16At(at + 28);
    std::size_t extraLength = in.U16At(at + 30);
    std::size_t commentLength = in.U16At(at + 32);
    if (!in.Skip(kDirectoryEntrySize) || in.Left() < nameLength + extraLength + commentLength) {
      return Invalid("its central directory ends inside entry " + std::to_string(i + 1));
    }
    ZipEntry entry;
    entry.flags = in.U16At(at + 8);
    entry.method = in.U16At(at + 10);
    entry.compressedSize = in.U32At(at + 20);
    entry.size = in.U32At(at + 24);
    entry.localHeader = in.U32At(at + 42);
    entry.name = in.Text(nameLength);
    std::string extra = in.Text(extraLength);
    ApplyZip64Extra(ByteReader(extra), &entry);
    entry.localHeader += place.prefix;  // an offset past the file is refused when read
    in.Skip(commentLength);
    directory.entries.push_back(std::move(entry));
  }
  directory.valid = true;
  return directory;
}

namespace {

// Where the entry's data starts (behind its local header) and how many of
// its stored bytes the file holds; false when the local header is not there.
bool FindEntryData(const ZipSource& source, const ZipEntry& entry, std::uint64_t* dataAt,
                   std::uint64_t* stored) {
  std::string header = BytesAt(source, entry.localHeader, kLocalHeaderSize);
  ByteReader local(header);
  if (local.U32At(0) != kLocalSignature || local.Failed()) return false;
  // The header was read, so its offset lies inside the file: no wrap.
  *dataAt = entry.localHeader + kLocalHeaderSize + local.U16At(26) + local.U16At(28);
  std::uint64_t available = source.Size() > *dataAt ? source.Size() - *dataAt : 0;
  *stored = std::min(entry.compressedSize, available);
  return true;
}

// Inflates raw deflate data from the source into out until out is full or
// the data ends; a chunk of input at a time, so memory stays bounded by
// out's size. Returns zlib's last result.
int Inflate(const ZipSource& source, std::uint64_t at, std::uint64_t stored, std::string* out,
            std::uint64_t* consumed) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Z_MEM_ERROR;
  stream.next_out = reinterpret_cast<Bytef*>(out->empty() ? nullptr : &(*out)[0]);
  stream.avail_out = static_cast<uInt>(out->size());
  std::string chunk;
  int result = Z_OK;
  std::uint64_t read = 0;
  while (result == Z_OK && stream.avail_out > 0) {
    if (stream.avail_in == 0) {
      if (read == stored) break;
      chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(stored - read, 65536)));
      if (!source.ReadAt(at + read, &chunk[0], chunk.size())) break;
      read += chunk.size();
      stream.next_in = reinterpret_cast<Bytef*>(&chunk[0]);
      stream.avail_in = static_cast<uInt>(chunk.size());
    }
    // With the last input given, Z_FINISH lets zlib inflate straight into
    // out without keeping a window of it (a class file is read whole at
    // once); out full before the data ends is no error here.
    result = inflate(&stream, read == stored ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_BUF_ERROR && stream.avail_out == 0) result = Z_OK;
  }
  out->resize(out->size() - stream.avail_out);
  *consumed = read - stream.avail_in;
  inflateEnd(&stream);
  return result;
}

// A source whose bytes around one entry were read at once: a small entry's
// local header and data come from one read of the file, not several (a walk
// reads thousands); anything outside the window is read as before.
class WindowSource : public ZipSource {
 public:
  // The window: the entry's local header, its name, a little room for an
  // extra field, and its stored data, when that is small.
  WindowSource(const ZipSource& source, const ZipEntry& entry) : source_(source), at_(entry.localHeader) {
    std::uint64_t want = kLocalHeaderSize + entry.name.size() + kWindowSlack + entry.compressedSize;
    if (want > kMostWindowBytes || at_ >= source.Size()) return;
    std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(want, source.Size() - at_));
    window_.resize(size);
    if (!source.ReadAt(at_, &window_[0], size)) window_.clear();
  }
  std::uint64_t Size() const override { return source_.Size(); }
  bool ReadAt(std::uint64_t offset, void* into, std::size_t size) const override {
    if (offset >= at_ && offset - at_ <= window_.size() && size <= window_.size() - (offset - at_)) {
      std::memcpy(into, window_.data() + (offset - at_), size);
      return true;
    }
    return source_.ReadAt(offset, into, size);
  }

 private:
  static constexpr std::uint64_t kWindowSlack = 256;
  static constexpr std::uint64_t kMostWindowBytes = 256u << 10;
  const ZipSource& source_;
  std::uint64_t at_;
  std::string window_;
};

}  // namespace

std::string ReadEntryStart(const ZipSource& source, const ZipEntry& entry, std::size_t count) {
  std::uint64_t dataAt = 0, stored = 0;
  if (!FindEntryData(source, entry, &dataAt, &stored)) return "";
  if (entry.method == 0) {
    std::string out(static_cast<std::size_t>(std::min<std::uint64_t>(count, stored)), '\0');
    if (!out.empty() && !source.ReadAt(dataAt, &out[0], out.size())) return "";
    return out;
  }
  if (entry.method != 8) return "";
  // Deflated: only as much input as the first bytes need is inflated.
  std::string out(count, '\0');
  std::uint64_t consumed = 0;
  Inflate(source, dataAt, stored, &out, &consumed);
  return out;
}

EntryData ReadEntry(const ZipSource& whole, const ZipEntry& entry, std::uint64_t most) {
  EntryData data;
  std::uint64_t dataAt = 0, stored = 0;
  if (entry.size > most) {
    data.problem = "it is larger than " + std::to_string(most >> 20) + " MiB";
    return data;
  }
  WindowSource source(whole, entry);
  if (!FindEntryData(source, entry, &dataAt, &stored)) {
    data.problem = "its local header is not where the directory says";
    return data;
  }
  if (entry.method != 0 && entry.method != 8) {
    data.problem = "it is compressed by method " + std::to_string(entry.method) +
                   ", which the Java runtime cannot read";
    return data;
  }
  // One byte more than the directory says shows data that runs on.
  data.bytes.assign(static_cast<std::size_t>(entry.size) + 1, '\0');
  if (entry.method == 0) {
    data.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(stored, entry.size + 1)));
    if (!data.bytes.empty() && !source.ReadAt(dataAt, &data.bytes[0], data.bytes.size())) {
      data.bytes.clear();
    }
  } else {
    std::uint64_t consumed = 0;
    int result = Inflate(source, dataAt, stored, &data.bytes, &consumed);
    if (result != Z_STREAM_END && result != Z_OK) {
      data.problem = "its compressed data is damaged (" + std::string(zError(result)) + ")";
      return data;
    }
  }
  if (data.bytes.size() != entry.size) {
    data.problem = "its data gives " + std::to_string(data.bytes.size()) +
                   (data.bytes.size() > entry.size ? " or more" : "") + " bytes, not the " +
                   std::to_string(entry.size) + " its directory entry says";
    return data;
  }
  data.complete = true;
  return data;
}

bool MemoryZipSource::ReadAt(std::uint64_t offset, void* into, std::size_t size) const {
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  std::memcpy(into, bytes_.data() + offset, size);
  return true;
}

FileZipSource::FileZipSource(const std::string& path) : file_(path) {}

bool FileZipSource::ReadAt(std::uint64_t offset, void* into, std::size_t size) const {
  return file_.ReadAt(offset, into, size);
}

}  // namespace brindoka
