// CArchive: values little-endian through its buffer, strings in both of
// their forms, and the end of the file as CArchiveException.
#include <mfc/Archive.h>

#include "MfcTestSupport.h"

#include <win32/Files.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Each test works on one disk file named after itself. store() hands back the raw bytes an archive
// left there, and load() first writes given bytes there and then reads them, so each direction can
// be checked against literal bytes instead of only against the other.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests contain a slash, as in "AreReadFromTheNarrowCodePage/Utf8",
    // which would otherwise name a directory inside the path.
    for (char& c : name)
      if (c == '/') c = '_';
    native_ = zarnTestTempDir() + "/archive-" + name;
  }

  // Names the same file as native_, with backslashes for CFile. The zarn helpers take native_
  // itself.
  CString path() const {
    std::wstring text = zarnFromUtf8(native_);
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return CString(text.c_str());
  }

  std::string store(const std::function<void(CArchive&)>& write, int bufferSize = 4096) {
    CFile file(path(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive archive(&file, CArchive::store, bufferSize);
    write(archive);
    // The archive must close before its file: what is still in its buffer is written out here. The
    // bytes are read back only after both are closed.
    archive.Close();
    file.Close();
    return zarnReadFile(native_);
  }

  // Reads the bytes back; the cause of a CArchiveException, else none.
  int load(const std::string& bytes, const std::function<void(CArchive&)>& read) {
    zarnWriteFile(native_, bytes);
    CFile file(path(), CFile::modeRead | CFile::typeBinary);
    CArchive archive(&file, CArchive::load, 4096);
    try {
      read(archive);
    } catch (CArchiveException* e) {
      const int cause = e->m_cause;
      // MFC throws exceptions by pointer and the catcher must delete them, so the cause is copied
      // out first. Other exception types pass through and fail the test.
      e->Delete();
      return cause;
    }
    return CArchiveException::none;
  }

  std::string native_;
};

TEST_F(ArchiveTest, ValuesAreLittleEndianOneAfterTheOther) {
  const std::string bytes = store([](CArchive& ar) {
    ar << static_cast<BYTE>(1) << static_cast<WORD>(0x0203) << static_cast<int16_t>(-2) << static_cast<int32_t>(-3)
       << static_cast<uint32_t>(0x04050607) << 1.5;
  });
  // The first 13 bytes are 01, 03 02, FE FF, FD FF FF FF and 07 06 05 04, with no padding between
  // values. The double 1.5 is 0x3FF8000000000000, so its F8 3F comes last. The explicit lengths
  // keep the zero bytes, at which a plain literal would end.
  EXPECT_EQ(bytes, std::string("\x01\x03\x02\xFE\xFF\xFD\xFF\xFF\xFF\x07\x06\x05\x04", 13) +
                       std::string("\0\0\0\0\0\0\xF8\x3F", 8));
  BYTE b = 0;
  WORD w = 0;
  int16_t s = 0;
  int32_t i = 0;
  uint32_t u = 0;
  double d = 0;
  EXPECT_EQ(load(bytes, [&](CArchive& ar) { ar >> b >> w >> s >> i >> u >> d; }), CArchiveException::none);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(w, 0x0203);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(i, -3);
  EXPECT_EQ(u, 0x04050607u);
  EXPECT_EQ(d, 1.5);
}

TEST_F(ArchiveTest, ReadingPastTheEndIsEndOfFile) {
  int32_t value = 0;
  // An int32_t needs four bytes and finds three, or none in the next case. The extraction operator
  // throws on this, whereas Read reports a short count.
  EXPECT_EQ(load("\x01\x02\x03", [&](CArchive& ar) { ar >> value; }), CArchiveException::endOfFile);
  EXPECT_EQ(load("", [&](CArchive& ar) { ar >> value; }), CArchiveException::endOfFile);
  char buffer[8];
  EXPECT_EQ(load("abc", [&](CArchive& ar) { EXPECT_EQ(ar.Read(buffer, 8), 3u); }), CArchiveException::none)
      << "Read answers what there was";
}

TEST_F(ArchiveTest, WritesLargerThanTheBufferArriveWhole) {
  std::string data(10000, '\0');
  // The values wrap at 256, and neighbouring 128-byte blocks differ, so a buffer that is lost or
  // written twice shows up in the comparison.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  EXPECT_EQ(store([&](CArchive& ar) { ar.Write(data.data(), static_cast<UINT>(data.size())); }, 128), data);
  std::string back(10000, '\0');
  EXPECT_EQ(load(data, [&](CArchive& ar) {
              // The short read leaves the 4096-byte buffer partly used. The second read must first
              // take what remains there and then go on through the rest of the file without a gap.
              ar.Read(back.data(), 3);
              ar.Read(back.data() + 3, 9997);
            }),
            CArchiveException::none);
  EXPECT_EQ(back, data);
}

// The string forms by length: one byte, 0xFF and a word, 0xFF 0xFFFF and a double word.
struct StringCase {
  const char* name;
  // Counted in UTF-16 units; the characters take twice as many bytes.
  size_t length;
  std::string prefix;  // after the 0xFF 0xFFFE mark
  friend void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }
};

