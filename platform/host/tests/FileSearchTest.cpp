// The host's search for support files: the path itself, the drawing's
// folder, the current folder, the program's folder, then "Support" in the
// application data folder.
#include "HostTestSupport.h"

#include <host/Documents.h>
#include <host/FileSearch.h>

#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Gives each test a folder tree of its own, with a drawing folder and a support folder that start
// empty, so a test decides which search step can succeed.
class FileSearch : public HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    root = zarnTestTempDir() + "/file-search";
    // Files left by an earlier run could be found ahead of the ones a test makes.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/drawings");
    std::filesystem::create_directories(root + "/appdata/Support");
    setenv("ZARN_APPDATA", (root + "/appdata").c_str(), 1);
    // Plan.dwg itself is not created; the search needs only the folder in the document's name.
    kvDocManagerPtr()->curDocument()->setFileName(windowsPath(root + "/drawings/Plan.dwg").c_str());
  }
  void TearDown() override {
    // The environment outlives the test, so the variable is pointed away from this fixture's tree.
    setenv("ZARN_APPDATA", (zarnTestTempDir() + "/appdata").c_str(), 1);
    HostTest::TearDown();
  }
  // Results come back with backslashes, so expected paths are converted before they are compared.
  static std::wstring windowsPath(const std::string& path) {
    std::wstring wide = zarnFromUtf8(path);
    for (wchar_t& c : wide)
      if (c == L'/') c = L'\\';
    return wide;
  }
  void make(const std::string& relative) const { ASSERT_TRUE(zarnWriteFile(root + "/" + relative, "x")); }
  std::wstring found(const wchar_t* name) const {
    wchar_t buffer[MAX_PATH] = {};
    return kvedFindFile(name, buffer, MAX_PATH) == RTNORM ? std::wstring(buffer) : std::wstring(L"<none>");
  }
  std::string root;
};

TEST_F(FileSearch, FindsTheFirstOfPathDrawingFolderAndSupportFolder) {
  // The support copy is made first and found; adding the drawing folder's copy must then change
  // the answer.
  make("appdata/Support/Inches.pss");
  EXPECT_EQ(found(L"Inches.pss"), windowsPath(root + "/appdata/Support/Inches.pss"));
  make("drawings/Inches.pss");
  EXPECT_EQ(found(L"Inches.pss"), windowsPath(root + "/drawings/Inches.pss")) << "the drawing's folder comes first";
  make("other.dwg");
  EXPECT_EQ(found(windowsPath(root + "/other.dwg").c_str()), windowsPath(root + "/other.dwg"));
  EXPECT_EQ(found(zarnFromUtf8(root + "/other.dwg").c_str()), windowsPath(root + "/other.dwg"))
      << "either separator";
}

TEST_F(FileSearch, LooksInTheCurrentFolder) {
  make("here.dxb");
  // The current folder belongs to the whole process, so it is put back before the result is
  // checked.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root);
  const std::wstring result = found(L"here.dxb");
  std::filesystem::current_path(before);
  EXPECT_EQ(result, windowsPath(root + "/here.dxb"));
}

TEST_F(FileSearch, MissingNamesFoldersAndSmallBuffersFindNothing) {
  // The name alone has 20 characters, so the file exists but its path cannot fit in 8.
  make("drawings/long-enough-name.pc3");
  wchar_t small[8] = {L'k', 0};
  EXPECT_EQ(kvedFindFile(L"long-enough-name.pc3", small, 8), RTERROR);
  EXPECT_EQ(std::wstring(small), L"k") << "left as it was";
  EXPECT_EQ(found(L"absent.pc3"), L"<none>");
  EXPECT_EQ(found(L"Support"), L"<none>") << "a folder is no file";
  EXPECT_EQ(found(L""), L"<none>");
  EXPECT_EQ(kvedFindFile(nullptr, small, 8), RTERROR);
}

}  // namespace
