/*
 * Checks the byte buffer's starting state, its growth by append and ensureCapacity, and how resize
 * treats the length.
 */
#include "../BinaryData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BinaryData, StartsWith2048ZeroedBytesAndNoneInUse) {
  kvcpBinaryData data;
  EXPECT_EQ(data.length(), 0);
  EXPECT_EQ(data.capacity(), 2048);
}

TEST(BinaryData, AnEmptyBlockLeavesItUnchanged) {
  kvcpBinaryData data;
  const char byte = 7;
  data.append(&byte, 1);
  EXPECT_EQ(data.append(nullptr, 0), 0);
  EXPECT_EQ(data.length(), 1);
}

TEST(BinaryData, GrowsPastItsCapacityKeepingEveryByte) {
  kvcpBinaryData data;
  std::vector<uint8_t> bytes(3000);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i * 7);
  data.append(bytes.data(), 1000);
  data.append(bytes.data() + 1000, 2000);
  // The first 1000 bytes fit in 2048; the next 2000 need 3000 in total, so the capacity becomes
  // the old 2048 plus 3000 plus 2048, or 7096.
  EXPECT_EQ(data.capacity(), 2048 + 3000 + 2048);
  const uint8_t* stored = nullptr;
  int32_t length = 0;
  data.getData(stored, length);
  ASSERT_EQ(length, 3000);
  EXPECT_EQ(std::vector<uint8_t>(stored, stored + length), bytes);
}

TEST(BinaryData, ARequestEqualToTheCapacityGrowsIt) {
  kvcpBinaryData data;
  data.ensureCapacity(2048);
  // A request for exactly 2048 already grows the buffer, to 6144.
  EXPECT_EQ(data.capacity(), 2048 + 2048 + 2048);
}

TEST(BinaryData, ResizeSetsTheLengthOnlyInModeZero) {
  kvcpBinaryData data;
  // Mode 1 leaves the length at 0 although 10 is asked for.
  data.resize(10, 1);
  EXPECT_EQ(data.length(), 0);
  data.resize(5000, 0);
  EXPECT_EQ(data.length(), 5000);
  EXPECT_GE(data.capacity(), 5000);
  data.resize(0, 0);
  EXPECT_EQ(data.length(), 0);
}

}  // namespace
