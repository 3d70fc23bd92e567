// Paper files and the 160-byte paper records of the driver base library.
#include <plotbay/Papers.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the paper functions against a small ini file that the fixture writes afresh before its
// test runs. A capability call turns the file's sections into packed records, and create, modify,
// delete and write take such records or an id back to the file, which is then read again to see
// what stuck. A refused or failed change must leave the file as it was, so those tests compare its
// text with this starting text.
const char kTwoPapers[] =
    "[Paper1]\r\nId=9\r\nName=ISO A4\r\nWidth=2100\r\nLength=2970\r\nTop=170\r\nBottom=171\r\nLeft=50\r\nRight=51\r\n"
    "\r\n[Paper2]\r\nId=8\r\nName=ISO A3\r\nWidth=2970\r\nLength=4200\r\nTop=1\r\nBottom=2\r\nLeft=3\r\nRight=4\r\n";

class PaperFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file is named after the running test, so tests sharing the folder do not overwrite each
    // other's papers.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    native_ = zarnTestTempDir() + "/" + name + ".ini";
    path_ = zarnFromUtf8(native_);
    zarnWriteFile(native_, kTwoPapers);
  }
  // Clears a planned rename failure that a test did not use up, so it cannot hit a later test.
  void TearDown() override { zarnFailNextFileRename(ERROR_SUCCESS); }

  // Asks twice: without a buffer the call answers the number of papers, which sizes the buffer,
  // and the second call fills it and must answer the same number.
  std::vector<BYTE> records() {
    const int count = HT_DefaultDeviceCapabilities(kPaperCapability, nullptr, nullptr, path_.c_str());
    std::vector<BYTE> bytes(static_cast<size_t>(count) * kPaperRecordBytes);
    EXPECT_EQ(HT_DefaultDeviceCapabilities(kPaperCapability, bytes.data(), nullptr, path_.c_str()), count);
    return bytes;
  }

  static std::vector<BYTE> recordOf(const PaperSize& paper) {
    std::vector<BYTE> record(kPaperRecordBytes);
    HT_EncodePaper(paper, record.data());
    return record;
  }

  std::string native_;
  std::wstring path_;
};

