/*
 * Checks which text ResText returns when strings come from real libraries. The fixture loads one
 * resource library for the whole suite, and moduleResourceHandle() passes it to the code under
 * test through testResources, set before each test and cleared afterwards. The keyword test stands
 * outside the fixture, so it runs with testResources null and loads the keyword library itself.
 */
#include <moduleframe/KeywordLibrary.h>
#include <moduleframe/ResText.h>

#include <win32/Module.h>

#include <gtest/gtest.h>

#include <string>

namespace {
HINSTANCE testResources = nullptr;
}  // namespace

// This program's resource library, as each module supplies its own.
HINSTANCE moduleResourceHandle() { return testResources; }

namespace {

class ResTextLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library = LoadLibraryW(L"moduleframe_testres"); }
  static void TearDownTestSuite() { FreeLibrary(library); }
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a library that did not load is reported
    // with its cause.
    ASSERT_NE(library, nullptr) << zarnLastLoadError();
    testResources = library;
  }
  void TearDown() override { testResources = nullptr; }

  static HINSTANCE library;
};

HINSTANCE ResTextLoad::library = nullptr;

TEST_F(ResTextLoad, FetchesTheTextOfItsIdFromTheModulesLibrary) {
  EXPECT_STREQ(ResText(101, L"default").load(), L"Specify first corner: ");
  EXPECT_STREQ(ResText(102, nullptr).load(), L"选择对象: ");
}

TEST_F(ResTextLoad, MissingIdGivesTheDefaultOrNothing) {
  EXPECT_STREQ(ResText(9999, L"BOX").load(), L"BOX");
  EXPECT_STREQ(ResText(9999, nullptr).load(), L"");
}

TEST_F(ResTextLoad, WithoutLibraryTheHostTableOrTheDefaultServes) {
  testResources = nullptr;  // the test program carries no string table
  EXPECT_STREQ(ResText(101, L"Fallback").load(), L"Fallback");
}

TEST_F(ResTextLoad, ALongDefaultIsCutToTheBuffer) {
  // Longer than the buffer, whose last place is kept for the terminator: kCapacity - 1 characters
  // remain.
  const std::wstring longDefault(1500, L'd');
  ResText text(9999, longDefault.c_str());
  EXPECT_EQ(std::wstring(text.load()), std::wstring(ResText::kCapacity - 1, L'd'));
}

TEST(ResTextKeyword, FetchesFromTheHostKeywordLibrary) {
  loadKeywordLibrary();
  ASSERT_NE(keywordLibraryHandle(), nullptr) << zarnLastLoadError();
  // The expected text differs from the default, so a fallback cannot pass for a load.
  EXPECT_STREQ(ResText(10001, L"Yes No").loadKeyword(), L"Yes No _ Yes No");
  EXPECT_STREQ(ResText(9999, L"Mesh").loadKeyword(), L"Mesh");
  // The keyword library is no module's own resource library.
  EXPECT_STREQ(ResText(10001, L"Yes No").load(), L"Yes No");
}

}  // namespace
