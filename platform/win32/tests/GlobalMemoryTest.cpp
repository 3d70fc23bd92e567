// Global memory: handles, locks, sizes, zeroing and the live count.
#include <win32/GlobalMemory.h>
#include <win32/LastError.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, AZeroedMovableBlockIsReachedOnlyThroughItsLock) {
  // Compared as a difference, so blocks held elsewhere in the process do not matter.
  const size_t before = zarnGlobalLiveBlocks();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 30);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(zarnGlobalLiveBlocks(), before + 1);
  EXPECT_EQ(GlobalSize(memory), 30u);
  unsigned char* bytes = static_cast<unsigned char*>(GlobalLock(memory));
  ASSERT_NE(bytes, nullptr);
  EXPECT_NE(static_cast<void*>(bytes), memory) << "a handle is no address";
  for (int i = 0; i < 30; ++i) EXPECT_EQ(bytes[i], 0) << i;
  bytes[29] = 7;
  EXPECT_EQ(GlobalLock(memory), bytes) << "locked twice, the same address";
  // The result says whether the block is still locked. After two locks the first unlock gives TRUE
  // and the second FALSE, with ERROR_SUCCESS marking that as no failure.
  EXPECT_TRUE(GlobalUnlock(memory)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "unlocked at last";
  EXPECT_FALSE(GlobalUnlock(memory)) << "not locked";
  // The 7 written before the unlock must still be there after a new lock, so unlocking may not
  // reset the contents.
  EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(memory))[29], 7);
  GlobalUnlock(memory);
  EXPECT_EQ(GlobalFree(memory), nullptr);
  EXPECT_EQ(zarnGlobalLiveBlocks(), before);
}

TEST(GlobalMemory, AFreedOrForeignHandleIsRefused) {
  HGLOBAL memory = GlobalAlloc(GHND, 8);
  ASSERT_EQ(GlobalFree(memory), nullptr);
  EXPECT_EQ(GlobalLock(memory), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalSize(memory), 0u);
  // GlobalFree returns null on success and the handle itself on failure, so the EXPECT_EQ against
  // memory is the refusal.
  EXPECT_EQ(GlobalFree(memory), memory) << "freed twice";
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, AnEmptyBlockHasAHandleButNoBytes) {
  HGLOBAL memory = GlobalAlloc(GHND, 0);
  ASSERT_NE(memory, nullptr);
  // Null here does not mean a bad handle, since GlobalFree still accepts it.
  EXPECT_EQ(GlobalLock(memory), nullptr);
  EXPECT_EQ(GlobalSize(memory), 0u);
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

}  // namespace
