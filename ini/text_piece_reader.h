// Reads a settings file's bytes as the C runtime's text mode would deliver
// them, in line pieces like fgets with a fixed limit, identically on every
// platform:
//   - CR LF arrives as one LF; a CR not followed by LF stays a character;
//   - byte 0x1A ends the file: nothing from it on is read;
//   - a piece holds the characters up to and including the next LF, but at
//     most `limit` of them.
// A read error ends the file the same way as its real end.
//
// The file is read through its descriptor in chunks of kReadChunkSize bytes
// into the reader's own buffer: the C runtime's stream and its buffer are not
// used, so reading allocates nothing that could run out unnoticed. The same
// rules also read bytes already held in memory, so a tool can take one
// snapshot of a file and look at it several ways.
#ifndef BRINDOKA_INI_TEXT_PIECE_READER_H
#define BRINDOKA_INI_TEXT_PIECE_READER_H

#include <cstddef>

namespace brindoka {

// Bytes asked of the file in one read.
constexpr std::size_t kReadChunkSize = 65536;

// A descriptor that is none.
constexpr int kNoFile = -1;

// Opens path for reading in binary without denying other processes any
// access (on Windows a share mode that denies nothing) and without waiting
// (a FIFO does not block the open). Anything but a regular file (a directory,
// a FIFO, a device) is refused. Returns kNoFile when the file cannot be
// opened; errno then says why (ENOMEM: memory ran out).
int OpenForSharedReading(const char* path);

// Closes a descriptor from OpenForSharedReading.
void CloseSharedFile(int file);

// Reads up to size raw bytes from the file; returns how many, 0 at its end
// or on a read error.
std::size_t ReadFileBytes(int file, void* into, std::size_t size);

class TextPieceReader {
 public:
  // Reads the open file from where it stands.
  explicit TextPieceReader(int file) : file_(file) {}
  // Reads size bytes held in memory (they must outlive the reader).
  TextPieceReader(const char* bytes, std::size_t size);

  // Copies the next piece of at most `limit` characters into out (which must
  // hold limit + 1 bytes) and NUL-terminates it. Returns the piece's length,
  // or 0 when the file gives no more characters. The piece may hold NULs.
  std::size_t NextPiece(char* out, std::size_t limit);

 private:
  // The next character after text-mode translation, or -1 at the end.
  int NextChar();
  // Copies bytes that need no translation straight from the read chunk, at
  // most room of them; stops before a LF, CR or 0x1A.
  std::size_t CopyPlainRun(char* out, std::size_t room);
  // The next raw byte, or -1 at the end (or on a read error).
  int NextByte();
  // Reads the next chunk from the file; false at its end.
  bool FillChunk();

  int file_ = kNoFile;  // none when reading from memory
  const unsigned char* chunk_ = buffer_;
  std::size_t chunkPos_ = 0;
  std::size_t chunkLen_ = 0;
  int heldByte_ = -1;  // a byte read ahead after a CR
  bool ended_ = false;
  unsigned char buffer_[kReadChunkSize];
};

}  // namespace brindoka

#endif  // BRINDOKA_INI_TEXT_PIECE_READER_H
