// The application and application data folders plotbay hands its drivers.
#include <plotbay/Folders.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks that both folder queries answer in backslash form without a trailing separator, first
// from the running process and its environment, then from overrides that stay in force until a
// call with nulls lifts them.
TEST(PlotbayFolders, TheAppFolderIsTheExecutablesInWindowsForm) {
  const std::wstring folder = ZarnGetAppFullPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'\\');
  EXPECT_EQ(folder.find(L'/'), std::wstring::npos);
}

TEST(PlotbayFolders, TheDataFolderFollowsZarnAppdataWithoutTrailingBackslash) {
  const char* before = std::getenv("ZARN_APPDATA");
  // Copied before setenv runs, because the text getenv points to may not outlive a change to the
  // environment.
  const std::string kept = before ? before : "";
  setenv("ZARN_APPDATA", "/tmp/zarn data/appdata/", 1);
  EXPECT_EQ(ZarnGetAppDataPath(), L"\\tmp\\zarn data\\appdata");
  if (before) setenv("ZARN_APPDATA", kept.c_str(), 1);
  else unsetenv("ZARN_APPDATA");
}

TEST(PlotbayFolders, TestsPointBothAtFixtures) {
  plotbayOverrideFolders(L"/fixtures/app/", L"C:\\fixtures\\data");
  EXPECT_EQ(ZarnGetAppFullPath(), L"\\fixtures\\app");
  EXPECT_EQ(ZarnGetAppDataPath(), L"C:\\fixtures\\data");
  plotbayOverrideFolders(nullptr, nullptr);
  EXPECT_NE(ZarnGetAppFullPath(), L"\\fixtures\\app");
}

}  // namespace
