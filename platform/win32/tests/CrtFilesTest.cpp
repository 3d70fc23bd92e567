// The run time's wide-text files: line ends, UTF-8, appending, failures.
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <win32/Stdio.h>

namespace {

// Names each test's file after the test, so they do not share one. The same path is kept twice:
// wide for _wfopen, UTF-8 for looking at the raw bytes on disk.
class CrtFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/crt-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = zarnFromUtf8(native_);
  }
  // Cancels an injected failure that no write used up, which would otherwise hit the next test.
  void TearDown() override { zarnFailNextFileWrite(ERROR_SUCCESS); }

  std::string native_;
  std::wstring path_;
};

TEST_F(CrtFiles, TextModeWritesLineFeedsAsCarriageReturnLineFeedAndWideTextAsUtf8) {
  FILE* file = _wfopen(path_.c_str(), L"w");
  ASSERT_NE(file, nullptr);
  EXPECT_GE(fputws(L"a\n\u6beb\u7c73\n", file), 0);
  // %s takes a wide string here, as in Windows' wide printf. The result counts the five characters
  // of the text, not the eight bytes that reach the file.
  EXPECT_EQ(fwprintf(file, L"%s=%d\n", L"\u7eb8", 42), 5);
  EXPECT_EQ(fclose(file), 0);
  EXPECT_EQ(zarnReadFile(native_), "a\r\n\xe6\xaf\xab\xe7\xb1\xb3\r\n\xe7\xba\xb8=42\r\n");
}

TEST_F(CrtFiles, BinaryModeWritesLineFeedsAsTheyCome) {
  FILE* file = _wfopen(path_.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  fputws(L"a\nb", file);
  fclose(file);
  EXPECT_EQ(zarnReadFile(native_), "a\nb");
}

TEST_F(CrtFiles, AppendingCreatesThenAddsAtTheEnd) {
  // The first round creates the file, the second must add to it without cutting it.
  for (const wchar_t* text : {L"one\n", L"two"}) {
    FILE* file = _wfopen(path_.c_str(), L"a+");
    ASSERT_NE(file, nullptr);
    fputws(text, file);
    fclose(file);
  }
  EXPECT_EQ(zarnReadFile(native_), "one\r\ntwo");
}

TEST_F(CrtFiles, TextModeReadsCarriageReturnLineFeedAsOneLineFeed) {
  // Only the pair \r\n is folded; the lone \r after y has to come through.
  zarnWriteFile(native_, "x\r\ny\rz\r\n");
  FILE* file = _wfopen(path_.c_str(), L"rt");
  ASSERT_NE(file, nullptr);
  char buffer[32] = {};
  const size_t read = fread(buffer, 1, sizeof buffer, file);
  fclose(file);
  EXPECT_EQ(std::string(buffer, read), "x\ny\rz\n");
}

TEST_F(CrtFiles, AFailingWriteFailsTheCallThatMadeIt) {
  FILE* file = _wfopen(path_.c_str(), L"w");
  ASSERT_NE(file, nullptr);
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  // The error must come from fputws itself, not later from fclose, where callers may not look.
  EXPECT_EQ(fputws(L"lost", file), static_cast<int>(WEOF));
  fclose(file);
  EXPECT_EQ(zarnReadFile(native_), "");
}

// A stream's failed write leaves errno saying why, and the file layer's
// error maps back to the same errno: a file too large is no disk fault.
TEST_F(CrtFiles, AFailingWriteLeavesErrnoSayingWhy) {
  const struct {
    DWORD os;
    int error;
  } cases[] = {
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_FILE_TOO_LARGE, EFBIG},
      {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_WRITE_FAULT, EIO},
  };
  for (const auto& c : cases) {
    FILE* file = _wfopen(path_.c_str(), L"w");
    ASSERT_NE(file, nullptr);
    zarnFailNextFileWrite(c.os);
    // Cleared so that the value checked below can only come from this write.
    errno = 0;
    EXPECT_EQ(fputws(L"lost", file), static_cast<int>(WEOF));
    EXPECT_EQ(errno, c.error) << "os error " << c.os;
    fclose(file);
  }
  // These survive the trip to a Windows error and back. EROFS is left out because it becomes
  // ERROR_ACCESS_DENIED, which maps back to EACCES.
  for (const int error : {ENOSPC, EFBIG, EACCES, EMFILE, ENOTEMPTY, EXDEV, EBADF, ENOMEM, EINVAL, EEXIST})
    EXPECT_EQ(zarnErrnoOfWin32Error(zarnWin32ErrorOfErrno(error)), error) << error;
  EXPECT_EQ(zarnWin32ErrorOfErrno(EFBIG), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
  EXPECT_EQ(zarnWin32ErrorOfErrno(EROFS), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(CrtFiles, OpeningFailsForMissingFilesFoldersAndBadModes) {
  EXPECT_EQ(_wfopen((path_ + L"-missing").c_str(), L"r"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  // Backslashes separate folders here, and the folder named does not exist; opening for writing
  // does not create it.
  EXPECT_EQ(_wfopen((path_ + L"\\no\\file").c_str(), L"w"), nullptr);
  EXPECT_EQ(_wfopen(path_.c_str(), L"q"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  const std::wstring folder = zarnFromUtf8(zarnTestTempDir());
  EXPECT_EQ(_wfopen(folder.c_str(), L"a"), nullptr) << "a folder is no file";
}

TEST_F(CrtFiles, OtherStreamsKeepGlibcsFputws) {
  // A stream from plain fopen gets no carriage returns, so the replaced fputws must tell the two
  // kinds apart.
  FILE* plain = fopen(native_.c_str(), "w");
  ASSERT_NE(plain, nullptr);
  EXPECT_GE(fputws(L"ascii\n", plain), 0);
  fclose(plain);
  EXPECT_EQ(zarnReadFile(native_), "ascii\n");
}

}  // namespace
