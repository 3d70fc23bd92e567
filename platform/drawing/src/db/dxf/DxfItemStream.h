#pragma once
// The items of a drawing file read as the reader needs them: group code
// and value line pairs taken from the file as it goes, typed by the code's
// class (reals finite, whole numbers, handles and hexadecimal data checked;
// a value that fails is marked, not refused)
// and the coordinates of a point joined. The items from a mark on are kept,
// so that the reader can look ahead within an object; it lets go of those
// behind it, and memory stays bounded by the largest object.
#include "DxfFileItems.h"
#include "DxfLines.h"

#include <memory>
#include <vector>

namespace oddb::dxf {

class BinaryDxfPairs;

class DxfItemStream {
 public:
  // failure receives what makes the file unreadable, with its line.
  // binary: the source is a binary DXF file (BinaryDxfPairs::begins); an
  // item's line is then the offset of its pair in the file.
  DxfItemStream(DxfByteSource& source, DxfFailure& failure, bool binary = false);
  ~DxfItemStream();

  bool binary() const { return m_binary != nullptr; }

  // Whether the item of that index (counted from the file's first) is
  // there: reads on as far as it. False at the end of the file and when a
  // line cannot be read (failed() then).
  bool has(size_t index);
  // An item has() answered for and that was not let go of.
  const DxfFileItem& at(size_t index) const {
    return m_blocks[(index >> kBlockShift) & m_blockMask][index & kItemMask];
  }
  // The items before index are not needed any more.
  void release(size_t index);
  // How many items the stream has room for: what it holds in memory.
  size_t capacity() const { return m_blockCount * kBlockItems; }
  // Puts the items of an object [first, last) where readers look for
  // them, as other writers may not: extended data (a 1001 and the 1000 to
  // 1071 after it) standing before other groups goes to the end, and the
  // extension dictionary and reactors (102 "{ACAD_XDICTIONARY" or
  // "{ACAD_REACTORS" to 102 "}") standing after the first subclass marker
  // go before it. Each keeps its own order; nothing else moves.
  void arrangeObject(size_t first, size_t last);

  bool failed() const { return m_failed; }
  // The line of the last item read.
  int lastLine() const { return m_lastLine; }

  // How texts are decoded: by the code page for releases before 2007.
  const DxfTextEncoding& encoding() const { return m_encoding; }
  void setEncoding(const DxfTextEncoding& encoding) { m_encoding = encoding; }

 private:
  struct Pair {
    int code = 0;
    int line = 0;
    std::string value;
  };

  // Items are kept in blocks: an object of many items (a dictionary of
  // 100,000 entries) adds blocks and moves none of the items read, and the
  // blocks it took go once it is let go of, but for a few kept for reuse.
  static constexpr size_t kBlockShift = 8;
  static constexpr size_t kBlockItems = size_t(1) << kBlockShift;
  static constexpr size_t kItemMask = kBlockItems - 1;
  static constexpr size_t kSpareBlocks = 2;
  using Block = std::unique_ptr<DxfFileItem[]>;

  DxfFileItem& slot(size_t index) { return m_blocks[(index >> kBlockShift) & m_blockMask][index & kItemMask]; }
  // A block for the item of that index, the table of blocks doubled when
  // it holds no free place.
  void provideBlock(size_t index);

  bool read(DxfFileItem& item);
  // Joins the coordinates of the point whose first pair read is in item
  // (axis that pair's: 0 for x, 1 for y, 2 for z).
  void joinPoint(DxfFileItem& item, int axis);
  // The next pair (comments, group 999, left out), taken or looked at.
  // The pair stays where it is until two more are taken; null at the end.
  Pair* takePair();
  // ahead: 0 for the next pair, 1 for the one after it.
  const Pair* peekPair(size_t ahead = 0);
  bool readPair(Pair& pair);
  bool readBinaryPair(Pair& pair);
  bool fail(OdResult code, int line, const OdString& reason);

  DxfLineReader m_lines;
  std::unique_ptr<BinaryDxfPairs> m_binary;
  DxfFailure& m_failure;
  // The blocks by block number (index >> kBlockShift), a power of two of
  // places; those behind the first item kept are empty.
  std::vector<Block> m_blocks;
  size_t m_blockMask;
  size_t m_blockCount = 0;  // blocks held, spares included
  std::vector<Block> m_spares;
  size_t m_first = 0;  // the index of the first item kept
  size_t m_count = 0;  // items kept
  // Pairs looked at but not yet taken, the next first.
  // A ring of pairs: those looked at but not yet taken from m_head on (at
  // most two), and behind them those taken last.
  static constexpr size_t kPendingMask = 3;
  Pair m_pending[kPendingMask + 1];
  size_t m_head = 0;
  size_t m_pendingCount = 0;
  std::vector<OdUInt8> m_runs;  // arrangeObject's
  bool m_ended = false;
  bool m_failed = false;
  DxfTextEncoding m_encoding;
  int m_lastLine = 0;
};

}  // namespace oddb::dxf
