// The paper records field by field: Papersize (164 bytes),
// FilterStandardPapersizeName (136) and the driver library's record (160),
// names as 64 UTF-16 units.
#include <printcore/devices/PaperRecords.h>

#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Writes the value little-endian, low byte first. The cast to uint32_t comes before the shift, so
// a negative value gives its two's complement bytes: -1 becomes FF FF FF FF.
void putInt(std::vector<BYTE>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
}

// Copies the name's UTF-16 units without a terminator, so a shorter name ends properly because its
// buffer was filled with zeros. A name of 64 units takes up the whole 128-byte field and leaves no
// zero at all.
void putName(std::vector<BYTE>& bytes, size_t at, const std::wstring& name) {
  const std::string units = zarnToUtf16Le(name);
  std::copy(units.begin(), units.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(PaperRecords, APapersizeIsReadAndWrittenFieldByField) {
  std::vector<BYTE> bytes(kPapersizeRecordSize, 0);
  putInt(bytes, 0, 4097);
  putName(bytes, 4, L"自定义 A3");
  // In record order: width, height, top, bottom, left, right, unit, paperUnit. They lie at bytes
  // 132 to 163, so the last one ends the 164-byte record. The -1 shows that the sign survives the
  // way there and back.
  const int32_t values[] = {4200, 2970, 50, 60, -1, 80, 1, 2};
  for (int i = 0; i < 8; ++i) putInt(bytes, 132 + 4 * i, values[i]);
  Papersize paper;
  decodePapersize(bytes.data(), paper);
  EXPECT_EQ(paper.id, 4097);
  EXPECT_STREQ(paper.name, L"自定义 A3");
  EXPECT_EQ(paper.width, 4200);
  EXPECT_EQ(paper.height, 2970);
  EXPECT_EQ(paper.top, 50);
  EXPECT_EQ(paper.bottom, 60);
  EXPECT_EQ(paper.left, -1);
  EXPECT_EQ(paper.right, 80);
  EXPECT_EQ(paper.unit, 1);
  EXPECT_EQ(paper.paperUnit, 2);
  // Filled with 0xAA, not zero, so that a byte the encoder leaves out, such as the unused tail of
  // the name, makes the comparison fail.
  std::vector<BYTE> written(kPapersizeRecordSize, 0xAA);
  encodePapersize(paper, written.data());
  EXPECT_EQ(written, bytes);
}

TEST(PaperRecords, ANameWithoutTerminatorGetsOneInItsLastUnit) {
  std::vector<BYTE> bytes(kPapersizeRecordSize, 0);
  putName(bytes, 4, std::wstring(64, L'N'));
  Papersize paper;
  decodePapersize(bytes.data(), paper);
  // Unit 63 of the field is given up for the terminator. In the written record it lies at bytes 4
  // + 126 and 4 + 127, and the last N that is kept begins at 4 + 124.
  EXPECT_EQ(std::wcslen(paper.name), 63u);
  std::vector<BYTE> written(kPapersizeRecordSize, 0);
  encodePapersize(paper, written.data());
  EXPECT_EQ(written[4 + 126], 0);
  EXPECT_EQ(written[4 + 127], 0);
  EXPECT_EQ(written[4 + 124], 'N');
}

// A name through a record of either kind and back.
template <class Record>
std::wstring nameThrough(const std::wstring& name, size_t bytes, void (*encode)(const Record&, BYTE*),
                         void (*decode)(const BYTE*, Record&)) {
  Record record;
  setPaperName(record.name, name.c_str());
  std::vector<BYTE> written(bytes, 0);
  encode(record, written.data());
  Record read;
  decode(written.data(), read);
  return read.name;
}

// Characters beyond the basic plane take two units: a name cut at the
// record's end keeps whole characters, never the first half of one.
TEST(PaperRecords, ANameCutAtTheRecordsEndKeepsWholeCharacters) {
  // One wchar_t holds this character whole here, so 40 of them pass setPaperName's limit of 63 and
  // the cut falls in the encoder. They need 80 units; 63 are left beside the terminator, 31 pairs
  // fill 62 of them, and the 63rd would hold half a pair.
  const std::wstring doubleStruck(40, L'\U0001D538');
  const std::wstring kept(31, L'\U0001D538');
  EXPECT_EQ(nameThrough<Papersize>(doubleStruck, kPapersizeRecordSize, encodePapersize, decodePapersize), kept);
  EXPECT_EQ(nameThrough<FilterStandardPapersizeName>(doubleStruck, kFilterPaperRecordSize, encodeFilterPaper,
                                                     decodeFilterPaper),
            kept);
}

TEST(PaperRecords, ALongNameIsCutTo63Characters) {
  Papersize paper;
  setPaperName(paper.name, std::wstring(100, L'x').c_str());
  EXPECT_EQ(std::wcslen(paper.name), 63u);
  setPaperName(paper.name, nullptr);
  EXPECT_STREQ(paper.name, L"");
}

TEST(PaperRecords, AHiddenPaperHasItsFlagByteAndPadding) {
  std::vector<BYTE> bytes(kFilterPaperRecordSize, 0);
  putName(bytes, 0, L"A4");
  putInt(bytes, 128, 9);
  // The flag is 2 and not 1, so that a decoder or encoder that turned it into a plain true or
  // false would be noticed.
  bytes[132] = 2;
  FilterStandardPapersizeName paper;
  decodeFilterPaper(bytes.data(), paper);
  EXPECT_STREQ(paper.name, L"A4");
  EXPECT_EQ(paper.id, 9);
  EXPECT_EQ(paper.hidden, 2) << "non-zero is hidden, kept as it was";
  std::vector<BYTE> written(kFilterPaperRecordSize, 0xAA);
  encodeFilterPaper(paper, written.data());
  EXPECT_EQ(written, bytes) << "the padding is zeroed";
}

TEST(PaperRecords, TheDriverLibrarysRecordHasOneUnitForBoth) {
  std::vector<BYTE> bytes(kDriverPaperRecordSize, 0);
  putInt(bytes, 0, 300);
  putName(bytes, 4, L"Roll 914");
  putInt(bytes, 132, 9140);
  putInt(bytes, 136, 12000);
  // The one unit at byte 156 must reach both unit and paperUnit. Bytes 140 to 155 stay zero and
  // must come back as zero over the 0xAA fill.
  putInt(bytes, 156, 2);
  Papersize paper;
  decodeDriverPaper(bytes.data(), paper);
  EXPECT_EQ(paper.id, 300);
  EXPECT_STREQ(paper.name, L"Roll 914");
  EXPECT_EQ(paper.unit, 2);
  EXPECT_EQ(paper.paperUnit, 2);
  std::vector<BYTE> written(kDriverPaperRecordSize, 0xAA);
  encodeDriverPaper(paper, written.data());
  EXPECT_EQ(written, bytes);
}

}  // namespace
