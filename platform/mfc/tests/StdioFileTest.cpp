// CStdioFile: created, written in text mode (CR LF, UTF-8), read back, and
// failures reported.
#include <mfc/StdioFile.h>

#include <testing/TestSupport.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

// Gives each test a file named after it, with the path in two forms: UTF-8 for the helpers that
// look at the disk directly, and wide for CStdioFile.
class StdioFile : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/stdio-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = zarnFromUtf8(native_);
  }
  // Disarms a failure that no write has used up, so that it cannot hit a later test.
  void TearDown() override { zarnFailNextFileWrite(ERROR_SUCCESS); }

  std::string native_;
  std::wstring path_;
};

TEST_F(StdioFile, TextModeWritesCarriageReturnLineFeedsAndUtf8) {
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  // Starts with an empty line and ends without a line feed, so reading back has to cope with both.
  // The two Chinese characters take three bytes each in UTF-8.
  file.WriteString(L"\n面积:  200\nend");
  file.Flush();
  file.Close();
  EXPECT_EQ(zarnReadFile(native_), "\r\n\xE9\x9D\xA2\xE7\xA7\xAF:  200\r\nend");

  CStdioFile reader;
  ASSERT_TRUE(reader.Open(path_.c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  // An empty line is still a successful read. Only the return value tells it from the end of the
  // file, which the fourth call reports.
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"");
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"面积:  200");
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(std::wstring(line.GetString()), L"end");
  EXPECT_FALSE(reader.ReadString(line));
}

TEST_F(StdioFile, CreateReplacesAnExistingFile) {
  // 23 characters against the 3 written next, so anything left over from the old content would
  // show.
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
  // Here the folder exists and only the file is missing, which is a different cause from the
  // missing folder above.
  EXPECT_FALSE(file.Open(path_.c_str(), CFile::modeRead, &error)) << "reading needs the file";
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(StdioFile, AFailedWriteThrowsAFileException) {
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  // Armed after Open, so that it meets the write of the text.
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  bool thrown = false;
  try {
    // The exception may come from either call here; the table in the next test expects it from
    // WriteString alone.
    file.WriteString(L"report");
    file.Flush();
  } catch (CFileException* error) {
    thrown = true;
    EXPECT_EQ(error->m_cause, CFileException::diskFull);
    // MFC exceptions are caught by pointer and released with Delete.
    error->Delete();
  }
  EXPECT_TRUE(thrown);
  file.Close();
}

// The cause a failed write is told by: the file system's own reason, not a
// catch-all fault, whether the failure came from a handle or from errno.
TEST_F(StdioFile, AFailedWriteKeepsItsCause) {
  // Two of the system errors share the cause diskFull, so the original code has to survive in
  // m_lOsError to keep them apart.
  const struct {
    DWORD os;
    int cause;
  } cases[] = {
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_FILE_TOO_LARGE, CFileException::diskFull},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_WRITE_FAULT, CFileException::hardIO},
  };
  for (const auto& c : cases) {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    zarnFailNextFileWrite(c.os);
    // Neither starting value occurs in the table, so a write that does not throw fails both
    // checks.
    LONG os = 0;
    int cause = -1;
    try {
      file.WriteString(L"report");
    } catch (CFileException* error) {
      os = error->m_lOsError;
      cause = error->m_cause;
      error->Delete();
    }
    EXPECT_EQ(os, static_cast<LONG>(c.os));
    EXPECT_EQ(cause, c.cause) << "os error " << c.os;
    file.Close();
  }
}

// A file grown past what the system lets a file be: the write is refused
// with EFBIG, which a user is told as a file too large.
TEST_F(StdioFile, AFileTooLargeForTheSystemIsToldSo) {
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process when a write passes the limit. With it ignored, the
  // write returns EFBIG instead.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  CStdioFile file;
  ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
  struct rlimit small = old;
  // Only the soft limit goes down, as a process may raise that again up to the hard one. The 200
  // characters below need more than these 64 bytes.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  LONG os = 0;
  int cause = -1;
  try {
    file.WriteString(std::wstring(200, L'x').c_str());
  } catch (CFileException* error) {
    os = error->m_lOsError;
    cause = error->m_cause;
    error->Delete();
  }
  // Limit and signal handling belong to the whole process, so both are put back before anything is
  // checked.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  // Abort closes the file without throwing, which suits a file whose last write has failed.
  file.Abort();
  EXPECT_EQ(os, static_cast<LONG>(ERROR_FILE_TOO_LARGE));
  EXPECT_EQ(cause, CFileException::diskFull);
}

}  // namespace
