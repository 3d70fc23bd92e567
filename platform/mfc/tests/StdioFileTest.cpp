// CStdioFile: created, written in text mode (CR LF, UTF-8), read back, and
// failures reported.
#include <mfc/StdioFile.h>

#include <testing/TestSupport.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class StdioFile : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/stdio-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = zarnFromUtf8(native_);
  }
  void TearDown() override { zarnFailNextFileWrite(ERROR_SUCCESS); }

  std::string native_;
  std::wstring path_;
};

TEST_F(StdioFile, TextModeWritesCarriageReturnLineFeedsAndUtf8) {
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  file.WriteString(L"\n面积:  200\nend");
  file.Flush();
  file.Close();
  EXPECT_EQ(zarnReadFile(native_), "\r\n\xE9\x9D\xA2\xE7\xA7\xAF:  200\r\nend");

  CStdioFile reader;
  ASSERT_TRUE(reader.Open(path_.c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"");
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"面积:  200");
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"end");
  EXPECT_FALSE(reader.ReadString(line));
}

TEST_F(StdioFile, CreateReplacesAnExistingFile) {
  ASSERT_TRUE(zarnWriteFile(native_, "old text that is longer"));
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  file.WriteString(L"new");
  file.Close();
  EXPECT_EQ(zarnReadFile(native_), "new");
}

TEST_F(StdioFile, AFileThatCannotBeOpenedIsReported) {
  CStdioFile file;
  CFileException error;
  EXPECT_FALSE(file.Open((path_ + L"\\no\\such\\folder\\x.txt").c_str(), CFile::modeCreate | CFile::modeWrite,
                         &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
  EXPECT_FALSE(file.Open(path_.c_str(), CFile::modeRead, &error)) << "reading needs the file";
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(StdioFile, AFailedWriteThrowsAFileException) {
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  bool thrown = false;
  try {
    file.WriteString(L"report");
    file.Flush();
  } catch (CFileException* error) {
    thrown = true;
    EXPECT_EQ(error->m_cause, CFileException::diskFull);
    error->Delete();
  }
  EXPECT_TRUE(thrown);
  file.Close();
}

}  // namespace
