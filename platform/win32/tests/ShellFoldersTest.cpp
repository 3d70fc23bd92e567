// The shell's documents folder: under the home folder, made when asked to
// or written in.
#include <win32/AtomicFile.h>
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// HOME pointed elsewhere for one test, and put back.
class HomeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    saved_ = home ? home : "";
    home_ = zarnTestTempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override { setenv("HOME", saved_.c_str(), 1); }

  std::string saved_;
  std::string home_;
};

// Asked for, the folder is answered but not made: a program that shows it as
// a default writes nothing there. The flag to make it makes it, and so does
// the first file a program makes in it, as Windows always has it.
TEST_F(HomeFolder, TheDocumentsFolderIsMadeUnderTheHomeFolderWhenAskedOrWrittenIn) {
  std::wstring expected = zarnFromUtf8(home_ + "/Documents");
  for (wchar_t& c : expected)
    if (c == L'/') c = L'\\';
  wchar_t path[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(std::wstring(path), expected);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/Documents")) << "answered, not made";
  wchar_t again[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, again), S_OK);
  EXPECT_EQ(std::wstring(again), expected);
  EXPECT_TRUE(std::filesystem::is_directory(home_ + "/Documents"));

  // A file made in the folder, by CreateFileW or written whole into place.
  struct Maker {
    const char* name;
    std::function<bool(const std::wstring&)> make;
  };
  const Maker makers[] = {
      {"CreateFileW", [](const std::wstring& file) {
         HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
         return handle != INVALID_HANDLE_VALUE && CloseHandle(handle);
       }},
      {"AtomicFileWriter", [](const std::wstring& file) {
         zwin32::AtomicFileWriter writer(zarnNativePath(file.c_str()));
         std::string reason;
         return writer.open(reason) && writer.write("text") && writer.commit(reason);
       }},
  };
  for (const Maker& maker : makers) {
    SCOPED_TRACE(maker.name);
    std::filesystem::remove_all(home_ + "/Documents");
    EXPECT_TRUE(maker.make(expected + L"\\report.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(home_ + "/Documents/report.txt"));
    // Only the documents folder: a file in a missing folder under it still fails.
    EXPECT_FALSE(maker.make(expected + L"\\missing\\report.txt"));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/Documents/missing"));
  }
}

TEST_F(HomeFolder, OtherFoldersAndAMissingHomeFail) {
  wchar_t path[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x001a, nullptr, 0, path), E_INVALIDARG) << "application data is not offered";
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, nullptr), E_INVALIDARG);
  // A file where the folder should be.
  ASSERT_TRUE(zarnWriteFile(home_ + "/Documents", "not a folder"));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
  unsetenv("HOME");
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
}

}  // namespace