class ArchiveStrings : public ArchiveTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(ArchiveStrings, AreWrittenInTheUnicodeFormAndReadBack) {
  // Chinese and Latin characters alike take one UTF-16 unit each.
  std::wstring text;
  for (size_t i = 0; i < GetParam().length; ++i) text += (i % 3 == 0) ? L'印' : static_cast<wchar_t>(L'a' + i % 26);
  const std::string bytes = store([&](CArchive& ar) { ar << CString(text.c_str(), static_cast<int>(text.size())); });
  const std::string expectedHead = std::string("\xFF\xFE\xFF", 3) + GetParam().prefix;
  ASSERT_EQ(bytes.substr(0, expectedHead.size()), expectedHead);
  // The length 254 gives a head of 4 bytes and 508 bytes of text, 512 in all. No terminator is
  // stored.
  EXPECT_EQ(bytes.size(), expectedHead.size() + 2 * GetParam().length);
  // A text that is not empty beforehand, so that the Empty case proves that loading replaces it.
  CString back(L"previous");
  EXPECT_EQ(load(bytes, [&](CArchive& ar) { ar >> back; }), CArchiveException::none);
  EXPECT_EQ(back, CString(text.c_str(), static_cast<int>(text.size())));
}

// The lengths sit on both sides of each change of form. A byte holds up to 254, because 0xFF
// announces a word; a word holds up to 65533, because 0xFFFE is the Unicode mark and 0xFFFF
// announces a double word. So 65534 is stored as FF, FF FF, FE FF 00 00, and 70000, which is
// 0x11170, ends in 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchiveStrings,
                         ::testing::Values(StringCase{"Empty", 0, std::string("\x00", 1)},
                                           StringCase{"ByteLength254", 254, "\xFE"},
                                           StringCase{"WordLength255", 255, std::string("\xFF\xFF\x00", 3)},
                                           StringCase{"WordLength65533", 65533, "\xFF\xFD\xFF"},
                                           StringCase{"DoubleWordLength65534", 65534,
                                                      std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                                           StringCase{"DoubleWordLength70000", 70000,
                                                      std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The single-byte form, as older files hold it: the narrow code page (UTF-8 here).
struct NarrowCase {
  const char* name;
  std::string bytes;
  const wchar_t* text;
  friend void PrintTo(const NarrowCase& c, std::ostream* out) { *out << c.name; }
};

class ArchiveNarrowStrings : public ArchiveTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(ArchiveNarrowStrings, AreReadFromTheNarrowCodePage) {
  CString back;
  EXPECT_EQ(load(GetParam().bytes, [&](CArchive& ar) { ar >> back; }), CArchiveException::none);
  EXPECT_EQ(back, CString(GetParam().text));
}

// The length counts bytes, not characters: the Utf8 case says 6 for two characters of three bytes
// each. Longer length forms are accepted for short texts too, as with the word 2 for "xy". The
// literal after "\x03" is split off because a, b and c would otherwise be read as further hex
// digits.
INSTANTIATE_TEST_SUITE_P(Forms, ArchiveNarrowStrings,
                         ::testing::Values(NarrowCase{"ByteLength", "\x03" "abc", L"abc"},
                                           NarrowCase{"Utf8", "\x06\xE6\x89\x93\xE5\x8D\xB0", L"打印"},
                                           NarrowCase{"WordLength", std::string("\xFF\x02\x00", 3) + "xy", L"xy"},
                                           NarrowCase{"DoubleWordLength",
                                                      std::string("\xFF\xFF\xFF\x01\x00\x00\x00", 7) + "z", L"z"},
                                           NarrowCase{"Empty", std::string("\x00", 1), L""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lengths that the file cannot hold, refused before any memory is taken.
struct ShortCase {
  const char* name;
  std::string bytes;
  friend void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }
};

class ArchiveShortStrings : public ArchiveTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ArchiveShortStrings, EndTheFileWithoutTakingMemoryForThem) {
  CString back(L"kept");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(load(GetParam().bytes, [&](CArchive& ar) { ar >> back; }), CArchiveException::endOfFile);
  // The time limit is an indirect check: a huge length must be refused at once, not followed by a
  // long allocation or read.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(back, CString(L"kept")) << "the string is left as it was";
}

// The huge cases claim 0x7FFFFFFF units with nothing behind them. EndingInsideACharacter promises
// two characters, four bytes, and has three. EndingInsideTheLength announces a word with 0xFF and
// supplies only one of its bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveShortStrings,
    ::testing::Values(ShortCase{"UnicodeLengthPastTheEnd", std::string("\xFF\xFE\xFF\x05", 4) + "a\0b\0", },
                      ShortCase{"EndingInsideACharacter", std::string("\xFF\xFE\xFF\x02" "a\0b", 7)},
                      ShortCase{"NarrowLengthPastTheEnd", "\x09" "abc"},
                      ShortCase{"HugeUnicodeLength", std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10)},
                      ShortCase{"HugeNarrowLength", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)},
                      ShortCase{"EndingInsideTheLength", std::string("\xFF\xFE\xFF\xFF\x01", 5)},
                      ShortCase{"EndingAfterTheMark", std::string("\xFF\xFE\xFF", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, AStoreArchiveFlushesWhenItGoes) {
  {
    // There is no Close here on purpose. The archive is declared after the file and so is
    // destroyed first, while the file is still open to take the four buffered bytes.
    CFile file(path(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    archive << static_cast<int32_t>(7);
  }
  EXPECT_EQ(zarnReadFile(native_), std::string("\x07\0\0\0", 4));
}

TEST_F(ArchiveTest, AFailedWriteIsTheFilesException) {
  CFile file(path(), CFile::modeCreate | CFile::modeWrite);
  // With 300 bytes against a buffer of 128, the file has to be written during Write itself, so the
  // failure surfaces there and not at closing.
  CArchive archive(&file, CArchive::store, 128);
  const std::string data(300, 'x');
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  int cause = CFileException::none;
  try {
    archive.Write(data.data(), static_cast<UINT>(data.size()));
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::diskFull);
  // Abort gives the archive up without flushing, so its destructor does not try to write the
  // remaining data again.
  archive.Abort();
}

}  // namespace
