/*
 * Converts paper records between structs in memory and byte records of fixed size, field by field
 * at set offsets. Device and driver library records share decodeCommon and encodeCommon and differ
 * in the second unit at the end, while filter papers have a layout of their own. The read and
 * write functions put a local buffer between an archive and these conversions. The conversions
 * check no lengths, so a caller's buffer must hold a whole record.
 */
#include <printcore/devices/PaperRecords.h>

#include <printcore/files/ArchiveReader.h>

#include <mfc/Archive.h>
#include <win32/Utf16.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

int32_t readInt32(const BYTE* bytes) {
  // Each byte is widened to unsigned before its shift, so the result does not depend on the
  // machine's byte order and the top byte never shifts into a sign bit. FE FF FF FF gives -2.
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

void writeInt32(int32_t value, BYTE* bytes) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(bits >> (8 * i));
}

// 64 UTF-16 units at bytes: up to the first zero unit, the last unit a
// terminator whatever the file holds there.
void decodeName(const BYTE* bytes, wchar_t (&name)[kPaperNameUnits]) {
  std::u16string units;
  for (int i = 0; i < kPaperNameUnits - 1; ++i) {
    const char16_t unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (unit == 0) break;
    units += unit;
  }
  const std::wstring text = zarnFromUtf16(units);
  // Clearing the whole field first leaves zeros after the text, which also terminate it, since at
  // most 63 characters are copied.
  std::wmemset(name, L'\0', kPaperNameUnits);
  std::wmemcpy(name, text.c_str(), std::min<size_t>(text.size(), kPaperNameUnits - 1));
}

void encodeName(const wchar_t (&name)[kPaperNameUnits], BYTE* bytes) {
  // The length is bounded by the array, so a name field without a terminator is not read past its
  // end.
  const std::u16string units = zarnToUtf16(std::wstring_view(name, wcsnlen(name, kPaperNameUnits)));
  // Zeros the 128 bytes first, so that neither the terminator nor the tail keeps what the buffer
  // held before.
  std::memset(bytes, 0, 2 * kPaperNameUnits);
  size_t count = std::min<size_t>(units.size(), kPaperNameUnits - 1);
  // A cut between the two halves of a pair would leave a lone surrogate in the file.
  if (count < units.size() && count > 0 && units[count - 1] >= 0xD800 && units[count - 1] < 0xDC00) --count;
  // Low byte first: the unit 0x20AC is stored as AC 20.
  for (size_t i = 0; i < count; ++i) {
    bytes[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
  }
}

// Offsets shared by the device record and the driver library's.
constexpr size_t kName = 4, kWidth = 132, kHeight = 136, kTop = 140, kBottom = 144, kLeft = 148, kRight = 152,
                 kUnit = 156, kPaperUnit = 160;
// Here the name comes first and fills bytes 0 to 127. The id follows at 128, then one byte for the
// flag and three of padding, 136 in all.
constexpr size_t kFilterId = 128, kFilterHidden = 132;

void decodeCommon(const BYTE* bytes, Papersize& paper) {
  paper.id = readInt32(bytes);
  decodeName(bytes + kName, paper.name);
  paper.width = readInt32(bytes + kWidth);
  paper.height = readInt32(bytes + kHeight);
  paper.top = readInt32(bytes + kTop);
  paper.bottom = readInt32(bytes + kBottom);
  paper.left = readInt32(bytes + kLeft);
  paper.right = readInt32(bytes + kRight);
  paper.unit = readInt32(bytes + kUnit);
}

// Fills bytes 0 to 159 without a gap, which is a complete driver library record. A device record
// needs four more bytes from encodePapersize.
void encodeCommon(const Papersize& paper, BYTE* bytes) {
  writeInt32(paper.id, bytes);
  encodeName(paper.name, bytes + kName);
  writeInt32(paper.width, bytes + kWidth);
  writeInt32(paper.height, bytes + kHeight);
  writeInt32(paper.top, bytes + kTop);
  writeInt32(paper.bottom, bytes + kBottom);
  writeInt32(paper.left, bytes + kLeft);
  writeInt32(paper.right, bytes + kRight);
  writeInt32(paper.unit, bytes + kUnit);
}

}  // namespace

void decodePapersize(const BYTE* bytes, Papersize& paper) {
  decodeCommon(bytes, paper);
  paper.paperUnit = readInt32(bytes + kPaperUnit);
}

void encodePapersize(const Papersize& paper, BYTE* bytes) {
  encodeCommon(paper, bytes);
  writeInt32(paper.paperUnit, bytes + kPaperUnit);
}

void decodeDriverPaper(const BYTE* bytes, Papersize& paper) {
  decodeCommon(bytes, paper);
  paper.paperUnit = paper.unit;
}

// Only unit is written, so a paper whose two units differ comes back from decodeDriverPaper with
// unit in both.
void encodeDriverPaper(const Papersize& paper, BYTE* bytes) { encodeCommon(paper, bytes); }

void decodeFilterPaper(const BYTE* bytes, FilterStandardPapersizeName& paper) {
  decodeName(bytes, paper.name);
  paper.id = readInt32(bytes + kFilterId);
  paper.hidden = bytes[kFilterHidden];
}

void encodeFilterPaper(const FilterStandardPapersizeName& paper, BYTE* bytes) {
  encodeName(paper.name, bytes);
  writeInt32(paper.id, bytes + kFilterId);
  bytes[kFilterHidden] = paper.hidden;
  bytes[kFilterHidden + 1] = bytes[kFilterHidden + 2] = bytes[kFilterHidden + 3] = 0;  // padding
}

void readPapersize(ArchiveReader& reader, Papersize& paper) {
  BYTE bytes[kPapersizeRecordSize];
  // Runs before any decoding, so a read that throws leaves paper as it was.
  reader.readExactly(bytes, sizeof bytes);
  decodePapersize(bytes, paper);
}

void writePapersize(CArchive& archive, const Papersize& paper) {
  BYTE bytes[kPapersizeRecordSize];
  // Sets each of the 164 bytes, so nothing uninitialised from the local buffer reaches the file.
  encodePapersize(paper, bytes);
  archive.Write(bytes, sizeof bytes);
}

void readFilterPaper(ArchiveReader& reader, FilterStandardPapersizeName& paper) {
  BYTE bytes[kFilterPaperRecordSize];
  reader.readExactly(bytes, sizeof bytes);
  decodeFilterPaper(bytes, paper);
}

void writeFilterPaper(CArchive& archive, const FilterStandardPapersizeName& paper) {
  BYTE bytes[kFilterPaperRecordSize];
  encodeFilterPaper(paper, bytes);
  archive.Write(bytes, sizeof bytes);
}

void setPaperName(wchar_t (&field)[kPaperNameUnits], const wchar_t* name) {
  // The field is cleared before the copy, so name must not point into it. A null name leaves the
  // field empty.
  std::wmemset(field, L'\0', kPaperNameUnits);
  if (name) std::wmemcpy(field, name, wcsnlen(name, kPaperNameUnits - 1));
}
