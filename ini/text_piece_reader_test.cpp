#include "ini/text_piece_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace brindoka {
namespace {

using Strings = std::vector<std::string>;

Strings PiecesOf(TextPieceReader& reader, std::size_t limit) {
  Strings pieces;
  std::string out(limit + 1, '\0');
  while (std::size_t length = reader.NextPiece(&out[0], limit)) {
    EXPECT_EQ(out[length], '\0');
    pieces.push_back(out.substr(0, length));
  }
  EXPECT_EQ(reader.NextPiece(&out[0], limit), 0u);  // stays at the end
  return pieces;
}

// The pieces of bytes read from a file; reading the same bytes from memory
// must give the very same pieces.
Strings Pieces(const std::string& bytes, std::size_t limit) {
  testing::ScratchDirectory dir;
  int file = OpenForSharedReading(dir.Write("f", bytes).c_str());
  EXPECT_NE(file, kNoFile);
  TextPieceReader fromFile(file);
  Strings pieces = PiecesOf(fromFile, limit);
  CloseSharedFile(file);
  TextPieceReader fromMemory(bytes.data(), bytes.size());
  EXPECT_EQ(PiecesOf(fromMemory, limit), pieces);
  return pieces;
}

TEST(TextPieceReader, TranslatesLikeTextMode) {
  EXPECT_EQ(Pieces("a\r\nb\n", 10), (Strings{"a\n", "b\n"}));
  EXPECT_EQ(Pieces("a\rb\r\r\n", 10), (Strings{"a\rb\r\n"}));
  EXPECT_EQ(Pieces("a\r", 10), (Strings{"a\r"}));
  EXPECT_EQ(Pieces("a\r\x1A\nb", 10), (Strings{"a\r"}));
  EXPECT_EQ(Pieces("\x1A\x1A", 10), Strings{});
  EXPECT_EQ(Pieces(std::string("a\0b\n", 4), 10),
            (Strings{std::string("a\0b\n", 4)}));
  // The byte read ahead after a lone CR keeps its place.
  EXPECT_EQ(Pieces("a\rbc\n", 10), (Strings{"a\rbc\n"}));
  EXPECT_EQ(Pieces("a\rbc", 2), (Strings{"a\r", "bc"}));
}

TEST(TextPieceReader, CutsPiecesAtTheLimit) {
  EXPECT_EQ(Pieces("abcdefg\nhi", 3), (Strings{"abc", "def", "g\n", "hi"}));
  EXPECT_EQ(Pieces("abc\n", 3), (Strings{"abc", "\n"}));
  // CR LF counts as one character against the limit.
  EXPECT_EQ(Pieces("ab\r\n", 3), (Strings{"ab\n"}));
}

// The file is read in chunks of kReadChunkSize: a CR LF split between two
// reads is still one line end, and a lone CR at a chunk's end stays.
TEST(TextPieceReader, JoinsCrLfAcrossReadChunks) {
  std::string lines;
  while (lines.size() < 2 * kReadChunkSize) lines += std::string(99, 'y') + "\n";
  for (std::size_t before : {kReadChunkSize - 2, kReadChunkSize - 1, kReadChunkSize,
                             2 * kReadChunkSize - 1}) {
    // The CR is the byte at offset `before`.
    Strings pieces = Pieces(lines.substr(0, before) + "\r\nw\rv", 200);
    ASSERT_GE(pieces.size(), 2u) << before;
    const std::string& ended = pieces[pieces.size() - 2];
    EXPECT_EQ(ended.back(), '\n') << before;
    EXPECT_EQ(ended.find('\r'), std::string::npos) << before;
    EXPECT_EQ(pieces.back(), "w\rv") << before;
  }
}

// Nothing after a Ctrl-Z is read, however many chunks follow it.
TEST(TextPieceReader, CtrlZEndsTheFileForEveryLaterChunk) {
  std::string before(kReadChunkSize / 2, 'a');
  std::string after = "\n" + std::string(3 * kReadChunkSize, 'b') + "\n[Config]\n";
  Strings pieces = Pieces(before + "\x1A" + after, 4 * kReadChunkSize);
  EXPECT_EQ(pieces, Strings{before});
  // The same with the Ctrl-Z as the last byte of a chunk.
  std::string full(kReadChunkSize - 1, 'a');
  EXPECT_EQ(Pieces(full + "\x1A" + after, 4 * kReadChunkSize), Strings{full});
}

TEST(OpenForSharedReading, RefusesWhatIsNotARegularFile) {
  testing::ScratchDirectory dir;
  EXPECT_EQ(OpenForSharedReading(dir.Path().c_str()), kNoFile);
  EXPECT_EQ(OpenForSharedReading(dir.File("missing").c_str()), kNoFile);
  EXPECT_NE(errno, ENOMEM);
#ifndef _WIN32
  // A FIFO with no writer would block an ordinary open forever.
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(OpenForSharedReading(fifo.c_str()), kNoFile);
  EXPECT_EQ(OpenForSharedReading("/dev/null"), kNoFile);
#endif
}

}  // namespace
}  // namespace brindoka
