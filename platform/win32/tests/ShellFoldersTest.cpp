// The shell's documents folder: under the home folder, made when missing.
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

TEST_F(HomeFolder, TheDocumentsFolderIsMadeUnderTheHomeFolder) {
  wchar_t path[MAX_PATH] = {};
  ASSERT_FALSE(std::filesystem::exists(home_ + "/Documents"));
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  std::wstring expected = zarnFromUtf8(home_ + "/Documents");
  for (wchar_t& c : expected)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(std::wstring(path), expected);
  EXPECT_TRUE(std::filesystem::is_directory(home_ + "/Documents"));
  // Asked again, with the flag to make it: the same folder.
  wchar_t again[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, again), S_OK);
  EXPECT_EQ(std::wstring(again), expected);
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