// Puts a little-endian int together byte by byte, so the check does not depend on the host's byte
// order. The top byte is shifted as unsigned because it may reach the sign bit.
int32_t intAt(const std::vector<BYTE>& bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

TEST_F(PaperFile, CapabilityNineteenCountsThenWritesTheRecordsFieldByField) {
  const std::vector<BYTE> bytes = records();
  ASSERT_EQ(bytes.size(), 2u * kPaperRecordBytes);
  // id, the name in UTF-16LE, width, length, m1 to m4 (top, bottom, left, right), unit.
  EXPECT_EQ(intAt(bytes, 0), 9);
  EXPECT_EQ(bytes[4], 'I');
  EXPECT_EQ(bytes[5], 0);
  EXPECT_EQ(bytes[6], 'S');
  // The name starts after the four-byte id with two bytes a unit, so unit 5 sits at 4 + 10 = 14.
  // "ISO A4" has six units, which makes unit 6 the terminator.
  EXPECT_EQ(bytes[4 + 2 * 5], '4');
  EXPECT_EQ(bytes[4 + 2 * 6], 0);
  const int32_t expected[] = {2100, 2970, 170, 171, 50, 51, 1};
  // The name field takes 64 units, so the numbers start at 4 + 128 = 132; seven ints of four bytes
  // then end the record at byte 160.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(intAt(bytes, 132 + 4 * i), expected[i]) << "field " << i;
  EXPECT_EQ(intAt(bytes, kPaperRecordBytes), 8);
  EXPECT_EQ(intAt(bytes, kPaperRecordBytes + 132), 2970);
}

TEST_F(PaperFile, OtherCapabilitiesAndMissingFilesAnswerNothing) {
  EXPECT_EQ(HT_DefaultDeviceCapabilities(18, nullptr, nullptr, path_.c_str()), 0);
  const std::wstring missing = path_ + L".missing";
  EXPECT_EQ(HT_DefaultDeviceCapabilities(kPaperCapability, nullptr, nullptr, missing.c_str()), 0);
  EXPECT_TRUE(HT_ReadPaperFile(nullptr).empty());
}

TEST(PaperRecord, NamesKeepSixtyThreeUnitsAndTheirTerminator) {
  PaperSize paper;
  paper.id = 700;
  paper.name = std::wstring(70, L'x');
  paper.width = -5;  // negative values survive the round trip
  // Filled with 0xEE first, so the zeros found at unit 63 must have been written by the encoder.
  std::vector<BYTE> record(kPaperRecordBytes, 0xEE);
  HT_EncodePaper(paper, record.data());
  EXPECT_EQ(record[4 + 2 * 62], 'x');
  EXPECT_EQ(record[4 + 2 * 63], 0);
  EXPECT_EQ(record[4 + 2 * 63 + 1], 0);
  const PaperSize back = HT_DecodePaper(record.data());
  EXPECT_EQ(back.name, std::wstring(63, L'x'));
  EXPECT_EQ(back.width, -5);
  EXPECT_EQ(back.id, 700);
}

TEST(PaperRecord, ACutNeverSplitsASurrogatePair) {
  PaperSize paper;
  paper.name = std::wstring(62, L'a') + L"\U0001F5A8";  // the printer sign needs two units
  std::vector<BYTE> record(kPaperRecordBytes);
  // 62 letters and a pair make 64 units, one more than fit. A plain cut at 63 would keep half of
  // the pair, so the whole sign goes and 62 letters remain.
  HT_EncodePaper(paper, record.data());
  EXPECT_EQ(HT_DecodePaper(record.data()).name, std::wstring(62, L'a'));
}

TEST_F(PaperFile, CreatedPapersTakeIdsFromSixHundredFifty) {
  PaperSize custom;
  custom.name = L"Banner";
  custom.width = 9000;
  custom.length = 600;
  custom.top = 10;
  // The ids in the file, 9 and 8, lie below 650, so the first new paper gets 650. The second call
  // finds that one in the file and goes on to 651.
  EXPECT_EQ(HT_DefaultCreatePaper(nullptr, recordOf(custom).data(), path_.c_str()), 650);
  EXPECT_EQ(HT_DefaultCreatePaper(nullptr, recordOf(custom).data(), path_.c_str()), 651);
  const std::vector<PaperSize> papers = HT_ReadPaperFile(path_.c_str());
  ASSERT_EQ(papers.size(), 4u);
  EXPECT_EQ(papers[2].id, 650);
  EXPECT_EQ(papers[2].name, L"Banner");
  EXPECT_EQ(papers[2].width, 9000);
  EXPECT_EQ(papers[2].top, 10);
}

// A file edited by hand up to the end of the int range: the next id would
// overflow, so the new paper takes the first free one from 650.
TEST_F(PaperFile, APaperFileAtTheEndOfTheIdRangeStillGivesAFreeId) {
  zarnWriteFile(native_, "[Paper1]\r\nId=2147483646\r\nName=Wide\r\nWidth=10\r\nLength=10\r\n"
                         "[Paper2]\r\nId=2147483647\r\nName=Wider\r\nWidth=10\r\nLength=10\r\n"
                         "[Paper3]\r\nId=650\r\nName=Taken\r\nWidth=10\r\nLength=10\r\n");
  PaperSize custom;
  custom.name = L"Banner";
  custom.width = 9000;
  custom.length = 600;
  EXPECT_EQ(HT_DefaultCreatePaper(nullptr, recordOf(custom).data(), path_.c_str()), 651);
  const std::vector<PaperSize> papers = HT_ReadPaperFile(path_.c_str());
  ASSERT_EQ(papers.size(), 4u);
  EXPECT_EQ(papers[3].name, L"Banner");
  EXPECT_EQ(papers[1].id, 2147483647);
}

TEST_F(PaperFile, APaperWithoutASizeIsNotCreated) {
  PaperSize empty;
  empty.name = L"Nothing";
  EXPECT_EQ(HT_DefaultCreatePaper(nullptr, recordOf(empty).data(), path_.c_str()), 0);
  EXPECT_EQ(zarnReadFile(native_), kTwoPapers);
}

TEST_F(PaperFile, ModifyChangesThePaperOfTheRecordsIdOnly) {
  PaperSize a3 = HT_ReadPaperFile(path_.c_str())[1];
  a3.name = L"A3 wide=margins\r\n[Paper9]";  // stays one value on one line
  a3.left = 99;
  EXPECT_EQ(HT_DefaultModifyPaper(nullptr, recordOf(a3).data(), path_.c_str()), 8);
  const std::vector<PaperSize> papers = HT_ReadPaperFile(path_.c_str());
  ASSERT_EQ(papers.size(), 2u);
  EXPECT_EQ(papers[0].name, L"ISO A4");
  // The carriage return and the line feed each become a blank, hence the two blanks. Written as
  // they were, they would start a section of their own and spoil the count of two papers.
  EXPECT_EQ(papers[1].name, L"A3 wide=margins  [Paper9]");
  EXPECT_EQ(papers[1].left, 99);

  a3.id = 4711;
  EXPECT_EQ(HT_DefaultModifyPaper(nullptr, recordOf(a3).data(), path_.c_str()), 0);
}

TEST_F(PaperFile, DeleteRemovesOnePaperAndKeepsTheOrder) {
  EXPECT_EQ(HT_DefaultDeletePaper(nullptr, 9, path_.c_str()), 1);
  // The second delete finds no paper with this id any more and answers 0, so a caller can tell a
  // removal from a miss.
  EXPECT_EQ(HT_DefaultDeletePaper(nullptr, 9, path_.c_str()), 0);
  const std::vector<PaperSize> papers = HT_ReadPaperFile(path_.c_str());
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(papers[0].id, 8);
}

TEST_F(PaperFile, WritePaperFileRewritesTheRecordsInOrder) {
  std::vector<BYTE> bytes = records();
  // Puts the second record before the first. Reading back equal bytes shows both that the file
  // keeps the given order and that no field is lost on the way through its text.
  std::vector<BYTE> swapped(bytes.begin() + kPaperRecordBytes, bytes.end());
  swapped.insert(swapped.end(), bytes.begin(), bytes.begin() + kPaperRecordBytes);
  ASSERT_EQ(HT_WritePaperFile(path_.c_str(), swapped.data(), 2), 1);
  EXPECT_EQ(records(), swapped);
}

TEST_F(PaperFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
  const std::vector<BYTE> bytes = records();
  // The failure strikes at the rename, after the new text has gone to a file beside the old one;
  // the writer then has to remove that file itself.
  zarnFailNextFileRename(ERROR_ACCESS_DENIED);
  EXPECT_EQ(HT_WritePaperFile(path_.c_str(), bytes.data(), 1), 0);
  EXPECT_EQ(zarnReadFile(native_), kTwoPapers);
  EXPECT_FALSE(std::filesystem::exists(native_ + ".new~"));

  const std::wstring inMissingFolder = zarnFromUtf8(zarnTestTempDir() + "/no/such/folder/papers.ini");
  EXPECT_EQ(HT_WritePaperFile(inMissingFolder.c_str(), bytes.data(), 1), 0);
}

}  // namespace
