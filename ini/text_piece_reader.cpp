#include "ini/text_piece_reader.h"

#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace brindoka {
namespace {

constexpr int kEndOfFileByte = 0x1A;  // Ctrl-Z ends a text-mode file

#ifdef _WIN32
int OpenBinaryShared(const char* path) {
  return _sopen(path, _O_RDONLY | _O_BINARY, _SH_DENYNO);
}
long ReadSome(int file, void* into, std::size_t size) {
  constexpr std::size_t kMostAtOnce = 1u << 30;  // _read takes an unsigned count
  return _read(file, into, static_cast<unsigned>(size < kMostAtOnce ? size : kMostAtOnce));
}
#else
// Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
int OpenBinaryShared(const char* path) {
  return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
long ReadSome(int file, void* into, std::size_t size) {
  long got;
  do {
    got = read(file, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}
#endif

bool IsRegularFile(int file) {
  struct stat status;
  return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

int OpenForSharedReading(const char* path) {
  int file = OpenBinaryShared(path);
  if (file != kNoFile && !IsRegularFile(file)) {
    // POSIX lets a directory be opened; it holds no settings, and neither
    // does a FIFO or a device.
    CloseSharedFile(file);
    errno = EISDIR;
    return kNoFile;
  }
  return file;
}

void CloseSharedFile(int file) {
#ifdef _WIN32
  _close(file);
#else
  close(file);
#endif
}

std::size_t ReadFileBytes(int file, void* into, std::size_t size) {
  long got = ReadSome(file, into, size);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

TextPieceReader::TextPieceReader(const char* bytes, std::size_t size)
    : chunk_(reinterpret_cast<const unsigned char*>(bytes)), chunkLen_(size) {}

bool TextPieceReader::FillChunk() {
  if (file_ == kNoFile) return false;
  chunkLen_ = ReadFileBytes(file_, buffer_, sizeof buffer_);
  chunkPos_ = 0;
  return chunkLen_ > 0;
}

int TextPieceReader::NextByte() {
  if (chunkPos_ == chunkLen_) {
    if (ended_ || !FillChunk()) {
      ended_ = true;
      return -1;
    }
  }
  return chunk_[chunkPos_++];
}

int TextPieceReader::NextChar() {
  int c = heldByte_;
  heldByte_ = -1;
  if (c < 0) c = NextByte();
  if (c < 0 || c == kEndOfFileByte) {
    ended_ = true;
    chunkPos_ = chunkLen_;
    return -1;
  }
  if (c == '\r') {
    int following = NextByte();
    if (following == '\n') return '\n';
    heldByte_ = following;
  }
  return c;
}

std::size_t TextPieceReader::CopyPlainRun(char* out, std::size_t room) {
  if (heldByte_ >= 0) return 0;
  const unsigned char* run = chunk_ + chunkPos_;
  std::size_t available = chunkLen_ - chunkPos_;
  if (available > room) available = room;
  // A plain loop: the C runtime's search functions cost more per call than
  // a short line takes to scan (notably under Wine).
  std::size_t length = 0;
  while (length < available) {
    unsigned char c = run[length];
    if (c == '\n' || c == '\r' || c == kEndOfFileByte) break;
    out[length++] = static_cast<char>(c);
  }
  chunkPos_ += length;
  return length;
}

std::size_t TextPieceReader::NextPiece(char* out, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit) {
    length += CopyPlainRun(out + length, limit - length);
    if (length == limit) break;
    int c = NextChar();
    if (c < 0) break;
    out[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  out[length] = '\0';
  return length;
}

}  // namespace brindoka
