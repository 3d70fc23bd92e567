// Resources kept in their Windows binary form, found by type and number.
#include <win32/LastError.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Carries a number in the pointer itself, as Windows' MAKEINTRESOURCE does. The result points at
// no text and may not be read as a string.
LPCWSTR rawNumber(unsigned id) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id)); }

class RawResource : public ::testing::Test {
 protected:
  // The library is loaded by the member's initializer, before this runs. A failed assertion here
  // keeps the test body from running with a null module.
  void SetUp() override { ASSERT_NE(nullptr, resources_) << zarnLastLoadError(); }
  void TearDown() override { FreeLibrary(resources_); }

  HMODULE resources_ = LoadLibraryW(L"zwin32_testres.dll");
};

TEST_F(RawResource, TypeAndNumberFindTheBytes) {
  const struct {
    unsigned type;
    unsigned short firstWords[3];
    DWORD size;
  } cases[] = {
      {4, {0, 0, 0x90}, 18},
      {241, {1, 16, 15}, 12},
  };
  for (const auto& c : cases) {
    HRSRC found = FindResourceW(resources_, rawNumber(30), rawNumber(c.type));
    ASSERT_NE(nullptr, found) << c.type;
    // The size is in bytes, so 18 are 9 words, of which the first three are compared below.
    EXPECT_EQ(c.size, SizeofResource(resources_, found));
    HGLOBAL data = LoadResource(resources_, found);
    const auto* words = static_cast<const unsigned short*>(LockResource(data));
    ASSERT_NE(nullptr, words);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.firstWords[i], words[i]) << c.type << " word " << i;
    // FreeResource answers zero for success, so FALSE is the good result here.
    EXPECT_FALSE(FreeResource(data));
  }
}

// A menu of the user's language is built into the template's binary form;
// a neutral binary menu comes next, then another language's menu.
TEST_F(RawResource, MenusFollowTheUsersLanguage) {
  // The words are a binary menu: two header words, then items with their flags, a number if they
  // are no popup, and zero-terminated text. The pair D840 DC0B is one character beyond 16 bits,
  // U+2000B, so it takes two words. Menu 43 is asked for in two languages and gives the neutral
  // menu for one and the built menu for the other.
  const struct {
    const char* language;
    unsigned id;
    std::vector<unsigned short> words;
  } cases[] = {
      {"en", 41, {0, 0, 0x90, 'F', 0, 0x80, 100, 'O', 'p', 'e', 'n', 0}},
      {"zh-CN", 41, {0, 0, 0x90, 0x6587, 0, 0x80, 100, 0x6253, 0x5F00, 0xD840, 0xDC0B, 0}},
      {"en", 42, {0, 0, 0x80, 7, 0x4E2D, 0}},
      {"zh-CN", 43, {0, 0, 0x80, 7, 0x4E2D, 0}},
      {"en", 43, {0, 0, 0x90, 'F', 0, 0x80, 100, 'O', 0}},
  };
  for (const auto& c : cases) {
    // Has to be in force before the lookup, since the language decides which menu is found.
    ScopedLanguage language(c.language);
    HRSRC found = FindResourceW(resources_, rawNumber(c.id), rawNumber(4));
    ASSERT_NE(nullptr, found) << c.language << " " << c.id;
    const auto* words = static_cast<const unsigned short*>(LockResource(LoadResource(resources_, found)));
    // An assertion and not an expectation: with a smaller resource the copy in the next line would
    // read past its end.
    ASSERT_EQ(c.words.size() * 2, SizeofResource(resources_, found)) << c.language << " " << c.id;
    EXPECT_EQ(c.words, std::vector<unsigned short>(words, words + c.words.size())) << c.language << " " << c.id;
  }
  ScopedLanguage chinese("zh-CN");
  // Equal handles show that the second lookup reuses the first one's menu.
  EXPECT_EQ(FindResourceW(resources_, rawNumber(41), rawNumber(4)), FindResourceW(resources_, rawNumber(41), rawNumber(4)))
      << "a menu is built once";
  EXPECT_EQ(nullptr, FindResourceW(resources_, rawNumber(42), rawNumber(241))) << "menus are no other type";
}

TEST_F(RawResource, WhatIsNotThereIsNull) {
  const struct {
    LPCWSTR name;
    LPCWSTR type;
  } cases[] = {
      {rawNumber(31), rawNumber(4)},
      {rawNumber(30), rawNumber(2)},
      {L"MENU", rawNumber(4)},
      {rawNumber(30), L"TOOLBAR"},
  };
  for (const auto& c : cases) {
    // Cleared for every case, so that the error of the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(nullptr, FindResourceW(resources_, c.name, c.type));
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  }
  EXPECT_EQ(nullptr, FindResourceW(nullptr, rawNumber(30), rawNumber(4))) << "the test program has none";
  // A handle that is no loaded module must set another error than a missing resource does, so a
  // caller can tell the two apart.
  EXPECT_EQ(nullptr, FindResourceW(reinterpret_cast<HMODULE>(0x1234), rawNumber(30), rawNumber(4)));
  EXPECT_NE(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadResource(resources_, nullptr));
  EXPECT_EQ(0u, SizeofResource(resources_, nullptr));
}

}  // namespace
