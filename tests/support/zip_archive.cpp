/*
 * Builds zip archives in memory: each member's local header and data go into out while its
 * central-directory entry collects in a separate string, which is appended once all members are
 * written. When zip64 is asked for, a zip64 end record and its locator follow the directory, and
 * the classic end record always comes last. Put16 and Put32 are shared so tests can write damaged
 * fields the same way.
 */
#include "tests/support/zip_archive.h"

#include <zlib.h>

namespace brindoka::testing {

// Least significant byte first, as zip fields are; only the low 16 bits of v are written.
void Put16(std::string* out, std::uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8 & 0xFF));
}
void Put32(std::string* out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
namespace {

void Put64(std::string* out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

// Raw deflate: negative window bits leave out the zlib header and checksum, which zip's method 8
// does not use. deflateBound sizes the buffer so that one Z_FINISH call finishes the stream, and
// total_out then trims it.
std::string Deflated(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string Archive(const std::vector<Member>& members, bool zip64) {
  std::string out, directory;
  for (const Member& m : members) {
    std::string stored = m.deflate ? Deflated(m.data) : m.data;
    std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    Put32(&out, 0x04034b50);
    // Version 20 needed, no flags, then method 8 for deflated or 0 for stored data.
    Put16(&out, 20); Put16(&out, 0); Put16(&out, m.deflate ? 8 : 0);
    Put32(&out, 0); Put32(&out, 0);
    Put32(&out, static_cast<std::uint32_t>(stored.size()));
    Put32(&out, static_cast<std::uint32_t>(m.data.size()));
    Put16(&out, static_cast<std::uint32_t>(m.name.size())); Put16(&out, 0);
    out += m.name + stored;

    std::string extra;
    if (zip64) {
      // Extra field 0x0001 of 24 bytes: uncompressed size, compressed size and local header
      // offset, in that order, standing behind the 0xFFFFFFFF markers written below.
      Put16(&extra, 0x0001); Put16(&extra, 24);
      Put64(&extra, m.data.size()); Put64(&extra, stored.size()); Put64(&extra, offset);
    }
    Put32(&directory, 0x02014b50);
    Put16(&directory, 45); Put16(&directory, 20); Put16(&directory, 0);
    Put16(&directory, m.deflate ? 8 : 0);
    Put32(&directory, 0); Put32(&directory, 0);
    Put32(&directory, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(stored.size()));
    Put32(&directory, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(m.data.size()));
    Put16(&directory, static_cast<std::uint32_t>(m.name.size()));
    Put16(&directory, static_cast<std::uint32_t>(extra.size()));
    Put16(&directory, 0); Put16(&directory, 0); Put16(&directory, 0); Put32(&directory, 0);
    Put32(&directory, zip64 ? 0xFFFFFFFF : offset);
    directory += m.name + extra;
  }
  std::uint64_t directoryAt = out.size();
  out += directory;
  if (zip64) {
    std::uint64_t recordAt = out.size();
    // The record's size of 44 counts the bytes after its size field: two versions, two disk
    // numbers, two entry counts, the directory's size and its offset. The locator after it gives
    // where this record starts and one disk in all.
    Put32(&out, 0x06064b50); Put64(&out, 44); Put16(&out, 45); Put16(&out, 45);
    Put32(&out, 0); Put32(&out, 0);
    Put64(&out, members.size()); Put64(&out, members.size());
    Put64(&out, directory.size()); Put64(&out, directoryAt);
    Put32(&out, 0x07064b50); Put32(&out, 0); Put64(&out, recordAt); Put32(&out, 1);
  }
  // In zip64 form the counts, size and offset here are all ones, which sends readers to the zip64
  // record.
  Put32(&out, 0x06054b50);
  Put16(&out, 0); Put16(&out, 0);
  Put16(&out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(members.size()));
  Put16(&out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(members.size()));
  Put32(&out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directory.size()));
  Put32(&out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directoryAt));
  Put16(&out, 0);
  return out;
}


}  // namespace brindoka::testing
