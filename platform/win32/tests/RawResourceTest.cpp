// Resources kept in their Windows binary form, found by type and number.
#include <win32/LastError.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

LPCWSTR rawNumber(unsigned id) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id)); }

class RawResource : public ::testing::Test {
 protected:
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
    EXPECT_EQ(c.size, SizeofResource(resources_, found));
    HGLOBAL data = LoadResource(resources_, found);
    const auto* words = static_cast<const unsigned short*>(LockResource(data));
    ASSERT_NE(nullptr, words);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.firstWords[i], words[i]) << c.type << " word " << i;
    EXPECT_FALSE(FreeResource(data));
  }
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
    SetLastError(0);
    EXPECT_EQ(nullptr, FindResourceW(resources_, c.name, c.type));
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  }
  EXPECT_EQ(nullptr, FindResourceW(nullptr, rawNumber(30), rawNumber(4))) << "the test program has none";
  EXPECT_EQ(nullptr, FindResourceW(reinterpret_cast<HMODULE>(0x1234), rawNumber(30), rawNumber(4)));
  EXPECT_NE(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadResource(resources_, nullptr));
  EXPECT_EQ(0u, SizeofResource(resources_, nullptr));
}

}  // namespace
