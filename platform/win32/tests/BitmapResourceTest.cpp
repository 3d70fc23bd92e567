// Bitmaps of resource libraries by number: the picture read into a new
// bitmap, and the failures for a missing number, a name, a module without
// bitmaps and a picture that cannot be read.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

LPCWSTR number(unsigned id) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id)); }

class BitmapResource : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(nullptr, resources_) << zarnLastLoadError(); }
  void TearDown() override { FreeLibrary(resources_); }

  HMODULE resources_ = LoadLibraryW(L"zwin32_testres.dll");
};

TEST_F(BitmapResource, ThePictureComesAsANewBitmap) {
  HBITMAP bitmap = LoadBitmapW(resources_, number(20));
  ASSERT_NE(nullptr, bitmap);
  BITMAP info{};
  ASSERT_EQ(static_cast<int>(sizeof info), GetObjectW(bitmap, sizeof info, &info));
  EXPECT_EQ(3, info.bmWidth);
  EXPECT_EQ(2, info.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 0, 0));
  EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 2, 0));
  EXPECT_EQ(RGB(128, 128, 128), GetPixel(dc, 2, 1));
  SelectObject(dc, previous);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(BitmapResource, WhatCannotBeHadIsNull) {
  SetLastError(0);
  EXPECT_EQ(nullptr, LoadBitmapW(resources_, number(22)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadBitmapW(resources_, L"BITMAP"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadBitmapW(resources_, number(21)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), GetLastError());
  // The test program's own table has strings only.
  EXPECT_EQ(nullptr, LoadBitmapW(nullptr, number(20)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
}

}  // namespace
