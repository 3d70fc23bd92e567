// CFile over the file layer: open flags, reading, writing, seeking and the
// causes of its exceptions.
#include <mfc/File.h>

#include "MfcTestSupport.h"

#include <win32/Files.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each test works in a folder named after it.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/cfile-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(native_);
  }
  // Disarms a write failure that a test set but did not use up; otherwise it could strike a write
  // in a later test.
  void TearDown() override { zarnFailNextFileWrite(ERROR_SUCCESS); }

  std::string native(const std::string& name) const { return native_ + "/" + name; }
  CString path(const std::string& name) const {
    std::wstring text = zarnFromUtf8(native(name));
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return CString(text.c_str());
  }

  std::string native_;
};

// Copies the cause before Delete, as the exception must not be read afterwards. A call that throws
// nothing gives none, and an exception of another type passes through to the test.
int causeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CFileException::none;
}

TEST_F(FileTest, CreateWritesAndReadReadsBackWithSeekAndLength) {
  {
    // The inner scope closes the file through its destructor, so the data is complete before the
    // file is opened again for reading.
    CFile file(path("a.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    EXPECT_EQ(file.GetFileName(), CString(L"a.bin"));
  }
  CFile file;
  ASSERT_TRUE(file.Open(path("a.bin"), CFile::modeRead | CFile::typeBinary));
  char buffer[32] = {};
  EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
  // Eleven bytes less the six skipped leave five, however many are asked for. The zeroed buffer
  // supplies the terminator for the comparison below.
  EXPECT_EQ(file.Read(buffer, 32), 5u) << "fewer bytes at the end";
  EXPECT_EQ(std::string(buffer), "world");
  // Reading at the end gives 0 and does not throw.
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  file.SeekToBegin();
  EXPECT_EQ(file.Read(buffer, 5), 5u);
  EXPECT_EQ(file.SeekToEnd(), 11u);
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

// Nothing is written through CFile here: the opening alone decides what remains. modeCreate
// empties an existing file, and adding modeNoTruncate keeps its content.
TEST_F(FileTest, CreateEmptiesAFileUnlessNoTruncateIsAsked) {
  zarnWriteFile(native("keep"), "kept");
  zarnWriteFile(native("empty"), "gone");
  { CFile file(path("keep"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite); }
  { CFile file(path("empty"), CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(zarnReadFile(native("keep")), "kept");
  EXPECT_EQ(zarnReadFile(native("empty")), "");
}

TEST_F(FileTest, FailuresCarryTheirCause) {
  CFileException error;
  CFile file;
  // Open reports failure by its result and fills in the exception passed to it, whereas the
  // constructor further down throws for the same missing file.
  EXPECT_FALSE(file.Open(path("missing"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, path("missing"));
  // modeCreate makes the file but not its folder, so the missing "no" gives badPath and not
  // fileNotFound.
  EXPECT_FALSE(file.Open(path("no\\folder"), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
  EXPECT_EQ(causeOf([&] { CFile thrown(path("missing"), CFile::modeRead); }), CFileException::fileNotFound);

  CFile written(path("full"), CFile::modeCreate | CFile::modeWrite);
  // Armed once the file is open, so that the failure meets the write below.
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  EXPECT_EQ(causeOf([&] { written.Write("x", 1); }), CFileException::diskFull);
}

TEST_F(FileTest, ShareModesKeepOthersOut) {
  CFile exclusive(path("shared"), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
  CFileException error;
  CFile second;
  // The second opener's shareDenyNone does not help: the first opener's exclusive mode shuts it
  // out.
  EXPECT_FALSE(second.Open(path("shared"), CFile::modeRead | CFile::shareDenyNone, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  exclusive.Close();
  // shareDenyWrite bars writers only, so a second reader gets in.
  CFile reader(path("shared"), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_TRUE(second.Open(path("shared"), CFile::modeRead | CFile::shareDenyNone)) << "readers share";
}

}  // namespace
