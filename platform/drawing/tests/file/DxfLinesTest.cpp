// The reader takes a file's lines in pieces: wherever a piece ends, the
// lines are those of the whole text, and a file cut short is told apart.
#include "DxfLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using oddb::dxf::DxfByteSource;
using oddb::dxf::DxfLineReader;

// Gives at most `piece` bytes a read, so that lines and line ends fall
// across the reader's pieces.
class PieceSource : public DxfByteSource {
 public:
  PieceSource(std::string bytes, size_t piece) : m_bytes(std::move(bytes)), m_piece(piece) {}
  long long readAt(OdUInt64 offset, char* buffer, size_t size, std::string&) override {
    if (offset >= m_bytes.size())
      return 0;
    const size_t count = std::min({size, m_piece, static_cast<size_t>(m_bytes.size() - offset)});
    std::memcpy(buffer, m_bytes.data() + offset, count);
    return static_cast<long long>(count);
  }

 private:
  std::string m_bytes;
  size_t m_piece;
};

std::vector<std::string> linesOf(const std::string& bytes, size_t piece) {
  PieceSource source(bytes, piece);
  DxfLineReader reader(source);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line))
    lines.emplace_back(line);
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(reader.lineNumber(), static_cast<int>(lines.size()));
  return lines;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class DxfLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DxfLinesTest, LinesAreTheWholeTextsWhereverAPieceEnds) {
  for (const size_t piece : {1u, 2u, 3u, 5u, 4096u}) {
    EXPECT_EQ(linesOf(GetParam().bytes, piece), GetParam().lines) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DxfLinesTest,
    ::testing::Values(LinesCase{"Empty", "", {}},
                      LinesCase{"LineFeeds", "  0\nSECTION\n", {"  0", "SECTION"}},
                      LinesCase{"CarriageReturns", "  0\r\nSECTION\r\n", {"  0", "SECTION"}},
                      LinesCase{"NoLastLineFeed", "  0\nEOF", {"  0", "EOF"}},
                      LinesCase{"EmptyLines", "\n\n1\n", {"", "", "1"}},
                      LinesCase{"ByteOrderMark", "\xEF\xBB\xBF  0\nEOF\n", {"  0", "EOF"}},
                      LinesCase{"ByteOrderMarkCutShort", "\xEF\xBB", {"\xEF\xBB"}},
                      // The first line's end tells how the file ends its lines.
                      LinesCase{"LoneCarriageReturnStays", "  1\na\rb\n", {"  1", "a\rb"}},
                      LinesCase{"CarriageReturnsAlone", "  0\rSECTION\r  1\ra\nb\r", {"  0", "SECTION", "  1", "a\nb"}},
                      LinesCase{"CarriageReturnsAloneNoLastOne", "\xEF\xBB\xBF  0\rEOF", {"  0", "EOF"}},
                      LinesCase{"OneLineEndingInACarriageReturn", "  0\r", {"  0"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(DxfLongLinesTest, ALineLongerThanTheReadersBufferComesWhole) {
  const std::string longLine(3 << 20, 'x');
  EXPECT_EQ(linesOf("  1\n" + longLine + "\n  0\nEOF\n", 1 << 16),
            (std::vector<std::string>{"  1", longLine, "  0", "EOF"}));
}

struct CutCase {
  const char* name;
  std::string bytes;
  bool cutShort;
  int lineCount;
};

class DxfCutShortTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(DxfCutShortTest, AFileWithoutItsEndMarkerIsCutShort) {
  PieceSource source(GetParam().bytes, 3);
  int lineCount = -1;
  EXPECT_EQ(oddb::dxf::isCutShort(source, lineCount), GetParam().cutShort);
  if (GetParam().cutShort) {
    EXPECT_EQ(lineCount, GetParam().lineCount);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DxfCutShortTest,
    ::testing::Values(CutCase{"Whole", "  0\nSECTION\n  0\nEOF\n", false, 0},
                      CutCase{"EndMarkerWithoutLineFeed", "  0\nSECTION\n  0\nEOF", false, 0},
                      CutCase{"Cut", "  0\nSECTION\n  2\nHEA", true, 4},
                      CutCase{"EndOfFileAsAValue", "  0\nSECTION\n  1\nEOF\n", true, 4},
                      CutCase{"NoDxfAtAll", "Dear reader,\n", false, 0},
                      CutCase{"Empty", "", false, 0}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

}  // namespace
