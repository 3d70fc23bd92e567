/*
 * Checks file searching against a real folder that the fixture fills anew for each test. The
 * searches use Windows-style patterns built from the native folder path. A search has two stages:
 * FindFile starts it without making a file current, and each FindNextFile then makes one current
 * and tells whether more follow. The tests cover matching, that protocol, the attributes of the
 * current file, path resolution and error codes.
 */
#include <mfc/FileFind.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <testing/TestSupport.h>
#include <win32/LastError.h>
#include <win32/Utf16.h>

#include "MfcTestSupport.h"

namespace {

std::wstring windowsStyle(const std::string& nativePath) {
  std::wstring path = zarnFromUtf8(nativePath);
  for (wchar_t& ch : path) {
    if (ch == L'/') ch = L'\\';
  }
  return path;
}

// A folder of files named to exercise the wildcards.
class FileFindTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not see each other's files. mkdir must
  // succeed: a leftover folder of the same name fails the set-up. Each file holds three bytes, the
  // length checked later.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    native = zarnTestTempDir() + "/find-" + info->name();
    ASSERT_EQ(mkdir(native.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((native + "/sub").c_str(), 0755), 0);
    for (const char* name : {"a.txt", "B.TXT", "c.doc", "noext", ".hidden", "readonly.txt"})
      std::ofstream(native + "/" + name) << "abc";
    // Done after the writing, since a file without write permission may refuse to be opened for
    // output.
    chmod((native + "/readonly.txt").c_str(), 0444);
    folder = windowsStyle(native);
  }

  // Every name the search yields, by Windows' protocol.
  std::vector<std::wstring> namesFor(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    CFileFind finder;
    // The name is taken even when FindNextFile returns FALSE, because the last file is current by
    // then. With one match, FindFile gives TRUE, FindNextFile gives FALSE, one name is stored and
    // the loop ends.
    for (BOOL more = finder.FindFile(pattern.c_str()); more;) {
      more = finder.FindNextFile();
      names.push_back(finder.GetFileName().GetString());
    }
    return names;
  }

  std::string native;
  std::wstring folder;
};

TEST_F(FileFindTest, WildcardsMatchAsOnWindows) {
  struct Case {
    const wchar_t* pattern;
    std::vector<std::wstring> names;
  };
  // The order counts too: B.TXT comes between a.txt and c.doc, so sorting ignores case. "*.*" also
  // takes names without a dot, while "*." takes just those without an extension, including the two
  // dot entries.
  const Case cases[] = {
      {L"*.*", {L".", L"..", L".hidden", L"a.txt", L"B.TXT", L"c.doc", L"noext", L"readonly.txt", L"sub"}},
      {L"*", {L".", L"..", L".hidden", L"a.txt", L"B.TXT", L"c.doc", L"noext", L"readonly.txt", L"sub"}},
      {L"*.txt", {L"a.txt", L"B.TXT", L"readonly.txt"}},
      {L"?.TXT", {L"a.txt", L"B.TXT"}},
      {L"c.d?c", {L"c.doc"}},
      {L"*.", {L".", L"..", L"noext", L"sub"}},
      {L"noext.*", {L"noext"}},
      {L"A.TXT", {L"a.txt"}},
      {L"*o*", {L"c.doc", L"noext", L"readonly.txt"}},
      {L"zz*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(namesFor(folder + L"\\" + c.pattern), c.names) << c.pattern;
}

TEST_F(FileFindTest, TheLastFindNextFileReturnsFalseButMakesItsFileCurrent) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile((folder + L"\\*.doc").c_str()));
  EXPECT_EQ(finder.GetFileName(), L"");  // nothing is current yet
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), L"c.doc");
  EXPECT_FALSE(finder.FindNextFile());  // still the last one
  EXPECT_EQ(finder.GetFileName(), L"c.doc");
  finder.Close();
  EXPECT_EQ(finder.GetFileName(), L"");
  EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FileFindTest, DescribesTheCurrentFile) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile((folder + L"\\*.*").c_str()));
  int seen = 0;
  for (BOOL more = TRUE; more;) {
    more = finder.FindNextFile();
    CString name = finder.GetFileName();
    ++seen;
    EXPECT_EQ(finder.GetRoot(), folder.c_str());
    EXPECT_EQ(finder.GetFilePath(), (folder + L"\\" + name.GetString()).c_str());
    EXPECT_EQ(finder.IsDots(), name == L"." || name == L"..") << name.GetString();
    // The dot entries are directories as well, so the length check below skips three of the
    // entries.
    EXPECT_EQ(finder.IsDirectory(), name == L"." || name == L".." || name == L"sub") << name.GetString();
    EXPECT_EQ(finder.IsHidden(), name == L".hidden") << name.GetString();
    EXPECT_EQ(finder.IsReadOnly(), name == L"readonly.txt") << name.GetString();
    if (!finder.IsDirectory()) {
      EXPECT_EQ(finder.GetLength(), 3u) << name.GetString();
    }
    if (name == L"a.txt") {
      EXPECT_EQ(finder.GetFileTitle(), L"a");
      EXPECT_TRUE(finder.IsNormal());
      FILETIME written{};
      EXPECT_TRUE(finder.GetLastWriteTime(&written));
      // A FILETIME counts 100-nanosecond steps from 1601, so a present-day time has a high half
      // well above zero.
      EXPECT_GT(written.dwHighDateTime, 0u);
    }
  }
  // Six files, the folder "sub" and the two dot entries.
  EXPECT_EQ(seen, 9);
}

TEST_F(FileFindTest, PathsAreResolvedAndDriveLettersIgnored) {
  CFileFind finder;
  // "sub\.\.." leads back to the folder itself, and the reported path shows the resolved form.
  ASSERT_TRUE(finder.FindFile((folder + L"\\sub\\.\\..\\*.doc").c_str()));
  finder.FindNextFile();
  EXPECT_EQ(finder.GetFilePath(), (folder + L"\\c.doc").c_str());

  // The native path has no drive, so "C:" is simply put in front. The search ignores it, but the
  // reported path keeps it.
  ASSERT_TRUE(finder.FindFile((L"C:" + folder + L"\\noext").c_str()));
  finder.FindNextFile();
  EXPECT_EQ(finder.GetFilePath(), (L"C:" + folder + L"\\noext").c_str());
}

TEST_F(FileFindTest, FailuresSayWhy) {
  CFileFind finder;
  // A missing folder and a folder without a match give different error codes, so callers can tell
  // them apart.
  EXPECT_FALSE(finder.FindFile((folder + L"\\missing\\*.*").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(finder.FindFile((folder + L"\\*.xyz").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(finder.FindFile((folder + L"\\").c_str()));
  EXPECT_FALSE(finder.FindFile(L""));
  // The failed searches leave nothing to step to.
  EXPECT_FALSE(finder.FindNextFile());
}

}  // namespace
