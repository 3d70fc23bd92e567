#include "DxfItemStream.h"

#include "BinaryDxfPairs.h"
#include "DxfValueText.h"
#include "ReadNotes.h"

#include <drawing/DwgDataType.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace oddb::dxf {
namespace {

// Places in the first table of blocks: an object rarely spans more than two.
constexpr size_t kFirstBlockPlaces = 4;

OdString quotedItem(std::string_view text) {
  if (text.size() > 40)
    text = text.substr(0, 40);
  // Control characters of a file that is no text (a zero byte would end
  // the message there) show as question marks.
  std::string shown(text);
  std::replace_if(
      shown.begin(), shown.end(), [](char ch) { return (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7F; },
      '?');
  return OdString(L"\"") + OdString(zarnFromUtf8(shown)) + L"\"";
}

// A first line that says the file holds a drawing in a binary form: the
// reason it is not read, else empty.
OdString binaryFormReason(std::string_view line) {
  if (line.substr(0, 18) == "AutoCAD Binary DXF")
    return readNoteText(40992, L"the file begins as a binary DXF file, but its first 22 bytes are not the binary sentinel");
  // A DWG file begins with its release, "AC1015" ...
  if (line.size() >= 6 && line.substr(0, 4) == "AC10" && std::isdigit(static_cast<unsigned char>(line[4])) &&
      std::isdigit(static_cast<unsigned char>(line[5])))
    return readNoteText(40993, L"the file is a DWG drawing: only DXF files are read");
  // Text saved as UTF-16 (a byte-order mark, or a zero byte before or after
  // the first character of the group code) reads as no group code at all.
  const auto codeCharacter = [](char ch) { return ch == ' ' || std::isdigit(static_cast<unsigned char>(ch)); };
  const bool utf16 = line.size() >= 2 && (line.substr(0, 2) == "\xFF\xFE" || line.substr(0, 2) == "\xFE\xFF" ||
                                          (line[1] == '\0' && codeCharacter(line[0])) ||
                                          (line[0] == '\0' && codeCharacter(line[1])));
  if (utf16)
    return readNoteText(48940, L"the file's text is UTF-16: DXF files are read in UTF-8 or a code page");
  return OdString();
}

bool isHexText(std::string_view text) {
  OdBinaryData bytes;
  return parseHex(text, bytes);
}

}  // namespace

OdString DxfFileItem::text(const DxfTextEncoding& encoding) const {
  return unescapeText(texts[0], encoding);
}

DxfItemStream::DxfItemStream(DxfByteSource& source, DxfFailure& failure, bool binary)
    : m_lines(source), m_failure(failure), m_blocks(kFirstBlockPlaces), m_blockMask(kFirstBlockPlaces - 1) {
  if (binary)
    m_binary = std::make_unique<BinaryDxfPairs>(source);
}

DxfItemStream::~DxfItemStream() = default;

bool DxfItemStream::fail(OdResult code, int line, const OdString& reason) {
  m_failure.code = code;
  m_failure.line = line;
  m_failure.reason = reason;
  m_failed = true;
  return false;
}

namespace {

// Bits of an extended data whole number (1070, 1071); 0 for other codes.
int extendedDataBits(int code) {
  return code == 1070 ? 16 : code == 1071 ? 32 : 0;
}

}  // namespace

// Signed, or as writers of unsigned values give it; beyond that its low
// bits would be another value.
bool fitsBits(OdInt64 value, int bits) {
  return value >= -(OdInt64(1) << (bits - 1)) && value < (OdInt64(1) << bits);
}

bool fitsExtendedData(int code, OdInt64 value) {
  const int bits = extendedDataBits(code);
  return bits == 0 || fitsBits(value, bits);
}

namespace {

OdString valueReason(const std::string& text, const OdString& kind, int code) {
  OdString reason;
  return reason.format(readNoteText(40971, L"%s is no %s (group %d)").c_str(), quotedItem(text).c_str(), kind.c_str(),
                       code);
}

OdString widthKind(int bits) {
  return readNoteText(48840, L"whole number of %s bits", OdString().format(L"%d", bits));
}

}  // namespace

OdString beyondWidthReason(const DxfFileItem& item, int bits) {
  return valueReason(item.texts[0], widthKind(bits), item.groupCode);
}

OdString outOfRangeReason(const DxfFileItem& item) {
  OdString reason;
  return reason.format(readNoteText(48280, L"%s is out of range (group %d)").c_str(), quotedItem(item.texts[0]).c_str(),
                       item.groupCode);
}

OdString invalidValueReason(const DxfFileItem& item) {
  const std::string& text = item.texts[item.badPair];
  const int code = item.groupCode + 10 * item.badPair;
  OdString kind = readNoteText(40972, L"value");
  double real = 0.0;
  switch (oddbGroupCodeToType(code)) {
    case OdDb::kDwgReal:
    case OdDb::kDwg3Real:
      kind = parseReal(text, real) ? readNoteText(40973, L"finite number") : readNoteText(40974, L"number");
      break;
    case OdDb::kDwgInt8:
    case OdDb::kDwgInt16:
    case OdDb::kDwgInt32:
    case OdDb::kDwgInt64: {
      OdInt64 value = 0;
      kind = extendedDataBits(code) != 0 && parseWholeNumber(text, value) ? widthKind(extendedDataBits(code))
                                                                          : readNoteText(40975, L"whole number");
      break;
    }
    case OdDb::kDwgBChunk:
      kind = readNoteText(40976, L"hexadecimal data");
      break;
    default:
      break;
  }
  return valueReason(text, kind, code);
}

bool DxfItemStream::readBinaryPair(Pair& pair) {
  while (m_binary->next(pair.code, pair.value)) {
    pair.line = static_cast<int>(std::min<OdUInt64>(m_binary->offset(), INT_MAX));
    if (pair.code != 999)
      return true;
  }
  if (!m_binary->failed()) {
    m_ended = true;
    return false;
  }
  m_failure.unreadable = m_binary->unreadable();
  const int offset = static_cast<int>(std::min<OdUInt64>(m_binary->offset(), INT_MAX));
  return fail(m_binary->unreadable() ? eCantOpenFile : m_binary->cutShort() ? eEndOfFile : eInvalidDxfCode,
              m_binary->unreadable() ? 0 : offset, m_binary->reason());
}

namespace {

// A group code line as writers give it: digits after spaces ("  0",
// " 10", "1071"), else as any whole number.
bool parseGroupCode(std::string_view line, OdInt64& code) {
  size_t at = 0;
  while (at < line.size() && line[at] == ' ')
    ++at;
  if (at == line.size() || line.size() - at > 4)
    return parseInteger(line, code);
  OdInt64 value = 0;
  for (size_t i = at; i < line.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(line[i]) - '0';
    if (digit > 9)
      return parseInteger(line, code);
    value = value * 10 + digit;
  }
  code = value;
  return true;
}

}  // namespace

bool DxfItemStream::readPair(Pair& pair) {
  if (m_binary)
    return readBinaryPair(pair);
  std::string_view line;
  for (;;) {
    if (!m_lines.next(line)) {
      if (m_lines.failed()) {
        m_failure.unreadable = true;
        return fail(eCantOpenFile, 0, OdString(zarnFromUtf8(m_lines.reason())));
      }
      m_ended = true;
      return false;
    }
    const int codeLine = m_lines.lineNumber();
    OdInt64 code = 0;
    if (!parseGroupCode(line, code) || code < 0 || code > 1071) {
      const OdString binary = codeLine == 1 ? binaryFormReason(line) : OdString();
      return fail(eInvalidDxfCode, codeLine,
                  binary.isEmpty() ? readNoteText(40977, L"%s is no group code", quotedItem(line)) : binary);
    }
    if (!m_lines.next(line)) {
      if (m_lines.failed()) {
        m_failure.unreadable = true;
        return fail(eCantOpenFile, 0, OdString(zarnFromUtf8(m_lines.reason())));
      }
      return fail(eEndOfFile, codeLine, readNoteText(40978, L"the file ends after a group code: it is cut short"));
    }
    if (code == 999)
      continue;
    pair.code = static_cast<int>(code);
    pair.line = codeLine;
    pair.value.assign(line.data(), line.size());
    return true;
  }
}

const DxfItemStream::Pair* DxfItemStream::peekPair(size_t ahead) {
  while (m_pendingCount <= ahead) {
    if (m_ended || m_failed || !readPair(m_pending[(m_head + m_pendingCount) & kPendingMask]))
      return nullptr;
    ++m_pendingCount;
  }
  return &m_pending[(m_head + ahead) & kPendingMask];
}

DxfItemStream::Pair* DxfItemStream::takePair() {
  if (!peekPair())
    return nullptr;
  // Taken in its place, not moved: its text is swapped into the item, and
  // the item's old text (and its room) serves the next pair read there.
  Pair* taken = &m_pending[m_head];
  m_head = (m_head + 1) & kPendingMask;
  --m_pendingCount;
  return taken;
}

namespace {

// The code of the x of a point whose coordinates writers may give in any
// order (x, y at x + 10, z at x + 20), else 0. Codes 18 and 19 are left
// out: their partners 38 and 39 are also elevation and thickness.
int anyOrderPointCode(int code, int& axis) {
  for (axis = 0; axis < 3; ++axis) {
    const int x = code - 10 * axis;
    if ((x >= 10 && x <= 17) || (x >= 110 && x <= 112) || x == 210 || (x >= 1010 && x <= 1013))
      return x;
  }
  return 0;
}

}  // namespace

void DxfItemStream::joinPoint(DxfFileItem& item, int axis) {
  int xAxis = 0;
  const bool anyOrder = anyOrderPointCode(item.groupCode, xAxis) != 0;
  bool had[3] = {false, false, false};
  had[axis] = true;
  int highest = axis;
  // y and, for a point in space, z follow at code + 10 and code + 20; some
  // writers give the three in another order, with no other group between.
  for (;;) {
    const Pair* next = peekPair();
    if (!next)
      break;
    int nextAxis = 0;
    if (anyOrder) {
      if (anyOrderPointCode(next->code, nextAxis) != item.groupCode || had[nextAxis])
        break;
    } else {
      nextAxis = highest + 1;
      if (nextAxis > 2 || next->code != item.groupCode + 10 * nextAxis)
        break;
    }
    Pair& pair = *takePair();
    if (!parseReal(pair.value, item.reals[nextAxis]) || !std::isfinite(item.reals[nextAxis])) {
      if (item.kind != DxfFileItem::kInvalid) {
        item.kind = DxfFileItem::kInvalid;
        item.badPair = static_cast<OdUInt8>(nextAxis);
      }
    }
    item.texts[nextAxis].swap(pair.value);
    had[nextAxis] = true;
    highest = std::max(highest, nextAxis);
  }
  // A coordinate left out between two given is 0.
  for (int i = 0; i < highest; ++i)
    if (!had[i])
      item.texts[i] = "0";
  item.pairs = static_cast<OdUInt8>(highest + 1);
}

bool DxfItemStream::read(DxfFileItem& item) {
  Pair* taken = takePair();
  if (!taken)
    return false;
  Pair& pair = *taken;
  item.groupCode = pair.code;
  item.line = pair.line;
  item.pairs = 1;
  item.badPair = 0;
  item.integer = 0;
  item.reals[0] = item.reals[1] = item.reals[2] = 0.0;
  // A value that is none of its code's kind spoils only its item: the
  // object that reads it is the one that cannot be read.
  const auto spoil = [&item](int pairIndex) {
    if (item.kind != DxfFileItem::kInvalid) {
      item.kind = DxfFileItem::kInvalid;
      item.badPair = static_cast<OdUInt8>(pairIndex);
    }
  };
  const auto isFiniteReal = [](const Pair& pair, double& value) {
    return parseReal(pair.value, value) && std::isfinite(value);
  };
  switch (oddbGroupCodeToType(pair.code)) {
    case OdDb::kDwgReal: {
      // A point's y or z given before its x (the x among the next two
      // pairs): the point is joined, its item taking the x's code.
      int axis = 0;
      const int x = anyOrderPointCode(pair.code, axis);
      const Pair* next = x != 0 ? peekPair() : nullptr;
      int nextAxis = 0;
      const bool beforeX =
          next && anyOrderPointCode(next->code, nextAxis) == x && nextAxis != axis &&
          (nextAxis == 0 || (peekPair(1) && peekPair(1)->code == x));
      if (beforeX) {
        item.kind = DxfFileItem::kPoint;
        item.groupCode = x;
        item.texts[0].clear();
        if (!isFiniteReal(pair, item.reals[axis]))
          spoil(axis);
        item.texts[axis].swap(pair.value);
        joinPoint(item, axis);
        m_lastLine = item.line;
        return true;
      }
      item.kind = DxfFileItem::kDouble;
      if (!isFiniteReal(pair, item.reals[0]))
        spoil(0);
      break;
    }
    case OdDb::kDwg3Real:
      item.kind = DxfFileItem::kPoint;
      if (!isFiniteReal(pair, item.reals[0]))
        spoil(0);
      item.texts[0].swap(pair.value);
      joinPoint(item, 0);
      m_lastLine = item.line;
      return true;
    case OdDb::kDwgInt8:
    case OdDb::kDwgInt16:
    case OdDb::kDwgInt32:
    case OdDb::kDwgInt64:
      item.kind = DxfFileItem::kInt64;
      if (!parseWholeNumber(pair.value, item.integer) || !fitsExtendedData(pair.code, item.integer))
        spoil(0);
      break;
    case OdDb::kDwgBChunk:
      item.kind = DxfFileItem::kBinary;
      if (!isHexText(pair.value))
        spoil(0);
      break;
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId: {
      // Text that is no handle (a name, nothing) is kept as text: it reads
      // as no reference.
      OdUInt64 handle = 0;
      item.kind = parseHandle(pair.value, handle) ? DxfFileItem::kHandle : DxfFileItem::kString;
      item.integer = static_cast<OdInt64>(handle);
      break;
    }
    default:
      item.kind = DxfFileItem::kString;
      break;
  }
  item.texts[0].swap(pair.value);
  m_lastLine = item.line;
  return true;
}

void DxfItemStream::arrangeObject(size_t first, size_t last) {
  if (last <= first || first < m_first || last > m_first + m_count)
    return;
  // Which run each item belongs to: 0 the object's own groups, 1 an
  // owner's group found after the first marker, 2 extended data.
  std::vector<OdUInt8>& runs = m_runs;  // reused: no allocation per object
  runs.assign(last - first, 0);
  bool moves = false;
  size_t firstMarker = last;
  bool xdataSeen = false;
  for (size_t i = first; i < last; ++i) {
    const DxfFileItem& item = at(i);
    if (item.groupCode == 1001 || (xdataSeen && item.groupCode >= 1000)) {
      xdataSeen = true;
      runs[i - first] = 2;
      continue;
    }
    if (xdataSeen)
      moves = true;  // extended data before another group
    xdataSeen = false;
    if (item.groupCode == 100 && firstMarker == last)
      firstMarker = i;
    if (item.groupCode == 102 && i > firstMarker && item.kind == DxfFileItem::kString &&
        (item.texts[0] == "{ACAD_XDICTIONARY" || item.texts[0] == "{ACAD_REACTORS")) {
      size_t end = i;
      while (end < last && !(at(end).groupCode == 102 && at(end).texts[0] == "}"))
        ++end;
      if (end == last)
        continue;  // no end: left where it stands
      for (size_t j = i; j <= end; ++j)
        runs[j - first] = 1;
      moves = true;
      i = end;
    }
  }
  if (!moves)
    return;
  std::vector<DxfFileItem> arranged;
  arranged.reserve(last - first);
  const auto take = [&](size_t from, size_t to, OdUInt8 run) {
    for (size_t i = from; i < to; ++i)
      if (runs[i - first] == run)
        arranged.push_back(std::move(slot(i)));
  };
  take(first, firstMarker, 0);
  take(first, last, 1);
  take(firstMarker, last, 0);
  take(first, last, 2);
  for (size_t i = first; i < last; ++i)
    slot(i) = std::move(arranged[i - first]);
}

void DxfItemStream::provideBlock(size_t index) {
  const size_t number = index >> kBlockShift;
  const size_t firstNumber = m_first >> kBlockShift;
  if (number - firstNumber >= m_blocks.size()) {
    // Every place taken by a block in use: a table twice the size, the
    // blocks (not their items) in their new places.
    std::vector<Block> larger(m_blocks.size() * 2);
    const size_t mask = larger.size() - 1;
    for (size_t each = firstNumber; each < number; ++each)
      larger[each & mask] = std::move(m_blocks[each & m_blockMask]);
    m_blocks.swap(larger);
    m_blockMask = mask;
  }
  Block& block = m_blocks[number & m_blockMask];
  if (block)
    return;
  if (!m_spares.empty()) {
    block = std::move(m_spares.back());
    m_spares.pop_back();
  } else {
    block = std::make_unique<DxfFileItem[]>(kBlockItems);
    ++m_blockCount;
  }
}

bool DxfItemStream::has(size_t index) {
  while (index >= m_first + m_count) {
    if (m_ended || m_failed)
      return false;
    const size_t next = m_first + m_count;
    if ((next & kItemMask) == 0 || m_count == 0)
      provideBlock(next);
    if (!read(slot(next)))
      return false;
    ++m_count;
  }
  return index >= m_first;
}

void DxfItemStream::release(size_t index) {
  if (index <= m_first)
    return;
  const size_t dropped = std::min(index - m_first, m_count);
  const size_t firstNumber = m_first >> kBlockShift;
  m_first += dropped;
  m_count -= dropped;
  // The blocks wholly behind the first item kept: a few are kept for the
  // items to come, the rest given back.
  for (size_t number = firstNumber; number < (m_first >> kBlockShift); ++number) {
    Block& block = m_blocks[number & m_blockMask];
    if (!block)
      continue;
    if (m_spares.size() < kSpareBlocks) {
      m_spares.push_back(std::move(block));
    } else {
      block.reset();
      --m_blockCount;
    }
  }
}

}  // namespace oddb::dxf
