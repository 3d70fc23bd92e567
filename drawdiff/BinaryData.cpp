/*
 * Owns one heap block with the bytes in use at its front; resize and append make room through
 * ensureCapacity before the length moves, and a pointer from getData holds only until the block is
 * next replaced.
 */
#include "BinaryData.h"

#include <cstring>

namespace {
constexpr int32_t kGrowth = 2048;
}  // namespace

kvcpBinaryData::kvcpBinaryData() : m_capacity(kGrowth), m_data(new uint8_t[kGrowth]()) {}

kvcpBinaryData::~kvcpBinaryData() {
  delete[] m_data;
}

int32_t kvcpBinaryData::resize(int32_t n, int32_t mode) {
  if (mode == 0 && n >= 0) {
    ensureCapacity(n);
    m_length = n;
  }
  return 0;
}

int32_t kvcpBinaryData::length() const {
  return m_length;
}

void kvcpBinaryData::ensureCapacity(int32_t n) {
  if (n < m_capacity)
    return;
  // Asking the first block for 3000 bytes gives 2048 + 3000 + 2048 = 7096.
  const int32_t capacity = m_capacity + n + kGrowth;
  uint8_t* data = new uint8_t[static_cast<size_t>(capacity)]();
  std::memcpy(data, m_data, static_cast<size_t>(m_length));
  delete[] m_data;
  m_data = data;
  m_capacity = capacity;
}

int32_t kvcpBinaryData::append(const void* bytes, int32_t n) {
  if (n <= 0)
    return 0;
  ensureCapacity(m_length + n);
  std::memcpy(m_data + m_length, bytes, static_cast<size_t>(n));
  m_length += n;
  return 0;
}

void kvcpBinaryData::getData(const uint8_t*& data, int32_t& length) const {
  data = m_data;
  length = m_length;
}
