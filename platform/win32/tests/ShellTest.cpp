// The shell's URL test and its document opening (recorded, never started).
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Runs a table of strings through PathIsURLW, then checks what ShellExecuteW and
// GetCurrentDirectoryW answer. Calls to ShellExecuteW leave records in a list that outlives a
// single call; the fixture empties it before a test, and the test reads it back to see what would
// have been opened. The folder test stands apart and shares none of that state.
struct UrlCase {
  const char* name;
  const wchar_t* text;
  bool url;
  friend void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }
};

class PathIsUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(PathIsUrl, AcceptsAKnownSchemeFollowedByAColon) {
  EXPECT_EQ(PathIsURLW(GetParam().text) != FALSE, GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, PathIsUrl,
    ::testing::Values(UrlCase{"Http", L"http://www.example.com/a b", true},
                      UrlCase{"HttpsInCapitals", L"HTTPS://example.com", true},
                      UrlCase{"Ftp", L"ftp://files.example.com", true}, UrlCase{"File", L"file:///C:/a.dwg", true},
                      UrlCase{"Mailto", L"mailto:someone@example.com", true}, UrlCase{"News", L"news:comp.cad", true},
                      UrlCase{"SchemeAlone", L"http:", true}, UrlCase{"UnknownScheme", L"zarn://a", false},
                      UrlCase{"Drive", L"C:\\a.dwg", false}, UrlCase{"WebNameWithoutScheme", L"www.example.com", false},
                      UrlCase{"RelativePath", L"docs\\a.doc", false}, UrlCase{"Empty", L"", false},
                      UrlCase{"Null", nullptr, false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

class ShellExecuteTest : public ::testing::Test {
 protected:
  // The tests compare the size of the whole list, so records left by an earlier test would break
  // their counts.
  void SetUp() override { zarnClearShellExecuteRecords(); }
};

TEST_F(ShellExecuteTest, AnAddressOpensAndIsRecordedAsGiven) {
  HWND owner = reinterpret_cast<HWND>(0x1234);
  // ShellExecuteW returns a number dressed as a handle: above 32 means success, and lower values
  // are error codes.
  const INT_PTR result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", L"http://www.example.com", nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_GT(result, 32);
  const std::vector<ZarnShellExecuteRecord> records = zarnShellExecuteRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].owner, owner);
  EXPECT_EQ(records[0].verb, L"open");
  EXPECT_EQ(records[0].file, L"http://www.example.com");
  // The null parameters passed above are recorded as an empty string.
  EXPECT_EQ(records[0].parameters, L"");
  EXPECT_EQ(records[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(records[0].result, result);
}

TEST_F(ShellExecuteTest, AnExistingFileOpensAndAMissingOneIsNotFound) {
  const std::string file = zarnTestTempDir() + "/opened.doc";
  ASSERT_TRUE(zarnWriteFile(file, "text"));
  const std::wstring wide = zarnFromUtf8(file);
  EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOW)), 32);
  const std::wstring missing = wide + L".gone";
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", missing.c_str(), nullptr, nullptr, SW_SHOW)),
            SE_ERR_FNF);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, SW_SHOW)), SE_ERR_FNF);
  // Failed calls are recorded too: one opened file, one missing file and one empty name make 3.
  EXPECT_EQ(zarnShellExecuteRecords().size(), 3u);
}

}  // namespace

namespace {

TEST(CurrentDirectory, IsTheProcessFolderInWindowsFormAndAsksForRoomWhenShort) {
  wchar_t small[2] = {};
  // Two characters cannot hold a full path, so the call returns the room needed, counting the
  // terminator. The second call returns the length without it: for "C:\a" that would be 5, then 4.
  const DWORD needed = GetCurrentDirectoryW(2, small);
  ASSERT_GT(needed, 2u);
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, &folder[0]);
  EXPECT_EQ(length + 1, needed);
  folder.resize(length);
  EXPECT_EQ(folder.find(L'/'), std::wstring::npos);
  EXPECT_NE(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
